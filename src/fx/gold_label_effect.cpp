/*
 * Replaces the hooks of LabelEffect, which decides when they run.
 */
#include "fx/gold_label_effect.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/label.h"

namespace game {

void GoldLabelEffect::OnAwake() {
    if (platform::ui::Label* label = _damageLabel.Get()) label->sceneObject().SetActive(false);
}

void GoldLabelEffect::OnUpdate() {
    if (const platform::SceneObject* owner = _ownerTf.Get())
        _transform->SetPosition(owner->transform().position());
    // Switched on only after the move above, so the text does not flash at its creation point.
    // This runs without an owner too, since SetEffect always calls OnUpdate.
    if (platform::ui::Label* label = _damageLabel.Get())
        if (!label->sceneObject().activeSelf()) label->sceneObject().SetActive(true);
}

void GoldLabelEffect::SetLabel(const std::string& value, platform::Color) {
    if (platform::ui::Label* label = _damageLabel.Get()) label->SetText("+" + value);
}

}  // namespace game
