/*
 * Turns the platform's insets into a safe rectangle, and reads the top and bottom insets back from
 * that rectangle, so the offsets carry the same clamping. Nothing is cached: each call queries the
 * screen again.
 */
#include "util/safe_area_screen.h"

#include <algorithm>

#include "platform/app/application.h"

namespace game {

ScreenRect SafeAreaScreen::GetSafeArea() {
    const int w = platform::Screen::width(), h = platform::Screen::height();
    const int bottom = std::clamp(platform::Screen::safeBottom(), 0, std::max(h, 0));
    // The bottom inset is served first and the top gets what is left: at height 1000, insets of
    // 700 and 500 become 700 and 300, leaving a height of 0.
    const int top = std::clamp(platform::Screen::safeTop(), 0, std::max(h - bottom, 0));
    return {0, static_cast<float>(bottom), static_cast<float>(w),
            static_cast<float>(h - bottom - top)};
}

int SafeAreaScreen::GetTopOffsetY() {
    const ScreenRect area = GetSafeArea();
    const int h = platform::Screen::height();
    if (area.height == static_cast<float>(h)) return 0;
    return h - static_cast<int>(area.height) - static_cast<int>(area.y);
}

int SafeAreaScreen::GetBottomOffsetY() {
    const ScreenRect area = GetSafeArea();
    if (area.height == static_cast<float>(platform::Screen::height())) return 0;
    return static_cast<int>(area.y);
}

}  // namespace game
