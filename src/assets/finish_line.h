#pragma once
// The finish of a race: a chequered line across the course and a banner arch, standing where the
// race ends (z = the scene's RaceDistance, where runner and racers stop). Hidden in the lobby run,
// which has no end.

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace game {
class GameScene;
}

namespace assets {

class FinishLine : public platform::Component {
  public:
    platform::Ref<game::GameScene> scene;
    platform::Ref<platform::SceneObject> visual;  // child holding the line and the arch

    void LateUpdate() override;
};

}  // namespace assets
