#pragma once
// What the frame runner needs from a backend: input, drawing, pacing, the frame's duration.
// The headless backend runs fixed 1/60 s frames without a window; the SDL backend opens the
// window, paces to the target frame rate and reports real frame durations.

#include <filesystem>

namespace platform {

class World;

class Backend {
  public:
    virtual ~Backend() = default;
    // Polls input for the coming frame (Input is reset first). False when the player asked to
    // close the game (the window was closed): the runner then quits through the quit path.
    virtual bool PollInput(World& world) = 0;
    // Duration of the coming frame in seconds.
    virtual double FrameDeltaSec() = 0;
    // Draws the world (step 7 of the frame).
    virtual void Render(World& world) = 0;
    // Presents and waits for the next frame slot.
    virtual void Pace() = 0;
    // Renders the current state of the world into a PNG. False (with a log line) on failure.
    virtual bool Screenshot(World& world, const std::filesystem::path& file) = 0;
};

}  // namespace platform
