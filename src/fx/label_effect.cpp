/*
 * Carries a label through one showing: SetEffect activates and places it, Update keeps placing it
 * while the owner lives, and EndPos hides it and returns it to the manager. The same object can go
 * round many times, so SetEffect must set everything that differs between showings. Subclasses
 * change the placing and the text through OnAwake, OnUpdate and SetLabel.
 */
#include "fx/label_effect.h"

#include "core/game_mgr.h"
#include "fx/label_effect_mgr.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/label.h"
#include "platform/ui/position_tween.h"
#include "ui/ui_root_ctrl.h"

namespace game {
namespace {

UiRootCtrl* InGameUi() {
    GameMgr* mgr = GameMgr::InstanceIfExists();
    return mgr ? mgr->gameUi() : nullptr;
}

}  // namespace

void LabelEffect::SetDamageLabel(platform::ui::Label* label) {
    _damageLabel = label;
}
void LabelEffect::SetPositionTween(platform::ui::PositionTween* tween) {
    _twPos = tween;
}
platform::ui::Label* LabelEffect::damageLabel() const {
    return _damageLabel.Get();
}
platform::ui::PositionTween* LabelEffect::positionTween() const {
    return _twPos.Get();
}

void LabelEffect::Awake() {
    // Set before OnAwake, because the hooks place the label through this pointer.
    _transform = &transform();
    if (UiRootCtrl* ui = InGameUi())
        if (platform::Camera* cam = ui->UiCam()) _transform->SetParent(&cam->transform());
    _transform->SetLocalRotation(platform::math::Identity());
    _transform->SetLocalScale({1, 1, 1});
    OnAwake();
}

void LabelEffect::SetEffect(LabelEffectMgr* owner, platform::Transform* ownerTransform,
                            const std::string& damage, platform::Color color) {
    sceneObject().SetActive(true);
    _ownerTf = ownerTransform ? &ownerTransform->sceneObject() : nullptr;
    _owner = owner;
    if (platform::ui::PositionTween* tw = _twPos.Get()) {
        tw->ResetToBeginning();
        tw->PlayForward();
    }
    SetLabel(damage, color);
    // Places the label at once, so a reused one does not spend a frame at its previous owner's
    // position.
    OnUpdate();
}

void LabelEffect::Update() {
    if (_ownerTf) OnUpdate();
}

void LabelEffect::EndPos() {
    _ownerTf.Reset();
    sceneObject().SetActive(false);
    // Comes last: once released, the label may be handed out again, so it must already be hidden
    // and follow nothing. EndPos must run once per showing, or the free list would hold the label
    // twice.
    if (_owner) _owner->ReleaseEffect(*this);
}

void LabelEffect::OnUpdate() {
    const platform::SceneObject* owner = _ownerTf.Get();
    UiRootCtrl* ui = InGameUi();
    if (!owner || !ui) return;
    // An owner at (2, 1, 0) gives the point (2, 1.8, 0), which is then converted for the UI.
    const platform::Vector3 above = owner->transform().position() + platform::Vector3(0, 0.8f, 0);
    _transform->SetPosition(ui->WorldToLumoPoint(above));
}

void LabelEffect::SetLabel(const std::string& value, platform::Color color) {
    if (platform::ui::Label* label = _damageLabel.Get()) {
        label->SetText(value);
        label->SetColor(color);
    }
}

}  // namespace game
