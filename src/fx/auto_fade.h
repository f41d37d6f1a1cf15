#pragma once
// A full-screen colour fade drawn over everything (the UI included): the colour's alpha rises
// from 0 to 1 over aFadeOutTime seconds, fadeInEndCb is called with the screen covered, then it
// falls back to 0 over aFadeInTime seconds and fadeOutEndCb is called.
//
// One instance serves the whole process: a scene object "AutoFade" made on the first request
// and kept across scene loads. A request while a fade runs is ignored entirely (its callbacks
// are never called). Drawing goes through an overlay drawer above the UI; without a material
// "Please Assign a material on the inspector" is logged (once per fade) and nothing is drawn.

#include <memory>

#include "core/game_types.h"
#include "platform/scene/component.h"
#include "platform/scene/math_types.h"

namespace platform::render {
class Material;
class Overlay;
}  // namespace platform::render

namespace game {

class AutoFade : public platform::Component {
  public:
    // Above every UI panel.
    static constexpr int kOverlayOrder = 1 << 20;

    std::shared_ptr<platform::render::Material> mat;

    static void StartFade(float aFadeOutTime, float aFadeInTime, const platform::Color& aColor,
                          VoidCallback fadeInEndCb, VoidCallback fadeOutEndCb);
    static bool Fading() { return m_Fading; }
    // The instance, when one was made.
    static AutoFade* InstanceIfExists() { return instance_.Get(); }

    // The alpha drawn this frame (0 when not fading).
    float drawAlpha() const { return alpha_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // A fresh process: no fade running.
    static void ResetForTests() { m_Fading = false; }

  private:
    platform::Routine Fade(float aFadeOutTime, float aFadeInTime, platform::Color aColor);
    void Draw(platform::render::Overlay& overlay);

    static inline platform::Ref<AutoFade> instance_;
    static inline bool m_Fading = false;

    VoidCallback fadeInEndCb_;
    VoidCallback fadeOutEndCb_;
    platform::Color color_;
    float alpha_ = 0;
    bool reportedNoMaterial_ = false;
    int drawerId_ = 0;
};

}  // namespace game
