#pragma once
// Shows a generic icon in place of a table-named one the sprite atlas does not have (trainer
// portraits and arena pictures are painted from the tables, but a new record may name one that
// nobody painted yet): the fallback is a child sprite shown exactly while the watched sprite's
// name is unknown.

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace platform::ui {
class SpriteWidget;
}

namespace assets {

class IconFallback : public platform::Component {
  public:
    IconFallback(platform::ui::SpriteWidget* watched, platform::ui::SpriteWidget* fallback);
    void LateUpdate() override;

  private:
    platform::Ref<platform::ui::SpriteWidget> watched_;
    platform::Ref<platform::ui::SpriteWidget> fallback_;
};

}  // namespace assets
