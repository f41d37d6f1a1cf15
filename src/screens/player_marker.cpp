/*
 * Projects a point above the runner onto the UI each frame and moves the tag there. Runner, UI and
 * camera are looked up afresh on each call, so no pointer is kept from one frame to the next.
 */
#include "screens/player_marker.h"

#include "core/game_mgr.h"
#include "core/game_mgr_util.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "sim/character_controller.h"
#include "sim/game_scene.h"
#include "ui/ui_root_ctrl.h"

namespace game {

void PlayerMarker::LateUpdate() {
    Follow();
}

void PlayerMarker::Follow() {
    platform::SceneObject* tag = _tagUi.Get();
    if (!tag) return;
    GameScene* scene = GameMgrUtil::scene();
    CharacterController* runner = scene ? scene->_characterController.Get() : nullptr;
    GameMgr* mgr = GameMgr::InstanceIfExists();
    UiRootCtrl* ui = mgr ? mgr->gameUi() : nullptr;
    platform::Camera* cam = platform::Camera::main();
    // If one of the three is missing the tag is hidden; a later call shows it again once all are
    // back.
    if (!runner || !ui || !cam) {
        tag->SetActive(false);
        return;
    }
    const platform::Transform& body = runner->transform();
    const platform::Vector3 head = body.position() + platform::Vector3(0, headHeight, 0);
    // Behind the camera there is nothing to point at.
    const bool inView = cam->WorldToViewportPoint(head).z > 0;
    tag->SetActive(inView);
    if (inView) tag->transform().SetPosition(ui->WorldToLumoPoint(head));
}

}  // namespace game
