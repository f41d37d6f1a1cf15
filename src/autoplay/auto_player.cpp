#include "autoplay/auto_player.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <vector>

#include "core/game_mgr_util.h"
#include "core/time_mgr.h"
#include "platform/app/debug.h"
#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/sdk/ad_screen.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/tap_area.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"
#include "screens/base_stat_list_ui.h"
#include "screens/lobby_ui.h"
#include "screens/stage_ui.h"
#include "state/game_info.h"
#include "ui/game_ui_ctrl.h"
#include "ui/popup.h"
#include "ui/popup_manager.h"

namespace game {
namespace {

using platform::SceneObject;
using platform::ui::Button;
using platform::ui::UiRoot;
using platform::ui::Widget;

// A popup that has not gone after this long gets the back key (a layout the player does not
// know, or a button that never became enabled).
constexpr double kStuckSec = 8;
// A shop that had nothing to buy is left alone this long, though its marker may stay on.
constexpr double kShopCoolDownSec = 60;

bool Visible(const SceneObject* o) { return o != nullptr && o->activeInHierarchy(); }

SceneObject* FindNamed(SceneObject& under, std::string_view name) {
    if (under.name() == name) return &under;
    for (platform::Transform* child : under.transform().children())
        if (SceneObject* found = FindNamed(child->sceneObject(), name)) return found;
    return nullptr;
}

// Every visible button below `under`, in tree order.
void CollectButtons(SceneObject& under, std::vector<Button*>& out) {
    if (!under.activeInHierarchy()) return;
    if (auto* b = under.GetComponent<Button>(); b != nullptr && b->isActiveAndEnabled()) out.push_back(b);
    for (platform::Transform* child : under.transform().children()) CollectButtons(child->sceneObject(), out);
}

// Template object names, compared without case ("_closeBt" and "CloseBt" are both a close button).
bool NameHas(const SceneObject& o, std::string_view part) {
    const std::string& name = o.name();
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    return std::search(name.begin(), name.end(), part.begin(), part.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != name.end();
}

Popup* TopPopup() {
    Popup* top = nullptr;
    for (Popup* p : platform::World::Current().FindObjectsOfType<Popup>()) {
        if (!p->isActiveAndEnabled()) continue;
        if (top == nullptr || p->baseDepth() > top->baseDepth() ||
            (p->baseDepth() == top->baseDepth() && p->popupIdx() > top->popupIdx()))
            top = p;
    }
    return top;
}

}  // namespace

void AutoPlayer::Did(const char* what) {
    lastAction_ = what;
    if (std::getenv("DASHLINE_AUTOPLAY_TRACE")) platform::Debug::Log(std::string("autoplay: ") + what);
    ++stats_.taps;
}

bool AutoPlayer::Tap(SceneObject* object, const char* what) {
    if (!Visible(object)) return false;
    Widget* widget = object->GetComponent<Widget>();
    if (widget == nullptr) widget = object->GetComponentInChildren<Widget>();
    if (widget == nullptr) return false;
    if (auto* b = object->GetComponent<Button>(); b != nullptr && !b->isEnabled()) return false;
    UiRoot* root = UiRoot::Of(widget->sceneObject());
    if (root == nullptr) return false;
    const platform::Vector2 centre = widget->CanvasRect().center();
    Widget* hit = root->HitTest(centre);
    // The tap must land on this widget (or a child of its object, like a button's label).
    if (hit == nullptr) return false;
    bool ours = false;
    for (const platform::Transform* t = &hit->transform(); t != nullptr; t = t->parent())
        if (&t->sceneObject() == object) {
            ours = true;
            break;
        }
    if (!ours) return false;
    const platform::Vector2 px = root->CanvasToScreen(centre);
    platform::Input::AddPress(px);
    platform::Input::AddTap(px);
    platform::Input::SetPointer(px, false);  // released where it was pressed: a tap, not a drag
    Did(what);
    return true;
}

bool AutoPlayer::TapNamed(SceneObject& under, const char* name, const char* what) {
    return Tap(FindNamed(under, name), what);
}

void AutoPlayer::Step(double gameTime) {
    now_ = gameTime;
    if (platform::World::CurrentOrNull() == nullptr) return;
    if (platform::sdk::AdScreen::IsShowingFullscreen()) return;  // the advert plays to its end
    const bool decide = gameTime >= nextDecision_;
    if (decide) nextDecision_ = gameTime + policy_.decideEverySec;

    // The manager's table answers "is a popup open" without looking through the world.
    const PopupManager* popups = PopupManager::InstanceIfExists();
    if (popups != nullptr && popups->ExistPopup()) {
        if (!decide) return;
        Popup* popup = TopPopup();
        if (popup == nullptr) return;
        const platform::ObjectId id = popup->sceneObject().id();
        if (id != stuckPopup_) {
            stuckPopup_ = id;
            stuckSince_ = gameTime;
            tabsTried_ = 0;
        }
        if (AnswerPopup(*popup)) return;
        if (gameTime - stuckSince_ > kStuckSec) {
            platform::Input::AddKeyDown(platform::Key::Escape);
            platform::Input::AddKeyUp(platform::Key::Escape);
            stuckSince_ = gameTime;
            Did("back key");
        }
        return;
    }
    stuckPopup_ = {};

    GameUiCtrl* ui = ui_.Get();
    if (ui == nullptr) {
        ui = platform::World::Current().FindObjectOfType<GameUiCtrl>();
        ui_ = ui;
        if (ui == nullptr) return;
    }
    if (auto* lobby = dynamic_cast<LobbyUi*>(ui->GetPage(GamePageType::Lobby)); lobby && lobby->opened()) {
        if (decide && PlayLobby(*lobby)) return;
        Dash(lobby->sceneObject());
    } else if (auto* stage = dynamic_cast<StageUi*>(ui->GetPage(GamePageType::Stage)); stage && stage->opened()) {
        // Before the countdown ends taps do nothing; after it, the race is all dashing.
        if (TimeMgr::IsPlaying()) Dash(stage->sceneObject());
    }
}

bool AutoPlayer::AnswerPopup(Popup& popup) {
    SceneObject& root = popup.sceneObject();
    if (policy_.shop && PlayShop(popup)) return true;

    std::vector<Button*> buttons;
    CollectButtons(root, buttons);
    // A question (OK and Cancel): never say yes to something it did not ask for, like leaving.
    if (popup.popupType() == PopupType::MsgPopup && TapNamed(root, "CancelBt", "say no")) {
        ++stats_.popupsAnswered;
        return true;
    }
    // The advert offer first (it only pays more), then whatever closes the popup.
    if (policy_.watchAds) {
        for (Button* b : buttons)
            if (NameHas(b->sceneObject(), "Double") || NameHas(b->sceneObject(), "Ads")) {
                if (Tap(&b->sceneObject(), "take the advert offer")) {
                    ++stats_.adsTaken;
                    return true;
                }
            }
    }
    static constexpr std::string_view kCloseNames[] = {"Ok", "Close", "Continue", "Home", "Cancel", "Back"};
    for (std::string_view part : kCloseNames)
        for (Button* b : buttons) {
            if (NameHas(b->sceneObject(), "Double") || NameHas(b->sceneObject(), "Ads")) continue;
            if (NameHas(b->sceneObject(), part) && Tap(&b->sceneObject(), "answer a popup")) {
                ++stats_.popupsAnswered;
                return true;
            }
        }
    return false;
}

bool AutoPlayer::PlayShop(Popup& popup) {
    const PopupType type = popup.popupType();
    if (type != PopupType::TrainerPopup && type != PopupType::ArenaPopup) return false;
    std::vector<Button*> buttons;
    CollectButtons(popup.sceneObject(), buttons);
    for (Button* b : buttons) {
        SceneObject& o = b->sceneObject();
        if (!b->isEnabled()) continue;
        if (NameHas(o, "Buy") || NameHas(o, "Cost") || NameHas(o, "Unlock") || NameHas(o, "Hire")) {
            if (Tap(&o, "buy in a shop")) {
                ++stats_.shopBuys;
                return true;
            }
        }
    }
    // Nothing here: look behind the other tabs once each, then leave.
    std::vector<platform::ui::Toggle*> tabs;
    popup.sceneObject().GetComponentsInChildren(tabs);
    for (size_t i = static_cast<size_t>(tabsTried_); i < tabs.size(); ++i) {
        ++tabsTried_;
        if (!tabs[i]->value() && Tap(&tabs[i]->sceneObject(), "look at another tab")) return true;
    }
    // A shop with nothing to buy is not visited again for a while.
    (type == PopupType::TrainerPopup ? nextTrainerVisit_ : nextArenaVisit_) = now_ + kShopCoolDownSec;
    return false;  // closed like any other popup
}

bool AutoPlayer::PlayLobby(LobbyUi& lobby) {
    if (Tap(lobby._levelUpBt.Get(), "level up")) {
        ++stats_.levelUps;
        return true;
    }
    if (policy_.race && Tap(lobby._racingBt.Get(), "go racing")) {
        ++stats_.races;
        return true;
    }

    // The cheapest stat that can be bought now.
    const InvenInfo& inven = GameMgrUtil::gameInfo().invenInfo();
    BaseStatListUi* best = nullptr;
    double bestCost = std::numeric_limits<double>::infinity();
    for (const auto& ref : lobby._runnerUis) {
        BaseStatListUi* row = ref.Get();
        if (row == nullptr || row->locked()) continue;
        Button* bt = row->_nextCostBt.Get();
        if (bt == nullptr || !bt->isEnabled() || !Visible(&bt->sceneObject())) continue;
        const double cost = inven.NextCost(row->statType());
        if (cost < bestCost) {
            bestCost = cost;
            best = row;
        }
    }
    if (best != nullptr && Tap(&best->_nextCostBt.Get()->sceneObject(), "buy a stat")) {
        ++stats_.statBuys;
        return true;
    }

    if (policy_.shop) {
        if (now_ >= nextTrainerVisit_ &&
            Visible(lobby._trainerAlarmSp.Get() ? &lobby._trainerAlarmSp.Get()->sceneObject() : nullptr) &&
            Tap(lobby._trainerBt.Get(), "visit the trainers")) {
            ++stats_.shopVisits;
            return true;
        }
        if (now_ >= nextArenaVisit_ &&
            Visible(lobby._arenaAlarmSp.Get() ? &lobby._arenaAlarmSp.Get()->sceneObject() : nullptr) &&
            Tap(lobby._arenaBt.Get(), "visit the arenas")) {
            ++stats_.shopVisits;
            return true;
        }
    }
    if (policy_.watchAds && now_ >= nextLobbyAd_) {
        if (Tap(lobby._adsGoldBt.Get(), "take the gold advert") || Tap(lobby._adsGemBt.Get(), "take the gem advert")) {
            ++stats_.adsTaken;
            nextLobbyAd_ = now_ + policy_.lobbyAdEverySec;
            return true;
        }
    }
    return false;
}

bool AutoPlayer::Dash(SceneObject& page) {
    if (now_ < nextDash_) return false;
    const BattleInfo& battle = GameMgrUtil::gameInfo().battleInfo();
    if (battle.MaxHp() <= 0 || battle.Hp() / battle.MaxHp() <= policy_.dashWhileHpAbove) return false;
    auto* area = page.GetComponentInChildren<platform::ui::TapArea>();
    if (area == nullptr) return false;
    UiRoot* root = UiRoot::Of(area->sceneObject());
    if (root == nullptr) return false;
    // A spot of the tap area that no button covers: try a few along the middle of the screen.
    static constexpr platform::Vector2 kSpots[] = {{0, 60}, {0, 200}, {-200, 120}, {200, 120}, {0, -80}};
    for (platform::Vector2 spot : kSpots) {
        if (root->HitTest(spot) != area) continue;
        const platform::Vector2 px = root->CanvasToScreen(spot);
        platform::Input::AddPress(px);
        platform::Input::AddTap(px);
        platform::Input::SetPointer(px, false);
        Did("dash");
        ++stats_.dashes;
        nextDash_ = now_ + policy_.dashEverySec;
        return true;
    }
    return false;
}

}  // namespace game
