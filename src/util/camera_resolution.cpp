/*
 * Keeps the camera's aspect in step with the window. UpdateRatio runs from Awake and from each
 * Update: automatic mode rewrites the aspect pair through AspectPairFor and stops there, while
 * fixed mode feeds LayoutHeight and the pair to FixedFit, stores the cuts and writes the view
 * rectangle to the camera.
 */
#include "util/camera_resolution.h"

#include <algorithm>
#include <cmath>

#include "platform/app/application.h"
#include "platform/render/camera.h"

namespace game {

float CameraResolution::GetScreenResolutionRatio() {
    const float w = static_cast<float>(platform::Screen::width());
    const float h = static_cast<float>(platform::Screen::height());
    // 1920 x 1080 gives 1080 / 120 / 9 = 1; a relatively taller screen gives more, and a zero
    // width gives 0.
    return w > 0 ? h / (w * 0.0625f) / 9.0f : 0.0f;
}

CameraResolution::AspectPair CameraResolution::AspectPairFor(int screenWidth, int screenHeight) {
    const float longSide = static_cast<float>(std::max(screenWidth, screenHeight));
    const float shortSide = static_cast<float>(std::min(screenWidth, screenHeight));
    if (shortSide <= 0) return {16, 9};
    // Single precision and truncation on purpose: 2340 x 1080 is 216, 2400 x 1080 is 222.
    const int r = static_cast<int>(longSide / shortSide * 100.0f);
    // The default also serves 16 : 9 itself, since 1920 x 1080 is 177. Ratios without a case of
    // their own, such as 250, are recorded as 16 : 9 too.
    switch (r) {
        case 133:
            return {4, 3};
        case 140:
            return {4.2f, 3};
        case 160:
            return {16, 10};
        case 200:
            return {18, 9};
        case 205:
            return {18.5f, 9};
        case 211:
            return {19, 9};
        case 216:
        case 217:
            return {19.5f, 9};
        case 222:
            return {20, 9};
        case 233:
            return {21, 9};
        default:
            return {16, 9};
    }
}

CameraResolution::Fit CameraResolution::FixedFit(float screenWidth, float screenHeight,
                                                 float widthAspect, float heightAspect) {
    Fit fit;
    if (screenWidth <= 0 || screenHeight <= 0 || widthAspect <= 0 || heightAspect <= 0) return fit;
    // Pixels per aspect step; the axis with more of them is cut. A 1000 x 1000 screen at 16 : 9
    // has 62.5 against 111.1, so heightAdd is -0.4375, height 0.5625 and y 0.21875.
    const float w = screenWidth / widthAspect;
    const float h = screenHeight / heightAspect;
    // w / h - 1 is the same cut as the percentage form, and exactly 0 on a screen of the target
    // aspect.
    if (h > w)
        fit.heightAdd = w / h - 1;
    else
        fit.widthAdd = h / w - 1;
    fit.x = std::fabs(fit.widthAdd) / 2;
    fit.y = std::fabs(fit.heightAdd) / 2;
    fit.width = 1 + fit.widthAdd;
    fit.height = 1 + fit.heightAdd;
    return fit;
}

float CameraResolution::LayoutHeight() {
    const float h = static_cast<float>(platform::Screen::height());
    return h - std::min(static_cast<float>(platform::Screen::reservedBottom()), h * 0.5f);
}

void CameraResolution::Awake() {
    UpdateRatio();
}
void CameraResolution::Update() {
    UpdateRatio();
}

void CameraResolution::UpdateRatio() {
    const int sw = platform::Screen::width(), sh = platform::Screen::height();
    if (isAuto) {
        const AspectPair pair = AspectPairFor(sw, sh);
        // Read before the two assignments below overwrite the pair it depends on; equal sides
        // count as landscape.
        const bool portrait = widthAspect < heightAspect;
        widthAspect = portrait ? pair.shortStep : pair.longStep;
        heightAspect = portrait ? pair.longStep : pair.shortStep;
        return;
    }
    const float layoutH = LayoutHeight();
    const Fit fit = FixedFit(static_cast<float>(sw), layoutH, widthAspect, heightAspect);
    heightAdd_ = fit.heightAdd;
    widthAdd_ = fit.widthAdd;
    if (auto* cam = GetComponent<platform::Camera>()) {
        if (heightAspect > 0) cam->settings.aspect = widthAspect / heightAspect;
        // Fractions of the layout part to fractions of the window (y from the bottom, where the
        // banner's strip lies).
        const float full = static_cast<float>(sh);
        // With a window 1000 high and a strip of 100 this is 0.9, so a fit of y 0.2 and height 0.6
        // becomes 0.1 + 0.18 = 0.28 and 0.54. The strip takes no width, so x and width need no
        // scaling.
        const float toWindow = full > 0 ? layoutH / full : 1.0f;
        cam->settings.rect = {fit.x, (full - layoutH) / (full > 0 ? full : 1.0f) + fit.y * toWindow,
                              fit.width, fit.height * toWindow};
    }
}

}  // namespace game
