/*
 * Forwards two lookups to the game manager singleton. The player-state lookup may create the
 * manager, while the scene lookup only uses one that already exists.
 */
#include "core/game_mgr_util.h"

#include "core/game_mgr.h"
#include "platform/app/debug.h"

namespace game {

GameInfo& GameMgrUtil::gameInfo() {
    GameMgr* mgr = GameMgr::Instance();
    DASH_ASSERT(mgr != nullptr, "the player state needs a running world for the game manager");
    return mgr->gameInfo();
}

}  // namespace game

namespace game {

GameScene* GameMgrUtil::scene() {
    GameMgr* mgr = GameMgr::InstanceIfExists();
    return mgr ? mgr->scene() : nullptr;
}

}  // namespace game
