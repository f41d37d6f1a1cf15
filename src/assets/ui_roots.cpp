#include "assets/ui_roots.h"

#include <memory>
#include <string>

#include "assets/lobby_page.h"
#include "assets/popup_templates.h"
#include "assets/stage_page.h"
#include "core/const_helper.h"
#include "platform/render/camera.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_root.h"
#include "screens/lobby_ui.h"
#include "screens/stage_ui.h"
#include "ui/auto_fade_ui.h"
#include "ui/game_ui_ctrl.h"
#include "ui/pre_game_ui_ctrl.h"
#include "ui/popup_manager.h"
#include "ui/pregame_page_ui.h"

namespace assets {
namespace {

using platform::ObjectTemplate;
using platform::SceneObject;
using platform::World;

// The root's UI camera: orthographic on the canvas, drawing no world layer (the toolkit draws the
// widgets); the root keeps its view fitted to the window.
void AddUiCamera(World& w, SceneObject& root) {
    auto* cam = w.CreateObject("Camera", &root.transform())->AddComponent<platform::Camera>();
    cam->settings.orthographic = true;
    cam->settings.orthographicSize = 640;
    cam->settings.clear = platform::render::ClearMode::Nothing;
    cam->settings.cullingMask = 0;
    cam->depth = 100;
}

constexpr int kPopupOverlayOrder = 200;

// Popups draw on a canvas of their own above the screens (and below the fade): its root takes
// taps first, so a popup's dimmer keeps them from the screens beneath.
void AddPopupParent(World& w, SceneObject& root) {
    SceneObject* parent = w.CreateObject(std::string(game::PopupManager::kPopupParentName), &root.transform());
    parent->AddComponent<platform::ui::UiRoot>()->SetOverlayOrder(kPopupOverlayOrder);
}

SceneObject* BuildPreGameUi(World& w) {
    SceneObject* root = w.CreateObject("PreGameSceneUi");
    auto* ctrl = root->AddComponent<game::PreGameUiCtrl>();
    ctrl->SetUiRoot(root);
    AddUiCamera(w, *root);
    SceneObject* login = w.CreateObject("LoginPageUi", &root->transform());
    ctrl->AddPage(login->AddComponent<game::LoginPageUi>());
    AddPopupParent(w, *root);
    return root;
}

SceneObject* BuildGameUi(World& w) {
    SceneObject* root = w.CreateObject("GameSceneUi");
    root->AddComponent<platform::ui::UiRoot>();
    auto* ctrl = root->AddComponent<game::GameUiCtrl>();
    ctrl->SetUiRoot(root);
    AddUiCamera(w, *root);
    ctrl->AddPage(game::GamePageType::Lobby, LobbyPage::Build(w, &root->transform()));
    ctrl->AddPage(game::GamePageType::Stage, StagePage::Build(w, &root->transform()));
    SceneObject* fade = w.CreateObject("AutoFadeUi", &root->transform());
    ctrl->SetFadeUi(fade->AddComponent<game::AutoFadeUi>());
    AddPopupParent(w, *root);
    return root;
}

}  // namespace

void RegisterUiRoots() {
    platform::Resources::Register(std::string(game::ConstHelper::kPreGameSceneUiPfPath),
                                  [] { return std::make_shared<ObjectTemplate>(BuildPreGameUi); });
    platform::Resources::Register(std::string(game::ConstHelper::kGameSceneUiPfPath),
                                  [] { return std::make_shared<ObjectTemplate>(BuildGameUi); });
    // The popups open under the roots' PopupParent, so they come with the roots.
    RegisterPopups();
}

}  // namespace assets
