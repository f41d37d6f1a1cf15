/*
 * Boots the whole game inside a benchmark process and then drives it a frame at a time. The
 * constructor resets the process-wide engine state, points it at a temporary data folder and loads
 * the first scene; the destructor undoes this in roughly the reverse order. Everything that
 * advances the game goes through Step, which runs Frame and then flushes the store. Waits, taps
 * and popup helpers are built on Step, so each of them also moves game time on. Failures are kept
 * in error_ and make ok() false, after which WaitForLobby and StartRace return at once.
 */
#include "support/booted_game.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "assets/asset_registry.h"
#include "core/const_helper.h"
#include "core/game_mgr.h"
#include "core/game_mgr_util.h"
#include "core/time_mgr.h"
#include "data/arena.h"
#include "data/resource_mgr.h"
#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/app/random.h"
#include "platform/input/input.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/graphics.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_object.h"
#include "platform/sdk/sdk_hub.h"
#include "platform/time/time.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"
#include "sim/game_scene.h"
#include "state/game_info.h"
#include "state/inven_info.h"
#include "state/res_lookup.h"
#include "ui/game_ui_ctrl.h"
#include "ui/popup_data.h"
#include "ui/popup_manager.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

// Taps queued for the next frame; fed after the input poll resets Input, as a script's are.
std::vector<platform::Vector2>& PendingTaps() {
    // One list for the process, not one per game, so the constructor empties it to keep taps of an
    // earlier game out of a new one.
    static std::vector<platform::Vector2> taps;
    return taps;
}

// Depth first, parent before children, in child order. An inactive object ends the search of its
// whole branch, so an active child under a hidden parent is not found.
platform::SceneObject* FindIn(platform::SceneObject& o, std::string_view name) {
    if (!o.activeSelf()) return nullptr;
    if (o.name() == name) return &o;
    for (size_t i = 0; i < o.transform().childCount(); ++i)
        if (platform::SceneObject* hit = FindIn(o.transform().GetChild(i)->sceneObject(), name))
            return hit;
    return nullptr;
}

}  // namespace

BootedGame::BootedGame(const BootDef& def) : def_(def) {
    // What the play command sets before the world starts, in its order.
    char pattern[] = "/tmp/dashline-bench-XXXXXX";
    // mkdtemp fills in the X's of the pattern in place, so the array holds the real path
    // afterwards. On failure dataDir_ stays empty and world_ null, which the destructor checks
    // for.
    if (::mkdtemp(pattern) == nullptr) {
        error_ = "cannot make a data folder in /tmp";
        return;
    }
    dataDir_ = pattern;
    platform::Debug::SetSink([](platform::LogLevel, std::string_view) {});
    // What an earlier game in this process registered is dropped first; RegisterAll must come
    // after these clears or its entries would be lost.
    platform::Resources::ClearRegistry();
    platform::ui::SpriteAtlas::Clear();
    platform::sdk::SdkHub::Reset();
    fs::path resources =
        def.resources.empty() ? fs::path(DASHLINE_SOURCE_DIR) / "resources" : def.resources;
    // The source tables are never edited: the Json folder is copied next to the data folder (with
    // "-resources" added to its name) and only the copy's config is changed.
    if (!def.autosave) {
        // The same tables and config, the save period set to none.
        resourcesCopy_ = dataDir_.string() + "-resources";
        std::error_code ec;
        fs::create_directories(resourcesCopy_ / "Json", ec);
        for (const auto& e : fs::directory_iterator(resources / "Json", ec))
            fs::copy_file(e.path(), resourcesCopy_ / "Json" / e.path().filename(),
                          fs::copy_options::overwrite_existing, ec);
        const fs::path config = resourcesCopy_ / "Json" / "dashline-config.json";
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        // Parsing runs with exceptions off, so a malformed file gives a discarded value instead of
        // a throw. That value is not an object, so the next line replaces it, and a missing or
        // broken config ends up as just {"autosaveSec": 0}.
        if (std::ifstream in(config); in) j = nlohmann::ordered_json::parse(in, nullptr, false);
        if (!j.is_object()) j = nlohmann::ordered_json::object();
        j["autosaveSec"] = 0;
        // The stream is a temporary, closed at the end of this statement, so the config is
        // complete on disk before the resources root is set to the copy.
        std::ofstream(config, std::ios::trunc) << j.dump(2);
        resources = resourcesCopy_;
    }
    platform::Resources::SetRoot(resources);
    platform::Application::SetHeadless(true);
    platform::Application::SetDataDir(dataDir_);
    platform::Application::SetForceOffline(false);
    platform::Application::SetSystemLanguage("en_US");
    platform::Application::ResetQuit();
    platform::Application::SetQuitting(false);
    platform::Screen::SetSize(def.width, def.height);
    platform::Screen::SetReservedBottom(0);
    platform::Time::Reset();
    platform::Random::Seed(def.seed);
    platform::Input::BeginFrame();
    platform::Graphics::ResetLighting();
    game::TimeMgr::Reset();
    game::GameMgr::Quited = false;
    PendingTaps().clear();

    assets::RegisterAll();
    // The folder was just made, so the store has no earlier save and the game starts as a first
    // run, which WaitForLobby counts on when it waits for the tap guide.
    store_.Open(dataDir_);
    platform::SettingsStore::SetCurrent(&store_);

    world_ = std::make_unique<platform::World>();
    // The canvas has to exist before SetDrawing, which does nothing without one, and the callback
    // is in place before the first scene loads.
    if (def.rendered) {
        canvas_ = std::make_unique<platform::render::SoftwareCanvas>(def.width, def.height);
        if (!canvas_->IsValid()) {
            error_ = "no software renderer";
            return;
        }
        SetDrawing(true);
    }
    if (!world_->LoadScene(std::string(game::ConstHelper::kPregameScene)))
        error_ = "no first scene";
}

// The order matters. The render callback holds this object and draws on the canvas, so it goes
// first; the world shuts down while the store is still current, and the flush follows so that late
// writes reach the disk; the folders are deleted last. A constructor that stopped early is handled
// by the checks on world_ and the two paths.
BootedGame::~BootedGame() {
    if (world_) {
        world_->SetRenderCallback(nullptr);
        world_->Shutdown();
        world_.reset();
    }
    platform::FrameRenderer::Release();
    canvas_.reset();
    store_.Flush();
    platform::SettingsStore::SetCurrent(nullptr);
    platform::Resources::ClearRegistry();
    platform::ui::SpriteAtlas::Clear();
    platform::sdk::SdkHub::Reset();
    platform::Debug::SetSink(nullptr);
    // The error_code overloads keep a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!dataDir_.empty()) fs::remove_all(dataDir_, ec);
    if (!resourcesCopy_.empty()) fs::remove_all(resourcesCopy_, ec);
}

void BootedGame::Draw() {
    platform::FrameRenderer::Draw(*world_, canvas_->renderer(), def_.width, def_.height);
    // SDL queues draw commands; they are carried out when flushed (a present does it in the
    // window).
    SDL_RenderFlush(canvas_->renderer());
}

// A headless game has no canvas, so drawing_ stays false there. The flag also tells Frame whether
// to discard queued quads.
void BootedGame::SetDrawing(bool on) {
    if (!canvas_) return;
    drawing_ = on;
    world_->SetRenderCallback(on ? std::function<void()>([this] { Draw(); })
                                 : std::function<void()>());
}

void BootedGame::Frame() {
    // The headless backend's input poll, then the queued taps as a script would feed them.
    platform::Input::BeginFrame();
    // No draw will follow in this frame, so quads still queued are thrown away instead of being
    // kept from frame to frame.
    if (!drawing_) platform::Graphics::ClearQueuedQuads();
    // All queued taps go into this one frame, each as a press and a tap with the pointer left
    // released.
    for (const platform::Vector2& p : PendingTaps()) {
        platform::Input::AddPress(p);
        platform::Input::AddTap(p);
        platform::Input::SetPointer(p, false);
    }
    PendingTaps().clear();
    world_->Step(1.0 / 60);
}

// Flushes at most once a frame, however often the store was written in it: 300 frames of which two
// left it dirty return 2.
int BootedGame::Step(int frames) {
    int saves = 0;
    for (int i = 0; i < frames; ++i) {
        Frame();
        if (store_.dirty()) {
            store_.FlushIfDirty();
            ++saves;
        }
    }
    return saves;
}

// The condition is tested before each frame and once more after the last, so 5 seconds means up to
// 300 frames and 301 tests, and a condition that already holds costs no frame. The condition is a
// plain function pointer, so the lambdas passed in cannot capture and get the game as their
// argument. A timeout sets error_, which stays set.
bool BootedGame::StepUntil(double maxSec, const char* what, bool (*done)(BootedGame&)) {
    for (int i = 0, n = static_cast<int>(maxSec * 60); i < n; ++i) {
        if (done(*this)) return true;
        Step();
    }
    if (done(*this)) return true;
    error_ = std::string("timed out waiting for ") + what;
    return false;
}

// Looked up on each call and not cached, because StartRace loads the scene again and an old
// pointer would not outlive that.
game::GameScene* BootedGame::scene() const {
    return world_->FindObjectOfType<game::GameScene>();
}

game::PopupManager* BootedGame::popups() const {
    return game::PopupManager::InstanceIfExists();
}

platform::SceneObject* BootedGame::Find(std::string_view name) const {
    for (platform::SceneObject* o : world_->RootObjects())
        if (platform::SceneObject* hit = FindIn(*o, name)) return hit;
    return nullptr;
}

void BootedGame::TapAt(platform::Vector2 windowPx) {
    PendingTaps().push_back(windowPx);
    Step();
}

// Goes through the real input path: the centre of the widget's canvas rectangle is turned into
// window pixels, TapAt runs a frame, and the root is then asked whether that frame's tap was
// consumed.
bool BootedGame::TapOn(std::string_view name) {
    platform::SceneObject* o = Find(name);
    const auto* w = o ? o->GetComponent<platform::ui::Widget>() : nullptr;
    const platform::ui::UiRoot* root = o ? platform::ui::UiRoot::Of(*o) : nullptr;
    if (w == nullptr || root == nullptr) return false;
    TapAt(root->CanvasToScreen(w->CanvasRect().center()));
    return root->tapConsumed();
}

// Two waits with a tap between them: up to 60 seconds (3,600 frames) for the lobby and its guide,
// then up to 5 for the guide to close.
bool BootedGame::WaitForLobby() {
    if (!ok()) return false;
    const bool up = StepUntil(60, "the lobby", [](BootedGame& g) {
        game::GameScene* s = g.scene();
        game::PopupManager* p = g.popups();
        // A new game greets with the tap guide once the lobby runs.
        return s != nullptr && g.world().FindObjectOfType<game::GameUiCtrl>() != nullptr &&
               game::GameMgrUtil::gameInfo().gamePageType() == game::GamePageType::Lobby &&
               p != nullptr && p->ExistPopup() && g.Find("OkBt") != nullptr;
    });
    if (!up) return false;
    if (!TapOn("OkBt")) {
        error_ = "the tap guide's OK button took no tap";
        return false;
    }
    return StepUntil(5, "the tap guide to close",
                     [](BootedGame& g) { return !g.popups()->ExistPopup(); });
}

bool BootedGame::StartRace() {
    if (!ok()) return false;
    CloseAllPopups();
    // As LobbyUi::OnClickRacingBt after its fade.
    game::TimeMgr::UnplayGame();
    // Set before MoveScene so that the scene being loaded finds the page already on Stage.
    game::GameMgrUtil::gameInfo().SetGamePageType(game::GamePageType::Stage);
    game::GameMgr::Instance()->MoveScene(std::string(game::ConstHelper::kGameScene), false);
    // StepUntil tests before its first frame, so this one gives the scene change a frame before
    // the first test.
    Step();
    return StepUntil(60, "the race to start", [](BootedGame& g) {
        return g.scene() != nullptr && g.world().FindObjectOfType<game::GameUiCtrl>() != nullptr &&
               game::TimeMgr::IsPlaying();
    });
}

// Any open popup ends the wait, whatever its kind. StartRace closes the lobby's popups beforehand,
// so call it first.
bool BootedGame::WaitForRaceResult(double maxSec) {
    return StepUntil(maxSec, "the race result", [](BootedGame& g) {
        game::PopupManager* p = g.popups();
        return p != nullptr && p->ExistPopup();
    });
}

void BootedGame::HireAllTrainers() {
    game::InvenInfo& inven = game::GameMgrUtil::gameInfo().invenInfo();
    inven.AddMoney(game::MoneyType::Gold, 1e15);
    inven.AddMoney(game::MoneyType::Gem, 1e15);
    // An arena id without a table entry hires nobody, though the money has been added by then.
    if (const game::Res::Arena* arena = game::ResLookup::Arena(inven.UsedArena()))
        for (const std::string& id : arena->_trainers) inven.BuyTrainer(id);
    Step(2);
}

void BootedGame::CloseAllPopups() {
    if (game::PopupManager* p = popups(); p != nullptr && p->ExistPopup()) p->ForceHidePopup();
    Step();
}

// The array is static, so the returned span stays valid for the whole run.
std::span<const game::PopupType> BootedGame::DimmedPopupKinds() {
    using game::PopupType;
    static constexpr PopupType kKinds[] = {
        PopupType::MsgPopup,        PopupType::AdsMoneyPopup,      PopupType::AfkMoneyPopup,
        PopupType::ArenaPopup,      PopupType::CharacterInfoPopup, PopupType::CloudPopup,
        PopupType::ConnectingPopup, PopupType::GameResultPopup,    PopupType::LanguagePopup,
        PopupType::LvUpMoneyPopup,  PopupType::MsgEffectPopup,     PopupType::OptionLobbyPopup,
        PopupType::OptionPopup,     PopupType::RankPopup,          PopupType::StoreInfoPopup,
        PopupType::TimerPopup,      PopupType::TrainerPopup,       PopupType::TutorialDescPopup,
        PopupType::TutorialPopup,
    };
    return kKinds;
}

// Kinds whose popups take a payload have their own case with sample values; the rest share the
// default with a null payload. The callback ignores the button pressed, so closing a popup has no
// further effect through it.
bool BootedGame::OpenPopup(game::PopupType kind) {
    using namespace game;
    PopupManager* mgr = PopupManager::Instance();
    if (mgr == nullptr) return false;
    const platform::Vector3 at(0, 0, 0);
    const PopupFinishCallback none = [](BtResultType, const std::any&) {};
    switch (kind) {
        case PopupType::MsgPopup:
            mgr->ShowMsgPopup(PopupBtType::kOkCancel, "confirm_exit", "", none);
            break;
        case PopupType::ConnectingPopup:
            mgr->ShowConnectingPopup(false, "");
            break;
        case PopupType::AdsMoneyPopup:
        case PopupType::AfkMoneyPopup:
            // Both kinds take the same payload and differ only in their buttons: the advert one
            // has OK and Cancel, the other only OK.
            mgr->ShowPopup(
                kind, kind == PopupType::AdsMoneyPopup ? PopupBtType::kOkCancel : PopupBtType::kOk,
                std::make_shared<AdsMoneyPopupData>(12345, MoneyType::Gold, at), none);
            break;
        case PopupType::LvUpMoneyPopup:
            mgr->ShowPopup(kind, PopupBtType::kOk,
                           std::make_shared<LvUpPopupData>(5000, 20, at, at), none);
            break;
        case PopupType::MsgEffectPopup: {
            auto data =
                std::make_shared<MsgEffectPopupData>(ResourceMgr::GetCapt("unlock"), "", true);
            data->_titleCapt = "block_skin";
            mgr->ShowPopup(kind, PopupBtType::kOk, std::move(data), none);
            break;
        }
        case PopupType::RankPopup:
            mgr->ShowPopup(
                kind, PopupBtType::kOk,
                std::make_shared<RankPopupData>(std::vector<int32_t>{2, 0, 1, 3}, 50, 20, at),
                none);
            break;
        case PopupType::GameResultPopup:
            mgr->ShowPopup(kind, PopupBtType::kOk, std::make_shared<IntPopupData>(1200), none);
            break;
        case PopupType::TimerPopup:
            mgr->ShowPopup(
                kind, PopupBtType::kNoBtn,
                std::make_shared<ColorPopupData>(platform::Color{1, 1, 1, 1}, "ui_white"), none);
            break;
        case PopupType::TutorialPopup:
        case PopupType::TutorialDescPopup:
            mgr->ShowPopup(kind, PopupBtType::kOk, std::make_shared<TutorialPopupData>("tuto_dash"),
                           none);
            break;
        default:
            mgr->ShowPopup(kind, PopupBtType::kOk, nullptr, none);
            break;
    }
    Step();
    return IsPopupOpen(kind);
}

// Relies on a popup's object being named after its kind. Find skips inactive objects, so a popup
// that is hidden but still in the tree counts as closed.
bool BootedGame::IsPopupOpen(game::PopupType kind) const {
    return Find(game::PopupManager::PopupTypeName(kind)) != nullptr;
}

// Draws afresh, so the picture is current even while SetDrawing(false) is in force. A bare file
// name has no parent folder to create.
bool BootedGame::SavePng(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (canvas_) {
        Draw();
        return canvas_->SavePng(file);
    }
    return platform::FrameRenderer::RenderToPng(*world_, file);
}

}  // namespace bench
