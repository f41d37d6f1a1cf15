#include "assets/ui_roots.h"

#include <memory>
#include <string>

#include "assets/lobby_page.h"
#include "assets/popup_kit.h"
#include "assets/popup_templates.h"
#include "assets/screen_kit.h"
#include "assets/stage_page.h"
#include "core/const_helper.h"
#include "platform/render/camera.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/anchor.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_root.h"
#include "screens/lobby_ui.h"
#include "screens/stage_ui.h"
#include "ui/auto_fade_ui.h"
#include "ui/game_ui_ctrl.h"
#include "ui/popup_manager.h"
#include "ui/pre_game_ui_ctrl.h"
#include "ui/pregame_page_ui.h"
#include "util/canvas_scale_setter.h"
#include "util/lumo_safe_area_patch.h"

namespace assets {
namespace {

using platform::ObjectTemplate;
using platform::SceneObject;
using platform::Transform;
using platform::World;
using platform::ui::SpriteType;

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
    SceneObject* parent =
        w.CreateObject(std::string(game::PopupManager::kPopupParentName), &root.transform());
    parent->AddComponent<platform::ui::UiRoot>()->SetOverlayOrder(kPopupOverlayOrder);
}

// The login page: the game's name over a loading bar; the version text sits at the bottom of
// the root, pinned there clear of the home bar.
void BuildLoginPage(World& w, SceneObject& root, game::PreGameUiCtrl& ctrl) {
    ScreenKit kit(w);
    Transform* t = &root.transform();
    kit.Sprite(t, "Background", "ui_white", {0, 0}, {4000, 4000}, 0, SpriteType::Simple,
               platform::Color{0.11f, 0.14f, 0.25f, 1});
    SceneObject* login = kit.Node(t, "LoginPageUi");
    auto* page = login->AddComponent<game::LoginPageUi>();
    Transform* lt = &login->transform();
    kit.Sprite(lt, "Logo", "icon_race", {0, 190}, {200, 200}, 2);
    PopupKit::Captioned(kit.Text(lt, "TitleLb", "", {0, 30}, {600, 100}, 72, 3), "game_title");
    page->_loadingSl =
        kit.Bar(lt, "_loadingSl", {0, -180}, {440, 30}, platform::Color{0.36f, 0.88f, 1.0f, 1}, 2);
    ctrl.AddPage(page);

    SceneObject* bottom = kit.Node(t, "VersionAnchor");
    auto* anchor = bottom->AddComponent<platform::ui::Anchor>();
    anchor->side = platform::ui::AnchorSide::Bottom;
    anchor->offset = {0, 40};
    bottom->AddComponent<game::LumoSafeAreaPatch>();
    ctrl._versionLb = kit.Text(&bottom->transform(), "_versionLb", "", {0, 0}, {400, 36}, 24, 3);
}

SceneObject* BuildPreGameUi(World& w) {
    SceneObject* root = w.CreateObject("PreGameSceneUi");
    root->AddComponent<platform::ui::UiRoot>();
    // Very tall screens scale the canvas by its width.
    root->AddComponent<game::CanvasScaleSetter>();
    auto* ctrl = root->AddComponent<game::PreGameUiCtrl>();
    ctrl->SetUiRoot(root);
    AddUiCamera(w, *root);
    BuildLoginPage(w, *root, *ctrl);
    AddPopupParent(w, *root);
    return root;
}

SceneObject* BuildGameUi(World& w) {
    SceneObject* root = w.CreateObject("GameSceneUi");
    root->AddComponent<platform::ui::UiRoot>();
    root->AddComponent<game::CanvasScaleSetter>();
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
