#pragma once
// Static shortcuts to the game manager's shared state.

namespace game {

class GameInfo;
class GameScene;

class GameMgrUtil {
  public:
    // The game manager's player state (the manager is created on first use).
    static GameInfo& gameInfo();
    // The game scene now running, or null (no manager, the first scene, between loads).
    static GameScene* scene();
};

}  // namespace game
