/*
 * Runs the game frame by frame, then shuts it down. Begin hooks drawing into the world, Step takes
 * input, runs the world and the end-of-frame hook, and Finish runs the quit path and unhooks.
 * Guarded turns an exception from these stages into a logged failure in the shared result, and a
 * failed result makes the next Step return false. World, backend and definition are held by
 * reference and must outlive the loop.
 */
#include "platform/app/runner.h"

#include <exception>
#include <string>

#include "platform/app/application.h"
#include "platform/app/backend.h"
#include "platform/app/debug.h"
#include "platform/render/graphics.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace platform {
namespace {

constexpr const char* kLoopWorldStage = "the world's step";

}  // namespace

FrameLoop::FrameLoop(World& world, Backend& backend, const RunnerDef& def)
    : world_(world), backend_(backend), def_(def) {}

void FrameLoop::Begin() {
    // Captures `this`, so the loop must stay alive until Finish clears the callback.
    world_.SetRenderCallback([this] { backend_.Render(world_); });
    world_.SetUndrawnStepCallback([] { Graphics::ClearQueuedQuads(); });
    Application::ResetQuit();
}

template <class F>
bool FrameLoop::Guarded(const char* stage, F&& what) {
    std::string why;
    try {
        what();
        return true;
    } catch (const std::exception& e) {
        why = e.what();
    } catch (...) {
        why = "an exception of an unknown type";
    }
    std::string line =
        std::string("frame ") + std::to_string(result_.frames) + ": an exception escaped " + stage;
    // Compares pointers, not text, so the world's step must be passed as kLoopWorldStage itself.
    if (stage == kLoopWorldStage) line += " (" + world_.DescribeRunning() + ")";
    line += ": " + why;
    Debug::LogError(line + (result_.failed ? "" : "; the game saves what it can and stops"));
    // The first failure is kept; later ones on the quit path are only logged.
    if (!result_.failed) result_.failure = line;
    result_.failed = true;
    return false;
}

bool FrameLoop::Step() {
    if (result_.failed || Application::quitRequested()) return false;
    if (def_.maxFrames >= 0 && result_.frames >= def_.maxFrames) return false;
    // The 1e-9 absorbs rounding in the clock: with a limit of 2, a time of 1.9999999999 already
    // ends the loop.
    if (def_.maxGameSeconds >= 0 && Time::time() >= def_.maxGameSeconds - 1e-9) return false;
    bool open = true;
    if (!Guarded("the input", [&] { open = backend_.PollInput(world_); }) || !open) return false;
    if (def_.afterInput && !Guarded("the after-input hook", def_.afterInput)) return false;
    if (Application::quitRequested()) return false;
    if (!Guarded(kLoopWorldStage,
                 [&] { result_.steps += world_.RunFrame(backend_.FrameDeltaSec()); }))
        return false;
    // Counted after the world's step, so a throw in the very first one is reported as frame 0.
    ++result_.frames;
    if (def_.endOfFrame && !Guarded("the end-of-frame hook", def_.endOfFrame)) return false;
    backend_.Pace();
    return true;
}

RunResult FrameLoop::Finish() {
    if (!def_.screenshot.empty())
        Guarded("the screenshot",
                [&] { result_.screenshotWritten = backend_.Screenshot(world_, def_.screenshot); });
    Application::SetQuitting(true);
    // Guarded separately, so a throwing quit hook doesn't cost the final save.
    Guarded("the quit hooks", [&] { world_.SendApplicationQuit(); });
    if (def_.endOfFrame) Guarded("the final save", def_.endOfFrame);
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
