#include "autoplay/auto_player.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "core/game_mgr.h"
#include "core/game_mgr_util.h"
#include "core/time_mgr.h"
#include "data/arena.h"
#include "data/arena_loader.h"
#include "data/character.h"
#include "data/character_loader.h"
#include "data/trainer.h"
#include "platform/app/debug.h"
#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/sdk/ad_screen.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/tap_area.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"
#include "screens/base_stat_list_ui.h"
#include "screens/lobby_ui.h"
#include "screens/stage_ui.h"
#include "shop/arena_popup.h"
#include "shop/character_info_popup.h"
#include "shop/character_select_list_ui.h"
#include "shop/trainer_list_ui.h"
#include "shop/trainer_popup.h"
#include "state/game_info.h"
#include "state/res_lookup.h"
#include "ui/game_ui_ctrl.h"
#include "ui/popup.h"
#include "ui/popup_manager.h"

// Sections: finding widgets · taps and the step · popups and shops · money plans · lobby and race.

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

bool Visible(const SceneObject* o) {
    return o != nullptr && o->activeInHierarchy();
}

// ---- finding widgets ----------------------------------------------------------------------------

SceneObject* FindNamed(SceneObject& under, std::string_view name) {
    if (under.name() == name) return &under;
    for (platform::Transform* child : under.transform().children())
        if (SceneObject* found = FindNamed(child->sceneObject(), name)) return found;
    return nullptr;
}

// Every visible button below `under`, in tree order.
void CollectButtons(SceneObject& under, std::vector<Button*>& out) {
    if (!under.activeInHierarchy()) return;
    if (auto* b = under.GetComponent<Button>(); b != nullptr && b->isActiveAndEnabled())
        out.push_back(b);
    for (platform::Transform* child : under.transform().children())
        CollectButtons(child->sceneObject(), out);
}

// Template object names, compared without case ("_closeBt" and "CloseBt" are both a close button).
bool NameHas(const SceneObject& o, std::string_view part) {
    const std::string& name = o.name();
    auto lower = [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    return std::search(name.begin(), name.end(), part.begin(), part.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != name.end();
}

// The highest base depth wins and the higher popup index breaks a tie: of two popups at depth 10
// with indexes 1 and 3, the second is answered. Returns null when no popup is active.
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

// ---- taps and the step --------------------------------------------------------------------------

void AutoPlayer::Did(const char* what) {
    lastAction_ = what;
    // The trace is switched on by the variable being present, whatever its value. It prints now_,
    // which Step sets before anything can act.
    if (std::getenv("DASHLINE_AUTOPLAY_TRACE")) {
        char when[32];
        std::snprintf(when, sizeof when, "autoplay %.2f: ", now_);
        platform::Debug::Log(std::string(when) + what);
    }
    // Each recorded action counts here, the back key and wheel moves included, so this total can
    // exceed the sum of the other counters.
    ++stats_.taps;
}

// Nothing is sent to the input before the last check has passed. A false result therefore leaves
// the frame untouched, and the caller may try another target in the same frame.
bool AutoPlayer::Tap(SceneObject* object, const char* what) {
    if (!Visible(object)) return false;
    Widget* widget = object->GetComponent<Widget>();
    if (widget == nullptr) widget = object->GetComponentInChildren<Widget>();
    if (widget == nullptr) return false;
    // Only a button on the object itself is checked for being enabled; an object without one goes
    // on to the hit test.
    if (auto* b = object->GetComponent<Button>(); b != nullptr && !b->isEnabled()) return false;
    UiRoot* root = UiRoot::Of(widget->sceneObject());
    if (root == nullptr) return false;
    // Hit testing works in canvas units and the input in screen units, so the centre is converted
    // only once the hit is confirmed.
    const platform::Vector2 centre = widget->CanvasRect().center();
    Widget* hit = root->HitTest(centre);
    // The tap must land on this widget (or a child of its object, like a button's label).
    if (hit == nullptr) return false;
    bool ours = false;
    // Climbs from the widget that was hit towards the root. If a popup covers the target, the hit
    // belongs to the popup's branch, the climb never meets `object`, and no tap is made.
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

void AutoPlayer::WatchIncome() {
    const GameMgr* mgr = GameMgr::InstanceIfExists();
    if (mgr == nullptr || !mgr->gameInfo().isSetUp()) return;
    const double gold = mgr->gameInfo().invenInfo().Balance();
    // Only rises are added, so spending does not lower the income: a balance going 100, 150, 30,
    // 40 adds 50 and then 10. A purchase and income that fall between two calls are seen as their
    // net change.
    if (gold > lastGold_) earned_ += gold - lastGold_;
    lastGold_ = gold;
    constexpr double kIncomeWindowSec = 60;
    // Divides by the time that really passed, since a frame rarely lands exactly on the window's
    // end: 1200 gold in 60 seconds gives 20 per second. The rate stays 0 until the first window
    // closes, and until then SavingFor counts on the balance alone.
    if (now_ - incomeSince_ >= kIncomeWindowSec) {
        incomePerSec_ = earned_ / (now_ - incomeSince_);
        earned_ = 0;
        incomeSince_ = now_;
    }
}

void AutoPlayer::Step(double gameTime) {
    now_ = gameTime;
    if (platform::World::CurrentOrNull() == nullptr) return;
    WatchIncome();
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
            scrollsTried_ = 0;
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
    if (auto* lobby = dynamic_cast<LobbyUi*>(ui->GetPage(GamePageType::Lobby));
        lobby && lobby->opened()) {
        if (decide && PlayLobby(*lobby)) return;
        Dash(lobby->sceneObject());
    } else if (auto* stage = dynamic_cast<StageUi*>(ui->GetPage(GamePageType::Stage));
               stage && stage->opened()) {
        // Before the countdown ends taps do nothing; after it, the race is all dashing.
        if (TimeMgr::IsPlaying()) Dash(stage->sceneObject());
    }
}

// ---- popups and shops ---------------------------------------------------------------------------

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
    static constexpr std::string_view kCloseNames[] = {"Ok",   "Close",  "Continue",
                                                       "Home", "Cancel", "Back"};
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
    if (type == PopupType::TrainerPopup) return PlayTrainers(popup);
    if (type == PopupType::CharacterInfoPopup) return PlayCharacters(popup);
    if (type != PopupType::ArenaPopup) return false;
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
    // An arena it can buy whose row is below the view: scroll down to it.
    if (auto* shop = dynamic_cast<ArenaPopup*>(&popup); shop != nullptr) {
        const InvenInfo& inven = GameMgrUtil::gameInfo().invenInfo();
        bool wanted = false;
        for (const std::string& id : ResLookup::Arenas().ids()) {
            const Res::Arena* a = ResLookup::Arena(id);
            if (a && !inven.HasArena(id) && inven.Level() >= a->_unlockLv &&
                a->_unlockCost <= inven.Balance())
                wanted = true;
        }
        if (wanted && ScrollDown(shop->_scrollView.Get())) return true;
    }
    // Nothing here: look behind the other tabs once each, then leave.
    std::vector<platform::ui::Toggle*> tabs;
    popup.sceneObject().GetComponentsInChildren(tabs);
    for (size_t i = static_cast<size_t>(tabsTried_); i < tabs.size(); ++i) {
        ++tabsTried_;
        if (!tabs[i]->value() && Tap(&tabs[i]->sceneObject(), "look at another tab")) return true;
    }
    // A shop with nothing to buy is not visited again for a while.
    nextArenaVisit_ = now_ + kShopCoolDownSec;
    return false;  // closed like any other popup
}

bool AutoPlayer::PlayTrainers(Popup& popup) {
    auto* shop = dynamic_cast<TrainerPopup*>(&popup);
    if (shop == nullptr) return false;
    const InvenInfo& inven = GameMgrUtil::gameInfo().invenInfo();
    // The cheapest level it would buy on this tab: gold ones within what it spends now, gem ones
    // whenever the gems are there.
    TrainerListUi* best = nullptr;
    double bestCost = std::numeric_limits<double>::infinity();
    for (TrainerListUi* row : shop->listUis()) {
        Button* bt = row->_nextCostBt.Get();
        if (bt == nullptr || !bt->isEnabled() || !Visible(&bt->sceneObject())) continue;
        const Res::Trainer* tr = ResLookup::Trainer(row->trainerId());
        if (tr == nullptr) continue;
        const double cost = inven.NextTrainerCost(row->trainerId());
        const bool gem = tr->_buyType == MoneyType::Gem;
        // Gems are limited only by what is held, gold also by the saving cap. While saving for an
        // arena of 10000 with a share of 0.1, a level costing 1500 is passed over even with 9000
        // in hand.
        if (gem ? cost > inven.Gem() : cost > std::min(inven.Balance(), GoldCap())) continue;
        // Gold is compared with gold: a gem level wins over any gold level.
        const double rank = gem ? -1.0 / (1 + cost) : cost;
        if (rank < bestCost) {
            bestCost = rank;
            best = row;
        }
    }
    // When the wanted row can be neither tapped nor scrolled to, the visit moves on to the other
    // tabs instead of waiting for it.
    if (best != nullptr) {
        if (Tap(&best->_nextCostBt.Get()->sceneObject(), "buy a trainer level")) {
            ++stats_.shopBuys;
            return true;
        }
        // Its row is below the view.
        if (ScrollDown(shop->_scrollView.Get())) return true;
    }
    std::vector<platform::ui::Toggle*> tabs;
    popup.sceneObject().GetComponentsInChildren(tabs);
    for (size_t i = static_cast<size_t>(tabsTried_); i < tabs.size(); ++i) {
        ++tabsTried_;
        if (!tabs[i]->value() && Tap(&tabs[i]->sceneObject(), "look at another tab")) return true;
    }
    // The cool-down starts only when a visit has run out of things to do, so a shop that is still
    // selling is not put off.
    nextTrainerVisit_ = now_ + kShopCoolDownSec;
    return false;
}

bool AutoPlayer::ScrollDown(platform::ui::ScrollView* view) {
    // A list longer than its view: the rows below are reached with the wheel, a few rows a
    // decision, as far as the list goes (the visit is bounded, the list may end first).
    constexpr int kMaxScrolls = 12;
    if (view == nullptr || !view->isActiveAndEnabled() || scrollsTried_ >= kMaxScrolls)
        return false;
    UiRoot* root = UiRoot::Of(view->sceneObject());
    if (root == nullptr) return false;
    ++scrollsTried_;
    platform::Input::SetPointer(root->CanvasToScreen(view->ClipCanvasRect().center()), false);
    platform::Input::AddWheel(-2);
    Did("scroll down the list");
    return true;
}

bool AutoPlayer::PlayCharacters(Popup& popup) {
    auto* shop = dynamic_cast<CharacterInfoPopup*>(&popup);
    if (shop == nullptr) return false;
    const GameInfo& info = GameMgrUtil::gameInfo();
    // Buy the dearest character the gems pay for, then run with the best one owned. The whole
    // table is looked at, not only the rows in sight: a row below the view is scrolled to.
    const Res::Character* used = ResLookup::Character(info.storeInfo().UsedCharacter());
    const double usedBonus = used ? used->_mpdPercent : 0;
    std::string wantBuy, wantEquip;
    double buyCost = -1, equipBonus = usedBonus;
    for (const std::string& id : ResLookup::Characters().ids()) {
        const Res::Character* c = ResLookup::Characters().GetData(id);
        if (c == nullptr) continue;
        const bool owned = info.storeInfo().ExistCharacter(c->_resIdx);
        if (!owned && c->_cost <= info.invenInfo().Gem() && c->_cost > buyCost) {
            buyCost = c->_cost;
            wantBuy = id;
        }
        if (owned && c->_mpdPercent > equipBonus) {
            equipBonus = c->_mpdPercent;
            wantEquip = id;
        }
    }
    auto rowOf = [&](const std::string& id) -> CharacterSelectListUi* {
        for (const auto& ref : shop->listUis())
            if (CharacterSelectListUi* row = ref.Get();
                row && row->sceneObject().activeInHierarchy() && row->characterId() == id)
                return row;
        return nullptr;
    };
    if (!wantBuy.empty()) {
        CharacterSelectListUi* row = rowOf(wantBuy);
        if (row && row->_buyBt.Get() && Tap(&row->_buyBt.Get()->sceneObject(), "buy a character")) {
            ++stats_.shopBuys;
            return true;
        }
        if (ScrollDown(shop->_scrollView.Get())) return true;
    }
    if (!wantEquip.empty()) {
        CharacterSelectListUi* row = rowOf(wantEquip);
        if (row && row->_equipBt.Get() &&
            Tap(&row->_equipBt.Get()->sceneObject(), "run with a better character"))
            return true;
        if (ScrollDown(shop->_scrollView.Get())) return true;
    }
    nextCharacterVisit_ = now_ + kShopCoolDownSec;
    return false;
}

// ---- money plans --------------------------------------------------------------------------------

double AutoPlayer::SavingFor() const {
    if (!policy_.saveForArena) return 0;
    const InvenInfo& inven = GameMgrUtil::gameInfo().invenInfo();
    const std::vector<std::string>& ids = ResLookup::Arenas().ids();
    const auto current = std::find(ids.begin(), ids.end(), inven.CurrArena());
    if (current == ids.end() || current + 1 == ids.end()) return 0;
    const Res::Arena* next = ResLookup::Arena(*(current + 1));
    if (next == nullptr || inven.Level() < next->_unlockLv) return 0;
    return next->_unlockCost <= inven.Balance() + incomePerSec_ * policy_.arenaReachSec
               ? next->_unlockCost
               : 0;
}

double AutoPlayer::GoldCap() const {
    const double price = SavingFor();
    // A price of 0 means not saving and lifts the limit altogether. A price of 5000 with a share
    // of 0.1 gives a cap of 500.
    return price > 0 ? price * policy_.savingBuyShare : std::numeric_limits<double>::infinity();
}

// Works from the table of the arena in use and not from shop rows, so the lobby can tell whether a
// visit is worthwhile before the shop is open. Infinity stands for nothing to buy, which the
// caller tests with isfinite.
double AutoPlayer::CheapestTrainer(MoneyType currency, double cap) const {
    const InvenInfo& inven = GameMgrUtil::gameInfo().invenInfo();
    const Res::Arena* arena = ResLookup::Arena(inven.UsedArena());
    double best = std::numeric_limits<double>::infinity();
    if (arena == nullptr) return best;
    const double wallet = currency == MoneyType::Gem ? inven.Gem() : inven.Balance();
    for (const std::string& id : arena->_trainers) {
        const Res::Trainer* tr = ResLookup::Trainer(id);
        if (tr == nullptr || tr->_buyType != currency) continue;
        // A negative maximum means the trainer has no highest level; otherwise one that has
        // reached it is skipped.
        if (tr->_maxLv >= 0 && inven.GetTrainerLv(id) >= tr->_maxLv) continue;
        const double cost = inven.NextTrainerCost(id);
        if (cost <= wallet && cost <= cap) best = std::min(best, cost);
    }
    return best;
}

double AutoPlayer::NextCharacterCost() const {
    const GameInfo& info = GameMgrUtil::gameInfo();
    double best = std::numeric_limits<double>::infinity();
    for (const std::string& id : ResLookup::Characters().ids()) {
        const Res::Character* c = ResLookup::Characters().GetData(id);
        if (c != nullptr && !info.storeInfo().ExistCharacter(c->_resIdx))
            best = std::min(best, c->_cost);
    }
    return best;
}

// ---- lobby and race -----------------------------------------------------------------------------

bool AutoPlayer::PlayLobby(LobbyUi& lobby) {
    if (Tap(lobby._levelUpBt.Get(), "level up")) {
        ++stats_.levelUps;
        return true;
    }
    if (policy_.race && Tap(lobby._racingBt.Get(), "go racing")) {
        ++stats_.races;
        return true;
    }

    const InvenInfo& inven = GameMgrUtil::gameInfo().invenInfo();
    const SceneObject* arenaAlarm =
        lobby._arenaAlarmSp.Get() ? &lobby._arenaAlarmSp.Get()->sceneObject() : nullptr;
    // The arena it saved for (or any the marker says it can buy) comes first.
    if (policy_.shop && now_ >= nextArenaVisit_ && Visible(arenaAlarm) &&
        Tap(lobby._arenaBt.Get(), "visit the arenas")) {
        ++stats_.shopVisits;
        return true;
    }

    // The cheapest stat that can be bought now, within what it spends while saving.
    const double cap = GoldCap();
    BaseStatListUi* best = nullptr;
    double bestCost = std::numeric_limits<double>::infinity();
    for (const auto& ref : lobby._runnerUis) {
        BaseStatListUi* row = ref.Get();
        if (row == nullptr || row->locked()) continue;
        Button* bt = row->_nextCostBt.Get();
        if (bt == nullptr || !bt->isEnabled() || !Visible(&bt->sceneObject())) continue;
        const double cost = inven.NextCost(row->statType());
        if (cost < bestCost && cost <= cap) {
            bestCost = cost;
            best = row;
        }
    }
    const bool trainersOpen = Visible(lobby._trainerBt.Get());
    const double goldTrainer = policy_.shop && trainersOpen
                                   ? CheapestTrainer(MoneyType::Gold, cap)
                                   : std::numeric_limits<double>::infinity();
    if (best != nullptr && bestCost <= goldTrainer &&
        Tap(&best->_nextCostBt.Get()->sceneObject(), "buy a stat")) {
        ++stats_.statBuys;
        return true;
    }

    if (policy_.shop) {
        const bool gemTrainer =
            trainersOpen && std::isfinite(CheapestTrainer(MoneyType::Gem, inven.Gem()));
        if (now_ >= nextTrainerVisit_ && (std::isfinite(goldTrainer) || gemTrainer) &&
            Tap(lobby._trainerBt.Get(), "visit the trainers")) {
            ++stats_.shopVisits;
            return true;
        }
        if (policy_.buyCharacters && now_ >= nextCharacterVisit_ &&
            NextCharacterCost() <= inven.Gem() &&
            Tap(lobby._runnerBt.Get(), "visit the characters")) {
            ++stats_.shopVisits;
            return true;
        }
    }
    if (policy_.watchAds && now_ >= nextLobbyAd_) {
        if (Tap(lobby._adsGoldBt.Get(), "take the gold advert") ||
            Tap(lobby._adsGemBt.Get(), "take the gem advert")) {
            ++stats_.adsTaken;
            nextLobbyAd_ = now_ + policy_.lobbyAdEverySec;
            return true;
        }
    }
    return false;
}

bool AutoPlayer::Dash(SceneObject& page) {
    if (!policy_.dash || now_ < nextDash_) return false;
    const BattleInfo& battle = GameMgrUtil::gameInfo().battleInfo();
    if (battle.MaxHp() <= 0 || battle.Hp() / battle.MaxHp() <= policy_.dashWhileHpAbove)
        return false;
    auto* area = page.GetComponentInChildren<platform::ui::TapArea>();
    if (area == nullptr) return false;
    UiRoot* root = UiRoot::Of(area->sceneObject());
    if (root == nullptr) return false;
    // A spot of the tap area that no button covers: try a few along the middle of the screen.
    static constexpr platform::Vector2 kSpots[] = {
        {0, 60}, {0, 200}, {-200, 120}, {200, 120}, {0, -80}};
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
