#pragma once
// Static shortcuts to the shared state, as most of the game reaches it.

namespace game {

class GameInfo;
class GameScene;

class GameMgrUtil {
public:
    static GameInfo* gameInfo();
    static GameScene* scene();
};

}  // namespace game
