/*
 * Drives the lobby page by turning player state into labels, sliders, button visibility and
 * markers, and clicks and game events into popups, scene changes and payments. Refresh does most
 * of the work and ends in RefreshAlarmUi, which reads the button states set just before it. Init
 * starts a repeating wait for the race button, while OpenUi and CloseUi attach and detach the HP
 * slider update. _canRacingTime carries the race unlock from Refresh to that wait. _procAdsGold
 * and _procAdsGem hold an ad offer back from its click until its popup closes or the video ends
 * unrewarded.
 */
#include "screens/lobby_ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/const_helper.h"
#include "core/contents_util.h"
#include "core/event_params.h"
#include "core/game_mgr.h"
#include "core/game_mgr_util.h"
#include "core/time_mgr.h"
#include "data/arena.h"
#include "data/arena_loader.h"
#include "data/base_stat.h"
#include "data/level.h"
#include "data/level_loader.h"
#include "data/setting_loader.h"
#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/scene/scene_object.h"
#include "platform/text/number_formatter.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/position_tween.h"
#include "platform/ui/scale_tween.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite_widget.h"
#include "screens/base_stat_list_ui.h"
#include "services/ads_ctrl.h"
#include "services/sound_mgr.h"
#include "services/vanta_service_ctrl.h"
#include "sim/game_scene.h"
#include "state/game_info.h"
#include "state/res_lookup.h"
#include "ui/game_ui_ctrl.h"
#include "ui/popup_data.h"
#include "ui/popup_widgets.h"
#include "util/common_util.h"

// Sections: Page operations · Refresh · Floating earnings · Buttons.

namespace game {

using platform::NumberFormatter;
using platform::SceneObject;
using popup_widgets::IsActive;
using popup_widgets::LocalPos;
using popup_widgets::SetActive;
using popup_widgets::SetText;

namespace {

bool Online() {
    return CommonUtil::ConnectingInternet();
}

}  // namespace

// ---- Page operations ------------------------------------------------------------------------

void LobbyUi::Init(GameUiCtrl& uiCtrl) {
    MainPanelUi::Init(uiCtrl);
    SetActive(_racingBt, false);
    // The ranking is the server's: the button shows only when one is named.
    const GameMgr* mgr = GameMgr::InstanceIfExists();
    if (auto* ranking = _rankingBt.Get())
        ranking->sceneObject().SetActive(mgr && mgr->vantaCtrl().server());
    // Starts the first wait. ActivateRacingBt re-arms itself under the same name, which is what
    // lets UnlockRace cancel whichever wait is pending.
    Invoke(kActivateRacingBt, static_cast<float>(ResLookup::Settings()._raceWaitSec),
           [this] { ActivateRacingBt(); });
}

void LobbyUi::OpenUi() {
    MainPanelUi::OpenUi();
    AddUpdateTime();
    SetActive(_earnedMoneyUi, false);
    // Neither offer counts as in progress on a freshly opened page, so the next refresh may show
    // both again.
    _procAdsGem = _procAdsGold = false;
    if (SoundMgr* sound = SoundMgr::Instance()) sound->PlaySound("bgm_1");
}

void LobbyUi::CloseUi(GamePageType activeMenu) {
    MainPanelUi::CloseUi(activeMenu);
    RemoveUpdateTime();
}

// Covers a lobby destroyed without CloseUi. After a normal close _hooked is already false and the
// call does nothing.
void LobbyUi::OnDestroy() {
    RemoveUpdateTime();
}

void LobbyUi::AddUpdateTime() {
    GameScene* scene = GameMgrUtil::scene();
    // _hooked keeps the listener from being added twice when the page is opened again without a
    // close. With no scene the flag stays false, so a later OpenUi tries again.
    if (!scene || _hooked) return;
    scene->onUpdateTimeForUi.Add(FloatDelegate::Listener::Bind(this, &LobbyUi::UpdateTime));
    _hooked = true;
}

void LobbyUi::RemoveUpdateTime() {
    if (!_hooked) return;
    if (GameScene* scene = GameMgrUtil::scene())
        scene->onUpdateTimeForUi.Remove(FloatDelegate::Listener::Bind(this, &LobbyUi::UpdateTime));
    // Cleared even when the scene is already gone, since its listener list went with it and the
    // next OpenUi must be able to hook the new scene.
    _hooked = false;
}

void LobbyUi::RegisterEventListener() {
    GameMgr* mgr = GameMgr::Instance();
    if (!mgr) return;
    // UnregisterEventListener has to name the same event types. A type added here alone would
    // leave a listener bound to this lobby after it unregisters.
    for (GameEventType t : {GameEventType::UpdateUi, GameEventType::UpdateEarnedMoneyUi,
                            GameEventType::UnlockRace, GameEventType::ShowAfkPopup})
        mgr->RegisterEventListener(t, EventListener::Bind(this, &LobbyUi::OnEvent));
}

void LobbyUi::UnregisterEventListener() {
    GameMgr* mgr = GameMgr::InstanceIfExists();
    if (!mgr) return;
    for (GameEventType t : {GameEventType::UpdateUi, GameEventType::UpdateEarnedMoneyUi,
                            GameEventType::UnlockRace, GameEventType::ShowAfkPopup})
        mgr->UnregisterEventListener(t, EventListener::Bind(this, &LobbyUi::OnEvent));
}

void LobbyUi::OnEvent(const EventMsg& msg) {
    switch (msg._evtType) {
        case GameEventType::UpdateUi:
            Refresh();
            break;
        case GameEventType::UpdateEarnedMoneyUi:
            // A message that carries no amount is ignored, so no empty "+" label flies.
            if (const auto amount = event_params::AmountOf(msg)) ActviateEarnedMoney(*amount);
            break;
        case GameEventType::UnlockRace:
            // The button appears now, so the pending wait has nothing left to do.
            CancelInvoke(kActivateRacingBt);
            SetActive(_racingBt, true);
            _canRacingTime = true;
            break;
        case GameEventType::ShowAfkPopup: {
            // A missing amount is shown as 0. The close callback is null, so the lobby does
            // nothing when this popup closes, unlike the ad reward popup.
            ContentsUtil::ShowPopup(PopupType::AfkMoneyPopup, PopupBtType::kOk,
                                    std::make_shared<AdsMoneyPopupData>(
                                        event_params::AmountOf(msg).value_or(0), MoneyType::Gold,
                                        LocalPos(_goldSp), event_params::AwaySecOf(msg)),
                                    nullptr);
            break;
        }
        default:
            break;
    }
}

// Runs at the end of each wait and re-arms until Refresh has found races unlocked. With a
// _raceWaitSec of 30 and an unlock at second 40, the check at 30 waits again and the one at 60
// shows the button. UnlockRace skips this delay.
void LobbyUi::ActivateRacingBt() {
    if (_canRacingTime) {
        SetActive(_racingBt, true);
        return;
    }
    Invoke(kActivateRacingBt, static_cast<float>(ResLookup::Settings()._raceWaitSec),
           [this] { ActivateRacingBt(); });
}

void LobbyUi::UpdateTime(float /*percent*/) {
    const BattleInfo& battle = GameMgrUtil::gameInfo().battleInfo();
    if (auto* sl = _hpSl.Get())
        sl->SetValue(battle.MaxHp() > 0 ? static_cast<float>(battle.Hp() / battle.MaxHp()) : 0.0f);
}

// ---- Refresh --------------------------------------------------------------------------------

void LobbyUi::Refresh() {
    MainPanelUi::Refresh();
    const GameInfo& info = GameMgrUtil::gameInfo();
    const InvenInfo& inven = info.invenInfo();
    const Res::Arena* arena = ResLookup::Arena(inven.UsedArena());
    // The upgrade rows need the arena's base stats, so without a record the whole refresh stops
    // here and the widgets keep their earlier values.
    if (!arena) {
        platform::Debug::LogError("lobby: no arena record \"" + inven.UsedArena() +
                                  "\" for the arena in use");
        return;
    }
    const double mpd = inven.GetBaseStat(StatType::MPD);
    bool any = false;
    // SetInfo stands left of the || so that it runs for every row present. With the operands
    // swapped, the first true result would leave the later rows unfilled.
    for (size_t i = 0; i < _runnerUis.size(); ++i)
        if (BaseStatListUi* row = _runnerUis[i].Get())
            any = row->SetInfo(this, static_cast<int32_t>(i), arena->_baseStat, mpd) || any;

    SetText(_moneyLb, NumberFormatter::Format(inven.Balance(), 0));
    SetText(_gemLb, NumberFormatter::Format(inven.Gem(), 0));

    const double level = inven.Level(), max = inven.GetMaxExp(), exp = inven.Exp();
    const Res::Level* levelRec = nullptr;
    // A level beyond the number of level records is not looked up. With 50 records, level 51
    // leaves levelRec null, and a null record locks nothing.
    if (level <= static_cast<double>(ResLookup::Levels().ids().size()))
        levelRec = ResLookup::Level(fmt::format("{}", static_cast<int64_t>(level)));
    SetText(_levelLb, fmt::format("LEVEL {}", static_cast<int64_t>(level)));
    // 30 experience out of 120 fills a quarter of the bar. A maximum of 0 gives a full bar instead
    // of a division by zero, and the level-up button then shows for 0 experience too.
    if (auto* sl = _levelSl.Get()) sl->SetValue(max > 0 ? static_cast<float>(exp / max) : 1.0f);
    SetActive(_levelUpBt, max <= exp);

    // These three are shown first and hidden again by the locks below, so a lock that is gone at
    // the new level needs no code of its own. The race button is left out because it also has to
    // wait for its timer.
    SetActive(_arenaBt, true);
    SetActive(_runnerBt, true);
    SetActive(_trainerBt, true);
    bool raceLocked = false;
    if (levelRec) {
        for (const std::string& lock : levelRec->_lockContents) {
            if (lock == "arena")
                SetActive(_arenaBt, false);
            else if (lock == "race") {
                SetActive(_racingBt, false);
                raceLocked = true;
            } else if (lock == "skin")
                SetActive(_runnerBt, false);
            else if (lock == "trainer")
                SetActive(_trainerBt, false);
        }
    }
    // Once set, the flag is not taken back here. It does not show the button itself; the next
    // ActivateRacingBt does.
    if (!raceLocked) _canRacingTime = true;
    RefreshAlarmUi(level, inven.Gem(), any);
}

// Updates the two shop markers, then decides on the ad offers. It reads the trainer button's state
// and the trainer marker, so it must run after the locks are applied and keep its own order.
void LobbyUi::RefreshAlarmUi(double level, [[maybe_unused]] double gem, bool any) {
    const InvenInfo& inven = GameMgrUtil::gameInfo().invenInfo();
    if (auto* alarm = _arenaAlarmSp.Get()) {
        const auto& ids = ResLookup::Arenas().ids();
        // Looks at arenas after the current one: index 2 starts at 3, and -1 starts at 0. The
        // clamp comes before the cast because a negative number would become a huge size_t and
        // skip the loop.
        for (size_t p = static_cast<size_t>(std::max(inven.CurrArenaIdx() + 1, 0)); p < ids.size();
             ++p) {
            const Res::Arena* next = ResLookup::Arena(ids[p]);
            const bool on =
                next && level >= next->_unlockLv && inven.Balance() >= next->_unlockCost;
            alarm->sceneObject().SetActive(on);
            // The marker holds the result of the last arena tested, so stopping at the first one
            // within reach keeps a later, dearer one from switching it off.
            if (on) break;
        }
    }
    const Res::Arena* used = ResLookup::Arena(inven.UsedArena());
    if (auto* alarm = _trainerAlarmSp.Get(); alarm && used) {
        for (const std::string& id : used->_trainers) {
            // Like the shop's button, the marker follows each trainer's own currency: it shows
            // exactly when the shop would sell a level.
            const bool on = inven.CanBuyTrainer(id);
            alarm->sceneObject().SetActive(on);
            if (on) break;
        }
    }
    const bool online = Online();
    const platform::ui::SpriteWidget* trainerAlarm = _trainerAlarmSp.Get();
    // The gem offer needs an unlocked trainer shop whose marker is off, that is, no trainer level
    // that can be bought now. A missing marker widget does not block it.
    if (!_procAdsGem && online && IsActive(_trainerBt) &&
        !(trainerAlarm && trainerAlarm->sceneObject().activeSelf()))
        SetActive(_adsGemBt, true);
    // The gold offer appears when no upgrade row returned true. Neither condition has an else
    // branch, because an offer already shown must stay.
    if (!_procAdsGold && online && !any) SetActive(_adsGoldBt, true);
    // An offer stays up while upgrades are bought, so a shown offer reads, at every refresh, the
    // amount its reward popup would pay.
    if (!_procAdsGem && IsActive(_adsGemBt))
        SetText(_adsGemLb, NumberFormatter::Format(AdsGemAmount()));
    if (!_procAdsGold && IsActive(_adsGoldBt))
        SetText(_adsGoldLb, NumberFormatter::Format(AdsGoldAmount()));
}

// Computed from the current state on each call. The label and the popup both use it, so they
// differ only if the state changes between the last refresh and the popup.
double LobbyUi::AdsGoldAmount() const {
    return GameMgrUtil::gameInfo().GetBalanceByAfk(kAdsGoldAfkSec);
}

double LobbyUi::AdsGemAmount() const {
    const Res::BaseStat* bs =
        ResLookup::BaseStatOf(GameMgrUtil::gameInfo().invenInfo().UsedArena());
    // A race price of 5 pays 10 gems; an arena without a base-stat record pays 0.
    return 2 * (bs ? bs->_racePrice : 0);
}

// ---- Floating earnings ----------------------------------------------------------------------

void LobbyUi::ActviateEarnedMoney(double amount) {
    SetActive(_earnedMoneyUi, true);
    if (auto* lb = _earnMoneyLb.Get()) {
        lb->SetText("+" + NumberFormatter::Format(amount));
        popup_widgets::RestartTweens(lb->sceneObject());
    }
    if (auto* fly = _earnedMoneySp.Get()) {
        // Picks out the scale tweens alone, since the position tween needs its target set before
        // it is restarted below.
        for (platform::ui::Tween* tw : platform::ui::Tween::On(fly->sceneObject()))
            if (dynamic_cast<platform::ui::ScaleTween*>(tw)) {
                tw->ResetToBeginning();
                tw->PlayForward();
            }
        fly->SetTo(LocalPos(_goldSp));
        fly->ResetToBeginning();
        fly->PlayForward();
    }
}

void LobbyUi::FinishEarnedMoneyTw() {
    SetActive(_earnedMoneyUi, false);
}

// ---- Buttons --------------------------------------------------------------------------------

void LobbyUi::OnClickLevelUpBt() {
    SoundMgr::PlayClickSound();
    platform::Ref<LobbyUi> self(this);
    // The callback may run after the lobby is gone, so it goes through a Ref and skips the refresh
    // in that case.
    GameMgrUtil::gameInfo().LevelUp(LocalPos(_goldSp), LocalPos(_gemSp), [self] {
        if (LobbyUi* lobby = self.Get()) lobby->Refresh();
    });
}

void LobbyUi::OnClickTabUi() {
    if (GameScene* scene = GameMgrUtil::scene()) scene->StartDash();
}

void LobbyUi::OnClickCharacterBt() {
    SoundMgr::PlayClickSound();
    ContentsUtil::ShowPopup(PopupType::CharacterInfoPopup, PopupBtType::kOk, nullptr, nullptr);
}

void LobbyUi::OnClickArenaBt() {
    SoundMgr::PlayClickSound();
    ContentsUtil::ShowPopup(PopupType::ArenaPopup, PopupBtType::kOk, nullptr,
                            [](BtResultType, const std::any&) {});
}

void LobbyUi::OnClickTrainerBt() {
    SoundMgr::PlayClickSound();
    ContentsUtil::ShowPopup(PopupType::TrainerPopup, PopupBtType::kOk, nullptr,
                            [](BtResultType, const std::any&) {});
}

void LobbyUi::OnClickOptionBt() {
    SoundMgr::PlayClickSound();
    ContentsUtil::ShowPopup(PopupType::OptionLobbyPopup, PopupBtType::kOk, nullptr, nullptr);
}

void LobbyUi::OnClickRankingBt() {
    SoundMgr::PlayClickSound();
    ContentsUtil::ShowPopup(PopupType::LeaderboardPopup, PopupBtType::kOk, nullptr, nullptr);
}

void LobbyUi::OnClickRacingBt() {
    SoundMgr::PlayClickSound();
    // Hidden before the fade starts, so a second tap cannot begin another scene change.
    SetActive(_racingBt, false);
    if (!_owner) return;
    _owner->StartFade(
        true, 1, 1, platform::Color{1, 1, 1, 1},
        [] {
            // Captures nothing from the lobby. The page type becomes Stage before the scene moves,
            // and OptionLobbyPopup reads that value to tell a race from the lobby.
            TimeMgr::UnplayGame();
            GameMgrUtil::gameInfo().SetGamePageType(GamePageType::Stage);
            if (GameMgr* mgr = GameMgr::Instance())
                mgr->MoveScene(std::string(ConstHelper::kGameScene), false);
        },
        nullptr);
}

void LobbyUi::OnClickAdsGoldBt() {
    OnClickAdsBt(true);
}

void LobbyUi::OnClickAdsGemBt() {
    OnClickAdsBt(false);
}

void LobbyUi::OnClickAdsBt(bool gold) {
    (gold ? _procAdsGold : _procAdsGem) = true;
    // The flag is raised before this, so a refresh during the video neither shows the offer again
    // nor rewrites its label.
    SetActive(gold ? _adsGoldBt : _adsGemBt, false);
    platform::Ref<LobbyUi> self(this);
    GameMgr::Instance()->adsCtrl().ShowVideo([self, gold](bool rewarded) {
        LobbyUi* lobby = self.Get();
        if (!lobby) return;
        // Without a reward the flag drops and a later refresh may offer again. With one it stays
        // up until the reward popup closes.
        if (!rewarded) {
            (gold ? lobby->_procAdsGold : lobby->_procAdsGem) = false;
            return;
        }
        // The separate names keep the gold and gem delays apart when both are pending.
        lobby->Invoke(gold ? "ShowAdsMoneyPopup" : "ShowAdsGemMoneyPopup", kAdsPopupDelaySec,
                      [self, gold] {
                          LobbyUi* l = self.Get();
                          if (!l) return;
                          if (gold)
                              l->ShowAdsMoneyPopup();
                          else
                              l->ShowAdsGemMoneyPopup();
                      });
    });
}

void LobbyUi::ShowAdsMoneyPopup() {
    ShowAdsRewardPopup(AdsGoldAmount(), MoneyType::Gold, _goldSp.Get(), &_procAdsGold);
}

void LobbyUi::ShowAdsGemMoneyPopup() {
    ShowAdsRewardPopup(AdsGemAmount(), MoneyType::Gem, _gemSp.Get(), &_procAdsGem);
}

// Opens the reward popup with an amount fixed at this moment. A missing target icon sends the
// flight to the origin.
void LobbyUi::ShowAdsRewardPopup(double amount, MoneyType type, SceneObject* target, bool* proc) {
    auto data = std::make_shared<AdsMoneyPopupData>(
        amount, type, target ? target->transform().localPosition() : platform::Vector3(0, 0, 0));
    platform::Ref<LobbyUi> self(this);
    // The pointer serves to tell the two offers apart. The callback keeps this bool instead,
    // because a pointer into the lobby could outlive it.
    const bool gold = proc == &_procAdsGold;
    // The popup only shows the amount; the lobby pays it, once, when it closes, whatever the
    // button (a scene change that forces it shut included).
    ContentsUtil::ShowPopup(PopupType::AdsMoneyPopup, PopupBtType::kOkCancel, data,
                            [self, data, gold](BtResultType, const std::any&) {
                                // Paid through the player state before the lobby is checked, so
                                // the reward arrives even if the lobby no longer exists.
                                GameMgrUtil::gameInfo().invenInfo().AddMoney(data->_type,
                                                                             data->_money);
                                if (LobbyUi* l = self.Get())
                                    (gold ? l->_procAdsGold : l->_procAdsGem) = false;
                            });
}

}  // namespace game
