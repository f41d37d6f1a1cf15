#pragma once
// The frame loop of the process: poll, step the world, flush, pace; then the quit path.
//
// Quitting (a frame limit reached, the window closed, Application::Quit) always goes the same
// way: the screenshot of the last frame if asked for, OnApplicationQuit on every component,
// the end-of-frame hook once more (the store's final flush), then every object is destroyed.

#include <cstdint>
#include <filesystem>
#include <functional>

namespace platform {

class Backend;
class World;

struct RunnerDef {
    int64_t maxFrames = -1;        // < 0: no limit
    double maxGameSeconds = -1;    // game time (scaled); < 0: no limit
    std::filesystem::path screenshot;  // empty: none
    std::function<void()> endOfFrame;  // after each frame (the settings store flush)
    std::function<void()> afterInput;  // after the backend read this frame's input (scripted input)
};

struct RunResult {
    int64_t frames = 0;
    bool screenshotWritten = false;
};

RunResult RunFrames(World& world, Backend& backend, const RunnerDef& def);

}  // namespace platform
