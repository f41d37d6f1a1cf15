#pragma once
// Caps the frames a browser page draws. The browser calls the page once per refresh of the
// display (60, 90, 120, 144 times a second); the game's steps keep their own 60 a second
// whatever that is (World::RunFrame), so a cap only saves work and battery. The page asks Due()
// at every callback and runs a frame only when one is due at the cap, on a fixed schedule so that
// a display whose rate is not a multiple of the cap still averages the cap. A display slower
// than the cap gets a frame at every callback.

namespace platform {

class FramePacer {
  public:
    // True when a frame is due at `nowMs` (the page's clock, milliseconds); a target of 0 or
    // less leaves every callback a frame.
    bool Due(double nowMs, int targetFps) {
        if (targetFps <= 0) return true;
        const double period = 1000.0 / targetFps;
        if (!started_) {
            started_ = true;
            nextMs_ = nowMs + period;
            return true;
        }
        // Callbacks come a little early or late; one up to a quarter period early counts as on
        // time.
        if (nowMs < nextMs_ - period / 4) return false;
        nextMs_ += period;
        // Behind by more than a frame (a slow display, a tab back from the background): a new
        // schedule from now instead of frames in a rush to catch up.
        if (nowMs >= nextMs_) nextMs_ = nowMs + period;
        return true;
    }

  private:
    bool started_ = false;
    double nextMs_ = 0;
};

}  // namespace platform
