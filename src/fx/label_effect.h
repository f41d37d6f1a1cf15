#pragma once
// A floating label: a text on the UI layer that follows a scene object while its movement tween
// runs. At creation it hangs itself under the UI camera of the in-game UI root. SetEffect shows
// it, restarts the movement and places it; every frame while its owner exists it follows (an
// owner destroyed meanwhile leaves it where it was). The movement's finished event (bound by the
// template to EndPos) hides it and hands it back to its manager.
//
// The text sits on the `_damageLabel` widget, usually a child object that also carries the
// movement `_twPos`, so the tween moves the text relative to the followed point.

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/live_counted.h"
#include "platform/scene/math_types.h"
#include "platform/scene/object.h"

namespace platform {
class Transform;
namespace ui {
class Label;
class PositionTween;
}  // namespace ui
}  // namespace platform

namespace game {

class LabelEffectMgr;

class LabelEffect : public platform::Component, public platform::LiveCounted<LabelEffect> {
  public:
    // Template wiring.
    void SetDamageLabel(platform::ui::Label* label);
    void SetPositionTween(platform::ui::PositionTween* tween);
    platform::ui::Label* damageLabel() const;
    platform::ui::PositionTween* positionTween() const;

    const std::string& pfName() const { return pfName_; }
    void SetPfName(std::string name) { pfName_ = std::move(name); }
    // The object followed, or null (idle, or the owner is gone).
    platform::SceneObject* owner() const { return _ownerTf.Get(); }

    void SetEffect(LabelEffectMgr* owner, platform::Transform* ownerTransform,
                   const std::string& damage, platform::Color color);
    void EndPos();

    void Awake() override;
    void Update() override;

  protected:
    virtual void OnAwake() {}
    virtual void OnUpdate();
    virtual void SetLabel(const std::string& value, platform::Color color);

    platform::Ref<platform::ui::Label> _damageLabel;
    platform::Ref<platform::ui::PositionTween> _twPos;
    std::string pfName_;
    platform::Transform* _transform = nullptr;  // its own, lives as long as the component
    platform::Ref<platform::SceneObject> _ownerTf;
    LabelEffectMgr* _owner = nullptr;  // the game manager's, lives for the process
};

}  // namespace game
