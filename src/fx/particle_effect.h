#pragma once
// Drives a group of particle systems (and the UI tweens that go with them) as one effect: plays
// them, tints them, and places the effect in the UI through the UIEffectEmitterWidget on its
// object, at the effect's own scale.

#include <span>
#include <vector>

#include "core/game_types.h"
#include "fx/input_effect_data.h"
#include "fx/ps_info.h"
#include "fx/tweener_info.h"
#include "platform/scene/component.h"
#include "platform/scene/math_types.h"

namespace platform {
class Transform;
namespace ui {
class Panel;
}
}  // namespace platform

namespace game {

class ParticleEffect : public platform::Component {
  public:
    // Template wiring.
    std::vector<PsInfo> _psInfos;
    std::vector<TweenerInfo> _tweeners;
    platform::Vector3 _scale{1, 1, 1};

    // Effects that take inputs override this; the base takes none.
    virtual void Init(std::span<const InputEffectData> inputDatas, VoidCallback voidCb);
    // The start colour of every listed system.
    void SetColor(platform::Color color);
    // Plays every listed system.
    void PlayEffect();
    // Plays the system on the effect's own object, then replays every listed tween.
    void PlayInScene();
    void SetTargetUiTransform(platform::Transform* targetUiTf, platform::ui::Panel* parentPanel,
                              int baseDepth);
};

}  // namespace game
