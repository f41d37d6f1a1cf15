#pragma once
// A UI tween that a ParticleEffect replays with its particles.

#include "platform/scene/object.h"
#include "platform/ui/tween.h"

namespace game {

struct TweenerInfo {
    platform::Ref<platform::ui::Tween> Tweener;
    // From the beginning, forward (nothing when the tween is gone).
    void Play() const {
        if (platform::ui::Tween* tw = Tweener.Get()) {
            tw->ResetToBeginning();
            tw->PlayForward();
        }
    }
};

}  // namespace game
