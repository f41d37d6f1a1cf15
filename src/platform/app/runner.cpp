#include "platform/app/runner.h"

#include "platform/app/application.h"
#include "platform/app/backend.h"
#include "platform/render/graphics.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace platform {

FrameLoop::FrameLoop(World& world, Backend& backend, const RunnerDef& def)
    : world_(world), backend_(backend), def_(def) {}

void FrameLoop::Begin() {
    world_.SetRenderCallback([this] { backend_.Render(world_); });
    world_.SetUndrawnStepCallback([] { Graphics::ClearQueuedQuads(); });
    Application::ResetQuit();
}

bool FrameLoop::Step() {
    if (Application::quitRequested()) return false;
    if (def_.maxFrames >= 0 && result_.frames >= def_.maxFrames) return false;
    if (def_.maxGameSeconds >= 0 && Time::time() >= def_.maxGameSeconds - 1e-9) return false;
    if (!backend_.PollInput(world_)) return false;
    if (def_.afterInput) def_.afterInput();
    if (Application::quitRequested()) return false;
    result_.steps += world_.RunFrame(backend_.FrameDeltaSec());
    ++result_.frames;
    if (def_.endOfFrame) def_.endOfFrame();
    backend_.Pace();
    return true;
}

RunResult FrameLoop::Finish() {
    if (!def_.screenshot.empty()) result_.screenshotWritten = backend_.Screenshot(world_, def_.screenshot);
    Application::SetQuitting(true);
    world_.SendApplicationQuit();
    if (def_.endOfFrame) def_.endOfFrame();
    world_.SetRenderCallback(nullptr);
    world_.SetUndrawnStepCallback(nullptr);
    return result_;
}

RunResult RunFrames(World& world, Backend& backend, const RunnerDef& def) {
    FrameLoop loop(world, backend, def);
    loop.Begin();
    while (loop.Step()) {
    }
    return loop.Finish();
}

}  // namespace platform
