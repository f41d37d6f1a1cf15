#include "core/pre_game_scene.h"

#include "core/game_mgr.h"

namespace game {

void PreGameScene::Awake() {
    if (GameMgr* mgr = GameMgr::Instance()) mgr->Init(*this);
}

}  // namespace game
