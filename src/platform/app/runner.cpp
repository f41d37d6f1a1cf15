#include "platform/app/runner.h"

#include "platform/app/application.h"
#include "platform/app/backend.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace platform {

RunResult RunFrames(World& world, Backend& backend, const RunnerDef& def) {
    RunResult result;
    world.SetRenderCallback([&] { backend.Render(world); });
    Application::ResetQuit();
    while (!Application::quitRequested()) {
        if (def.maxFrames >= 0 && result.frames >= def.maxFrames) break;
        if (def.maxGameSeconds >= 0 && Time::time() >= def.maxGameSeconds - 1e-9) break;
        if (!backend.PollInput(world)) break;
        if (def.afterInput) def.afterInput();
        if (Application::quitRequested()) break;
        world.Step(backend.FrameDeltaSec());
        ++result.frames;
        if (def.endOfFrame) def.endOfFrame();
        backend.Pace();
    }
    if (!def.screenshot.empty()) result.screenshotWritten = backend.Screenshot(world, def.screenshot);
    Application::SetQuitting(true);
    world.SendApplicationQuit();
    if (def.endOfFrame) def.endOfFrame();
    world.SetRenderCallback(nullptr);
    return result;
}

}  // namespace platform
