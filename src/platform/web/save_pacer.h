#pragma once
// When a browser page saves the player's progress. A phone gives a page no reliable last word:
// a reload, a navigation, a closed tab or the system killing a tab in the background may end it
// between two frames without any event the page could still act on. So the page saves while it
// plays, not when it leaves:
//   - at the end of every frame in which something happened that a player would hate to lose
//     (a press, a tap, a key, a popup opening or closing: purchases, rewards, settings and the
//     guide all come through those), and of the kFramesAfterEvent frames that follow it (a
//     purchase or a reward may settle a few frames after its tap, once a tween or a popup's
//     callback has run);
//   - otherwise every kIntervalSec of play, which bounds what a killed tab loses (the distance
//     gold of at most that long).
// Saving is cheap when nothing changed: the store writes only values that differ.

namespace platform {

class SavePacer {
  public:
    static constexpr double kIntervalSec = 1.0;
    static constexpr int kFramesAfterEvent = 30;

    // Asked once at the end of every frame; `eventful` as above, `nowSec` the page's clock.
    // True when the page should save now.
    bool Due(bool eventful, double nowSec) {
        if (eventful) {
            framesLeft_ = kFramesAfterEvent;
        } else if (framesLeft_ > 0) {
            --framesLeft_;
        } else if (started_ && nowSec - lastSec_ < kIntervalSec) {
            return false;
        }
        started_ = true;
        lastSec_ = nowSec;
        return true;
    }

  private:
    bool started_ = false;
    int framesLeft_ = 0;
    double lastSec_ = 0;
};

}  // namespace platform
