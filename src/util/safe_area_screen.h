#pragma once
// The screen's safe area (pixels, from the bottom-left) and the insets at its top and bottom
// edge. The area comes from the platform's inset query (Screen::safeTop/safeBottom), which is
// zero on desktops, so there the area is the whole screen and both insets are 0.

namespace game {

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
};

class SafeAreaScreen {
  public:
    static ScreenRect GetSafeArea();
    // Pixels cut at the top; 0 when the safe area is as high as the screen.
    static int GetTopOffsetY();
    // Pixels cut at the bottom; 0 when the safe area is as high as the screen.
    static int GetBottomOffsetY();
};

}  // namespace game
