#pragma once
// The frame loop of the process: poll, run the frame's due steps and draw (World::RunFrame),
// flush, pace; then the quit path. A frame limit counts presented frames (headless: steps too).
//
// Quitting (a frame limit reached, the window closed, Application::Quit) always goes the same
// way: the screenshot of the last frame if asked for, OnApplicationQuit on every component,
// the end-of-frame hook once more (the store's final flush), then every object is destroyed.
//
// An exception that escapes a frame (the input, the hooks, any pass of the world's steps) ends
// the loop there instead of the process: one error line names it and what was running
// (World::DescribeRunning), the result says the run failed, and the quit path still runs, each
// of its hooks guarded the same way, so the final save is attempted. The play command then
// exits 1.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace platform {

class Backend;
class World;

struct RunnerDef {
    int64_t maxFrames = -1;            // < 0: no limit
    double maxGameSeconds = -1;        // game time (scaled); < 0: no limit
    std::filesystem::path screenshot;  // empty: none
    std::function<void()> endOfFrame;  // after each frame (the settings store flush)
    std::function<void()> afterInput;  // after the backend read this frame's input (scripted input)
};

struct RunResult {
    int64_t frames = 0;
    int64_t steps = 0;  // world steps run (headless: one a frame)
    bool screenshotWritten = false;
    bool failed = false;  // an exception escaped a frame or the quit path
    std::string failure;  // its error line
};

// The same loop one frame at a time, for hosts that own the loop themselves (a browser calls
// back once per animation frame): Begin, then Step until it returns false, then Finish.
// RunFrames is exactly Begin, Step while true, Finish.
class FrameLoop {
  public:
    FrameLoop(World& world, Backend& backend, const RunnerDef& def);
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;
    void Begin();
    // One frame; false (with nothing run) once the loop is over: a limit reached, the window
    // closed, a quit asked for.
    bool Step();
    // The quit path (screenshot, OnApplicationQuit, the last end-of-frame hook).
    RunResult Finish();

  private:
    // Runs `what`; an exception is logged with `stage` (and the world's running pass while the
    // world steps) and marks the run failed. False when one escaped.
    template <class F>
    bool Guarded(const char* stage, F&& what);

    World& world_;
    Backend& backend_;
    const RunnerDef& def_;
    RunResult result_;
};

RunResult RunFrames(World& world, Backend& backend, const RunnerDef& def);

}  // namespace platform
