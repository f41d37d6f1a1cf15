#pragma once
// Whether an advert covers the screen. While it does, the advert owns the pointer and the back
// key: UI roots and anything else that reads platform::Input should ignore taps and the back key
// (the ad service sets the flag the moment an ad is shown and clears it when it closes).

namespace platform::sdk {

class AdScreen {
public:
    static bool IsShowingFullscreen() { return showing_; }
    // Ad services only.
    static void SetShowingFullscreen(bool showing) { showing_ = showing; }

private:
    static inline bool showing_ = false;
};

}  // namespace platform::sdk
