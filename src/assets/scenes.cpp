/*
 * Registers the pregame scene under its constant name; running its callback creates one object
 * that carries the scene's component.
 */
#include "assets/scenes.h"

#include "core/const_helper.h"
#include "core/pre_game_scene.h"
#include "platform/scene/world.h"

namespace assets {

void RegisterScenes() {
    using platform::World;
    World::RegisterScene(std::string(game::ConstHelper::kPregameScene), [](World& w) {
        w.CreateObject("PreGameScene")->AddComponent<game::PreGameScene>();
    });
}

}  // namespace assets
