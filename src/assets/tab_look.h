#pragma once
// How a tab of a radio set shows that it is the one selected, beyond its colour: the selected
// tab stands full size with white text and a pointer under it towards the list it shows; the
// others sit a little smaller, with dimmed text. It follows the toggle's value every frame (the
// popups set it without notifying).

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace platform::ui {
class Label;
class Toggle;
}  // namespace platform::ui

namespace assets {

class TabLook : public platform::Component {
  public:
    static constexpr float kIdleScale = 0.9f;

    platform::Ref<platform::ui::Toggle> toggle;
    platform::Ref<platform::SceneObject> pointer;  // shown under the selected tab
    platform::Ref<platform::ui::Label> label;

    void Start() override;
    void LateUpdate() override;

  private:
    void Show(bool selected);
    int shown_ = -1;  // -1 none yet, 0 idle, 1 selected
};

}  // namespace assets
