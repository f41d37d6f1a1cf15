#pragma once
// Static shortcuts to the game manager's shared state.

namespace game {

class GameInfo;

class GameMgrUtil {
public:
    // The game manager's player state (the manager is created on first use).
    static GameInfo& gameInfo();
};

}  // namespace game
