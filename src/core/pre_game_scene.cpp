/*
 * Builds the first scene's UI from its resource template on waking, lets the manager start up,
 * then initialises that UI.
 */
#include "core/pre_game_scene.h"

#include <string>

#include "core/const_helper.h"
#include "core/game_mgr.h"
#include "platform/app/debug.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"
#include "ui/ui_root_ctrl.h"

namespace game {

void PreGameScene::Awake() {
    const std::string path(ConstHelper::kPreGameSceneUiPfPath);
    auto tpl = platform::Resources::Load<platform::ObjectTemplate>(path);
    platform::SceneObject* root =
        tpl ? world().Instantiate(tpl.get(), platform::Vector3(0), platform::math::Identity())
            : nullptr;
    UiRootCtrl* ui = root ? root->GetComponent<UiRootCtrl>() : nullptr;
    // Covers a missing template, a failed instantiation and a root without the component; the
    // manager's Init is then not reached.
    if (!ui) {
        platform::Debug::LogError("scene: no UI root template at " + path);
        return;
    }
    if (GameMgr* mgr = GameMgr::Instance()) mgr->Init(*this, *ui);
    ui->Init();
}

}  // namespace game
