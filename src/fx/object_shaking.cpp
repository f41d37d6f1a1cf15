/*
 * Jitters an object around a rest position that SetShaking records and Update keeps returning to.
 * Init must supply the object first, otherwise SetShaking does nothing. The owner is held by
 * handle, and a shake ends quietly if it is gone.
 */
#include "fx/object_shaking.h"

#include "core/time_mgr.h"
#include "platform/app/random.h"
#include "platform/scene/scene_object.h"

namespace game {

void ObjectShaking::Init(platform::SceneObject& owner) {
    _transform = &owner;
}

void ObjectShaking::SetShaking(int power, float time) {
    platform::SceneObject* owner = _transform.Get();
    if (!owner) return;
    platform::Transform& t = owner->transform();
    // A shake cut short by a new one may have left the object off its rest height.
    if (_origPos.y != 0 && t.localPosition().y != _origPos.y)
        t.SetLocalPosition({t.localPosition().x, _origPos.y, 0});
    _origPos = {t.localPosition().x, t.localPosition().y};
    _shakingPower = power;
    _shakingTime = time;
    _shaking = true;
    _shakingApply = false;
}

void ObjectShaking::Update() {
    if (!_shaking) return;
    platform::SceneObject* owner = _transform.Get();
    if (!owner) {
        _shaking = false;
        return;
    }
    platform::Transform& t = owner->transform();
    _shakingTime -= TimeMgr::DeltaTime();
    // Checked before either kind of frame, so a shake ends at rest whichever was due next.
    if (_shakingTime <= 0) {
        _shaking = false;
        t.SetLocalPosition({_origPos.x, _origPos.y, 0});
        return;
    }
    if (!_shakingApply) {
        t.SetLocalPosition({_origPos.x, _origPos.y, 0});
        _shakingApply = true;
        return;
    }
    _shakingApply = false;
    // Power 3 draws 0 to 29, giving offsets of 0 to 0.29; a diagonal applies that to both axes.
    const float e = static_cast<float>(platform::Random::Range(0, _shakingPower * 10)) / 100.0f;
    static constexpr float kDirs[8][2] = {{-1, 0}, {1, 0}, {0, 1},   {0, -1},
                                          {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    const auto* d = kDirs[platform::Random::Range(0, 8)];
    // The previous Update put the object at rest, so offsets do not add up from one jitter to the
    // next.
    const platform::Vector3 p = t.localPosition();
    t.SetLocalPosition({p.x + d[0] * e, p.y + d[1] * e, p.z});
}

}  // namespace game
