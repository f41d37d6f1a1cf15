#pragma once
// Screen fit of the main camera. In automatic mode it only records the screen's aspect as a pair
// of steps (16 : 9, 19.5 : 9, ...), keeping the pair's orientation, and leaves the camera alone.
// In fixed mode it letterboxes the camera on its own object to widthAspect : heightAspect,
// centred with equal bars, and publishes the cut as HeightAdd / WidthAdd (fractions of the
// screen, 0 or negative) so the UI can map world points into the shrunk view
// (UiRootCtrl::WorldToLumoPoint). Runs when created and then every frame, so a resized window
// is followed.
//
// The screen it fits into is the part of the window the UI canvas is laid out in: the window
// less the strip kept for the advert banner at its bottom (platform::Screen::reservedBottom, at
// most half the window). So the world shows exactly behind the canvas, the top row of the UI
// over the picture rather than across the edge of a band; the adds are fractions of that part,
// and the view rectangle is given in fractions of the whole window, lifted by the strip.

#include "platform/scene/component.h"

namespace game {

class CameraResolution : public platform::Component {
  public:
    // The letterbox of fixed mode for a screen, as plain numbers.
    struct Fit {
        float heightAdd = 0, widthAdd = 0;
        float x = 0, y = 0, width = 1, height = 1;  // the view rectangle, fractions of the screen
    };
    struct AspectPair {
        float longStep, shortStep;
    };

    // Automatic mode ("auto" is a C++ keyword).
    bool isAuto = false;
    float widthAspect = 16;
    float heightAspect = 9;

    float HeightAdd() const { return heightAdd_; }
    float WidthAdd() const { return widthAdd_; }
    // (height ÷ width) × 16 ÷ 9 of the screen.
    static float GetScreenResolutionRatio();

    static AspectPair AspectPairFor(int screenWidth, int screenHeight);
    static Fit FixedFit(float screenWidth, float screenHeight, float widthAspect,
                        float heightAspect);
    // The window's height less the banner's strip (pixels): the height FixedFit is given.
    static float LayoutHeight();

    void Awake() override;
    void Update() override;

  private:
    void UpdateRatio();

    float heightAdd_ = 0;
    float widthAdd_ = 0;
};

}  // namespace game
