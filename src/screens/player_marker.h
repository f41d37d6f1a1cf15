#pragma once
// The marker over the player's own runner on both main screens: a tag ("player_tag") and an
// arrow that follow the runner's head on screen every frame, so the player finds the runner at
// once among trainers in the lobby and rivals in a race (figures of similar build and colour).
// It is drawn under the HUD and stops no tap (a tap on it still dashes).

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace game {

class PlayerMarker : public platform::Component {
  public:
    // The marker's content, moved as one; hidden while there is no runner to follow.
    platform::Ref<platform::SceneObject> _tagUi;
    // Where on the runner the tag's point sits: above the head of a figure of height 1.
    float headHeight = 2.15f;

    void LateUpdate() override;
    // Puts the tag over the runner now (the screens' first frame, tests).
    void Follow();
};

}  // namespace game
