#pragma once
// Small helpers for the popups' template-bound widgets: a binding the template left empty (or
// whose object went) is skipped, so a leaner template shows less instead of failing.

#include <string>
#include <type_traits>

#include "platform/scene/object.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/label.h"

namespace game::popup_widgets {

inline void SetText(const platform::Ref<platform::ui::Label>& label, std::string text) {
    if (platform::ui::Label* l = label.Get()) l->SetText(std::move(text));
}

inline std::string TextOf(const platform::Ref<platform::ui::Label>& label) {
    const platform::ui::Label* l = label.Get();
    return l ? l->text() : std::string();
}

template <class T>
void SetActive(const platform::Ref<T>& target, bool active) {
    if (T* t = target.Get()) {
        if constexpr (std::is_same_v<T, platform::SceneObject>) t->SetActive(active);
        else t->sceneObject().SetActive(active);
    }
}

}  // namespace game::popup_widgets
