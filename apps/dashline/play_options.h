#pragma once
// Options of `dashline play`, as the command line gives them.

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct PlayOptions {
    bool headless = false;
    bool window = false;            // a window or nothing: no headless fallback without a display
    std::string renderer = "auto";  // auto, software or accelerated (platform/app/window_choice.h)
    int fps = 0;                    // the window's cap on drawn frames a second; 0: the target rate
    int width = 540;                // the window's (or the headless frame's) size in pixels
    int height = 960;
    int64_t frames = -1;
    double seconds = -1;
    std::string dataDir;
    std::string resources;
    std::string lang;
    std::optional<uint64_t> seed;
    std::string screenshot;
    std::string report;
    bool offline = false;
    std::string inputScript;  // file of timed taps and keys (platform/input/input_script.h)
    bool autoplay = false;    // the game plays itself (autoplay/auto_player.h)
    std::string server;       // the Dashline server of the online services; empty: the config's
};

// Runs the game; returns the process exit status.
int RunPlay(const PlayOptions& options);

}  // namespace app
