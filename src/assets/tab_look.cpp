/*
 * Paints a toggle's value onto a tab as pointer visibility, label colour and overall scale,
 * repainting from LateUpdate when the value differs from shown_.
 */
#include "assets/tab_look.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/label.h"
#include "platform/ui/toggle.h"

namespace assets {

void TabLook::Start() {
    if (const platform::ui::Toggle* t = toggle.Get()) Show(t->value());
}

void TabLook::LateUpdate() {
    const platform::ui::Toggle* t = toggle.Get();
    if (t != nullptr && static_cast<int>(t->value()) != shown_) Show(t->value());
}

void TabLook::Show(bool selected) {
    shown_ = selected ? 1 : 0;
    if (platform::SceneObject* p = pointer.Get()) p->SetActive(selected);
    if (platform::ui::Label* lb = label.Get())
        lb->SetColor(selected ? platform::Color{1, 1, 1, 1}
                              : platform::Color{0.78f, 0.84f, 0.95f, 0.8f});
    const float s = selected ? 1.0f : kIdleScale;
    // The scale goes on this component's own object, so whatever is parented under the tab shrinks
    // with it.
    transform().SetLocalScale({s, s, 1});
}

}  // namespace assets
