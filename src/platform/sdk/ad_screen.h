#pragma once
// Whether an advert covers the screen. While it does, the advert owns the pointer and the back
// key: UI roots and anything else that reads platform::Input should ignore taps and the back key
// (the ad service sets the flag the moment an ad is shown and clears it when it closes).
//
// The frame in which an advert closes is still the advert's: the tap on its close control or
// the back key that closed it must not also reach the screen underneath (a dash, a popup's back
// key), whichever of the two runs first in that frame. Input readers ask OwnsInput().

#include <cstdint>

#include "platform/time/time.h"

namespace platform::sdk {

class AdScreen {
  public:
    static bool IsShowingFullscreen() { return showing_; }
    // Showing, or closed during this frame: this frame's taps and keys are the advert's.
    static bool OwnsInput() { return showing_ || closedFrame_ == Time::frameCount(); }
    // A fresh process: nothing shown, nothing closed (tests).
    static void Reset() {
        showing_ = false;
        closedFrame_ = -1;
    }
    // Ad services only.
    static void SetShowingFullscreen(bool showing) {
        if (showing_ && !showing) closedFrame_ = Time::frameCount();
        showing_ = showing;
    }

  private:
    static inline bool showing_ = false;
    static inline int64_t closedFrame_ = -1;
};

}  // namespace platform::sdk
