/*
 * Ties the separate state owners together where one action touches several of them. Going away
 * stores a time and saves; coming back turns the elapsed seconds into a gold amount and announces
 * it with an event. Distance gold, level-up rewards and character sales combine table values with
 * the inventory and pay through InvenInfo::AddMoney. FirstSetting has to finish before SaveData
 * writes anything.
 */
#include "state/game_info.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/contents_util.h"
#include "core/event_params.h"
#include "core/game_mgr.h"
#include "core/game_mgr_util.h"
#include "data/arena.h"
#include "data/base_stat.h"
#include "data/character.h"
#include "data/race.h"
#include "data/setting_loader.h"
#include "platform/app/random.h"
#include "sim/game_scene.h"
#include "state/res_lookup.h"
#include "state/save_mgr.h"
#include "state/state_events.h"
#include "ui/popup_data.h"

namespace game {

void GameInfo::FirstSetting() {
    // Cleared first, so a repeated set-up that throws halfway also leaves saving switched off.
    _isSetUp = false;
    SaveMgr::MoveLegacyDamagedKeys();
    _accountInfo.FirstSetting(this);
    _battleInfo.FirstSetting(this);
    _invenInfo.FirstSetting(this);
    _storeInfo.FirstSetting(this);
    _etcInfo.FirstSetting(this);
    _questInfo.FirstSetting(this);
    _isSetUp = true;
}

void GameInfo::OnApplicationFocus(bool focus) {
    if (_loadedData || !focus) return;
    // Set before the work starts, so a further focus event cannot reload over newer progress.
    _loadedData = true;
    LoadData();
    // Needs the reload above: the away time it measures from is part of the account data.
    ExitAfk();
    _accountInfo.ShowGuide();
}

void GameInfo::OnApplicationPause(bool pause) {
    if (!pause) return;
    // Recorded before the save, so the time away still counts if the process is killed in the
    // background.
    EnterAfk();
    SaveData();
}

void GameInfo::SaveData() {
    if (!_isSetUp) return;
    _accountInfo.SaveDataToLocal();
    _invenInfo.SaveDataToLocal();
    _storeInfo.SaveDataToLocal();
    _etcInfo.SaveDataToLocal();
    _questInfo.SaveDataToLocal();
}

void GameInfo::LoadData() {
    _accountInfo.LoadDataFromLocal();
    _invenInfo.LoadDataFromLocal();
    _storeInfo.LoadDataFromLocal();
    _etcInfo.LoadDataFromLocal();
    _questInfo.LoadDataFromLocal();
}

void GameInfo::EnterStage(GamePageType pageType) {
    if (pageType != GamePageType::Invalid) _gamePageType = pageType;
}

double GameInfo::ExitAfk() {
    const double seconds = _accountInfo.ExitAfk();
    // Also stops the negative result of a clock set back and the 0 of a missing record. No gold is
    // added in this method; the event carries the amount.
    if (seconds < kMinAfkSec) return seconds;
    // The time away goes along, so the welcome-back popup can say what the amount is for.
    PushStateEvent(GameEventType::ShowAfkPopup,
                   event_params::Afk(GetBalanceByAfk(seconds), seconds));
    return seconds;
}

double GameInfo::GetBalanceByAfk(double afkSeconds) const {
    // Time beyond the cap earns nothing: 30000 s away counts as 21600 s, so a _moneyConst of 0.5
    // and a total benefit of 2 give 21600 gold.
    return std::min(afkSeconds, kMaxAfkSec) * ResLookup::Settings()._moneyConst *
           _invenInfo.GetAllMoney();
}

void GameInfo::AddBalanceByDist(double distance) {
    double b = GetBenefit(true, StatType::MPD);
    const Res::Character* c = ResLookup::Character(_storeInfo.UsedCharacter());
    if (c && c->_mpdPercent > 0) b = b + b * c->_mpdPercent / 100;
    // A benefit of 10 with a character bonus of 20 % gives b = 12; with _moneyConst 0.5 and
    // distance 7.9 the pay is 12 * (0.5 * 7) = 42. The fraction is dropped on each call, so a
    // distance below 1 pays no gold yet still reaches AddExp.
    const double gold = b * (ResLookup::Settings()._moneyConst * std::trunc(distance));
    _invenInfo.AddMoney(MoneyType::Gold, gold);
    _distanceGoldPaid += gold;
    PushStateEvent(GameEventType::UpdateEarnedMoneyUi, gold);
    _invenInfo.AddExp();
}

void GameInfo::UpdateStat(StatType type) {
    if (GameScene* scene = GameMgrUtil::scene(); scene && type == StatType::V) scene->SetSpeed();
    _battleInfo.UpdateStat(type);
}

GameInfo::LvUpReward GameInfo::GetLvUpReward() const {
    LvUpReward reward;
    const Res::Arena* arena = ResLookup::Arena(_invenInfo.CurrArena());
    const Res::BaseStat* bs = ResLookup::BaseStatOf(_invenInfo.CurrArena());
    const Res::Race* race = arena ? ResLookup::Race(arena->_unlockRace) : nullptr;
    // Without a stat record or race for the current arena the gem part stays 0, and the gold part
    // is still given.
    if (bs && race) {
        const float r = platform::Random::Range(static_cast<float>(race->_minReward),
                                                static_cast<float>(race->_maxReward));
        reward.gem = bs->_racePrice * r;
    }
    reward.gold = GetBalanceByAfk(kLvUpAfkSec);
    return reward;
}

void GameInfo::LevelUp(const platform::Vector3& goldPos, const platform::Vector3& gemPos,
                       VoidCallback cb) {
    // The reward popup shows the reward with its flying coins and pays it when it closes. No
    // reward popup (its template missing) means no payment and no level rise: the level stays
    // to be taken again.
    const LvUpReward reward = GetLvUpReward();
    // The reward holds a random draw, so it is made once and captured by value: the amounts shown
    // are then the amounts paid.
    ContentsUtil::ShowPopup(
        PopupType::LvUpMoneyPopup, PopupBtType::kOk,
        std::make_shared<LvUpPopupData>(reward.gold, reward.gem, goldPos, gemPos),
        [this, reward, cb = std::move(cb)](BtResultType, const std::any& subResult) {
            OnLvUpPopupClosed(reward, subResult, cb);
        });
}

void GameInfo::OnLvUpPopupClosed(const LvUpReward& reward, const std::any& subResult,
                                 const VoidCallback& cb) {
    // The pointer form of any_cast gives null for an empty or non-boolean result instead of
    // throwing, which leads to factor 1.
    const bool* doubled = std::any_cast<bool>(&subResult);
    const double factor = doubled && *doubled ? 2 : 1;
    _invenInfo.AddMoney(MoneyType::Gold, reward.gold * factor);
    _invenInfo.AddMoney(MoneyType::Gem, reward.gem * factor);
    _invenInfo.LevelUp();
    // Runs last, so the caller's action sees the paid wallets and the level after the rise.
    if (cb) cb();
}

bool GameInfo::BuyCharacter(int32_t resIdx, const Res::Character& resData) {
    // A price equal to the gems held is accepted and leaves 0.
    if (resData._cost > _invenInfo.Gem()) return false;
    _invenInfo.AddMoney(MoneyType::Gem, -resData._cost);
    return _storeInfo.AddCharacter(resIdx);
}

}  // namespace game
