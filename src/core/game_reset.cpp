/*
 * Resets the engine first, then clears the game's own static flags and caches one after another.
 */
#include "core/game_reset.h"

#include "core/game_mgr.h"
#include "core/time_mgr.h"
#include "fx/auto_fade.h"
#include "fx/texture_sprite.h"
#include "platform/app/engine_reset.h"

namespace game {

void ResetGameState() {
    platform::ResetEngineState();
    TimeMgr::Reset();
    GameMgr::Quited = false;
    TextureSprite::ClearStoredMesh();
    AutoFade::ResetForTests();
}

}  // namespace game
