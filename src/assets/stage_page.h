#pragma once
// The race page of the game UI: the shared HUD, the pause button, the race's distance bar from
// the start to the chequered flag, the big countdown in the middle and the full-screen tap area.

namespace platform {
class Transform;
class World;
}  // namespace platform

namespace game {
class StageUi;
}

namespace assets {

class StagePage {
  public:
    static game::StageUi* Build(platform::World& world, platform::Transform* root);
};

}  // namespace assets
