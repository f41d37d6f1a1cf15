/*
 * Flips a boolean, shows it through a checkmark's enabled state and keeps grouped toggles
 * exclusive. The group is found through a static list of the enabled toggles, so a disabled one is
 * not switched off.
 */
#include "platform/ui/toggle.h"

#include <algorithm>

#include "platform/ui/sprite_widget.h"

namespace platform::ui {
namespace {

std::vector<Toggle*>& LiveToggles() {
    static std::vector<Toggle*> v;
    return v;
}

}  // namespace

void Toggle::OnEnable() {
    LiveToggles().push_back(this);
}

void Toggle::OnDisable() {
    auto& v = LiveToggles();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void Toggle::SetValue(bool value, bool notify) {
    if (value == value_) return;
    value_ = value;
    ShowCheckmark();
    // The others switch off, and run their handlers, before this toggle's own handlers run. Their
    // value is false, so they skip this branch and the recursion stops there.
    if (value_ && group != 0) {
        const auto others = LiveToggles();
        for (Toggle* t : others)
            if (t != this && t->group == group && t->value_) t->SetValue(false, notify);
    }
    if (!notify) return;
    const auto handlers = onChange;
    for (const auto& fn : handlers)
        if (fn) fn(value_);
}

void Toggle::OnTap(Vector2) {
    if (group != 0 && value_) return;
    SetValue(!value_);
}

void Toggle::SetCheckmark(SpriteWidget* checkmark) {
    checkmark_ = checkmark;
    ShowCheckmark();
}

SpriteWidget* Toggle::checkmark() const {
    return checkmark_.Get();
}

void Toggle::ShowCheckmark() {
    if (SpriteWidget* c = checkmark_.Get()) c->Component::SetEnabled(value_);
}

}  // namespace platform::ui
