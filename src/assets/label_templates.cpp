/*
 * Builds both floating labels with one function and registers them as resources. The effect class
 * is the template parameter; colour, rise height and duration are ordinary arguments. Label and
 * tween are handed to the effect, and the tween's end calls back into it, which closes the cycle
 * of one showing.
 */
#include "assets/label_templates.h"

#include <memory>
#include <string>

#include "fx/gold_label_effect.h"
#include "fx/label_effect.h"
#include "platform/resources/resources.h"
#include "platform/scene/object_template.h"
#include "platform/scene/world.h"
#include "platform/ui/label.h"
#include "platform/ui/position_tween.h"

namespace assets {
namespace {

using platform::SceneObject;
using platform::World;

template <class Effect>
SceneObject* BuildLabel(World& w, const char* name, platform::Color color, float riseCanvas,
                        float sec) {
    SceneObject* root = w.CreateObject(name);
    auto* effect = root->AddComponent<Effect>();
    SceneObject* textObj = w.CreateObject("_damageLabel", &root->transform());
    auto* label = textObj->AddComponent<platform::ui::Label>();
    label->SetSize({240, 48});
    label->SetFontSize(34);
    label->SetBold(true);
    label->SetColor(color);
    label->SetOutline({0.1f, 0.08f, 0.05f, 0.85f});
    auto* rise = textObj->AddComponent<platform::ui::PositionTween>();
    rise->SetFrom({0, 0, 0});
    rise->SetTo({0, riseCanvas, 0});
    rise->duration = sec;
    rise->SetCurve(platform::ui::TweenCurve::EaseOut);
    effect->SetDamageLabel(label);
    effect->SetPositionTween(rise);
    // The tween keeps this callback, so it holds a Ref and checks it instead of trusting a raw
    // pointer. A Ref to the base class serves both effects.
    rise->AddOnFinished([ref = platform::Ref<game::LabelEffect>(effect)] {
        if (game::LabelEffect* e = ref.Get()) e->EndPos();
    });
    return root;
}

void Register(const char* name, platform::ObjectTemplate::Builder builder) {
    // The builder is moved into the factory but copied into each template, so the factory can be
    // called more than once.
    platform::Resources::Register(std::string("Prefabs/Ui/Etc/") + name,
                                  [builder = std::move(builder)] {
                                      return std::make_shared<platform::ObjectTemplate>(builder);
                                  });
}

}  // namespace

void RegisterLabelTemplates() {
    Register("DamageLabel", [](World& w) {
        return BuildLabel<game::LabelEffect>(w, "DamageLabel", {1, 1, 1, 1}, 70, 0.8f);
    });
    Register("GoldLabel", [](World& w) {
        return BuildLabel<game::GoldLabelEffect>(w, "GoldLabel", {1.0f, 0.84f, 0.25f, 1}, 90, 0.9f);
    });
}

}  // namespace assets
