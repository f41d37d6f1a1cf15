#pragma once
// Small helpers for the popups' template-bound widgets: a binding the template left empty (or
// whose object went) is skipped, so a leaner template shows less instead of failing.

#include <string>
#include <type_traits>

#include "platform/scene/object.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/label.h"
#include "platform/ui/tween.h"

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
        if constexpr (std::is_same_v<T, platform::SceneObject>)
            t->SetActive(active);
        else
            t->sceneObject().SetActive(active);
    }
}

// Whether the bound object is there and switched on itself (its parents aside).
inline bool IsActive(const platform::Ref<platform::SceneObject>& target) {
    const platform::SceneObject* o = target.Get();
    return o && o->activeSelf();
}

// The bound object's local position; the origin when it is missing.
inline platform::Vector3 LocalPos(const platform::Ref<platform::SceneObject>& target) {
    const platform::SceneObject* o = target.Get();
    return o ? o->transform().localPosition() : platform::Vector3(0, 0, 0);
}

// Every tween on the object itself back to its start and playing forward.
inline void RestartTweens(platform::SceneObject& obj) {
    for (platform::ui::Tween* tw : platform::ui::Tween::On(obj)) {
        tw->ResetToBeginning();
        tw->PlayForward();
    }
}

}  // namespace game::popup_widgets
