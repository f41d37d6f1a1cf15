#pragma once
// The smallest window the game allows. The picture is the 720 × 1280 canvas fitted into the
// window less the advert banner's strip at its bottom (50 px at this size), so its scale is
// min(width / 720, (height − 50) / 1280): at the smallest window that is 0.5 both ways, the
// canvas at half size. The screens' labels are sized so that there none is drawn below
// kMinLabelPixels, fitted text included (the smallest font is 20 canvas units): the size under
// which Latin and Hangul glyphs of the game's face lose their counters and strokes run together
// on a desktop screen. A wider window keeps the bands beside the picture (its scale follows the
// height); a taller one above and below it.

namespace game {

struct WindowLimits {
    static constexpr int kMinWidth = 360;
    static constexpr int kMinHeight = 700;
    static constexpr float kMinLabelPixels = 10;
};

}  // namespace game
