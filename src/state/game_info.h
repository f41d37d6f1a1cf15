#pragma once
// The root of the player's state: owns the six state owners, sets them up in a fixed order,
// saves and loads them together, turns the time away into away earnings, pays the distance gold
// of the lobby run, runs the level-up reward and sells characters. The game manager makes one
// and keeps it for the process; everything else reaches it through GameMgrUtil::gameInfo().
//
// Saving needs a finished set-up: a GameInfo that never got through FirstSetting (a broken
// table, a duplicate manager) writes nothing, so it cannot replace a good save with defaults.

#include <any>
#include <cstdint>

#include "core/game_types.h"
#include "platform/scene/math_types.h"
#include "state/account_info.h"
#include "state/battle_info.h"
#include "state/etc_info.h"
#include "state/inven_info.h"
#include "state/quest_info.h"
#include "state/store_info.h"

namespace game {

namespace Res {
class Character;
}

class GameInfo {
  public:
    // Away earnings are paid from this many seconds away, and count at most the cap.
    static constexpr double kMinAfkSec = 180;
    static constexpr double kMaxAfkSec = 21600;
    // The level-up gold equals this many seconds of away earnings.
    static constexpr double kLvUpAfkSec = 600;

    GameInfo() = default;
    GameInfo(const GameInfo&) = delete;
    GameInfo& operator=(const GameInfo&) = delete;

    AccountInfo& accountInfo() { return _accountInfo; }
    BattleInfo& battleInfo() { return _battleInfo; }
    InvenInfo& invenInfo() { return _invenInfo; }
    StoreInfo& storeInfo() { return _storeInfo; }
    EtcInfo& etcInfo() { return _etcInfo; }
    QuestInfo& questInfo() { return _questInfo; }
    const AccountInfo& accountInfo() const { return _accountInfo; }
    const InvenInfo& invenInfo() const { return _invenInfo; }
    const StoreInfo& storeInfo() const { return _storeInfo; }
    const EtcInfo& etcInfo() const { return _etcInfo; }
    const QuestInfo& questInfo() const { return _questInfo; }
    GamePageType gamePageType() const { return _gamePageType; }
    // True once FirstSetting has finished (saving is allowed from then on).
    bool isSetUp() const { return _isSetUp; }
    bool loadedData() const { return _loadedData; }

    // Loads every owner, in the fixed order. A table that cannot be loaded ends it early (the
    // TableLoadError goes to the caller) and leaves the state unsaveable.
    void FirstSetting();
    void Update() { _accountInfo.Update(); }
    // The first focus with the game UI up: reload, pay away earnings, the tap guide. Once per
    // process.
    void OnApplicationFocus(bool focus);
    // Going away: records the away time, then saves.
    void OnApplicationPause(bool pause);
    void SaveData();
    void LoadData();

    void SetGamePageType(GamePageType type) { _gamePageType = type; }
    void EnterStage(GamePageType pageType);
    void Play() { _battleInfo.Play(); }

    void EnterAfk() { _accountInfo.EnterAfk(); }
    // Pays the time since the recorded away time (ShowAfkPopup with "amount") when it is at
    // least kMinAfkSec; returns the seconds away (0 when none was recorded).
    double ExitAfk();
    // min(t, cap) × moneyConst × the money-per-distance benefit of all arenas.
    double GetBalanceByAfk(double afkSeconds) const;
    // Distance gold of the lobby run; `distance` counts in whole units.
    void AddBalanceByDist(double distance);
    // All the distance gold paid since the process started (not saved): what the run itself
    // earns, apart from rewards, for the balance tool's measure of income.
    double distanceGoldPaid() const { return _distanceGoldPaid; }

    void UpdateStat(StatType type);
    double GetBenefit(bool usedArena, StatType type) const {
        return _invenInfo.GetBenefit(usedArena, type);
    }

    struct LvUpReward {
        double gold = 0;
        double gem = 0;
    };
    // Gems: racePrice of the current arena × R (R uniform in the race's reward range, both
    // ends included); gold: kLvUpAfkSec of away earnings.
    LvUpReward GetLvUpReward() const;
    // The level-up reward flow: the reward popup pays through OnLvUpPopupClosed.
    void LevelUp(const platform::Vector3& goldPos, const platform::Vector3& gemPos,
                 VoidCallback cb);
    // `subResult` true: the player doubled it with an advert. A popup closed without a boolean
    // (forced shut on a scene change) still pays the plain reward: the level was earned.
    void OnLvUpPopupClosed(const LvUpReward& reward, const std::any& subResult,
                           const VoidCallback& cb);

    // Gems only. False when it cannot be paid, or when it was owned already (the gems are
    // spent all the same; the collection only offers characters not owned).
    bool BuyCharacter(int32_t resIdx, const Res::Character& resData);

  private:
    AccountInfo _accountInfo;
    BattleInfo _battleInfo;
    InvenInfo _invenInfo;
    StoreInfo _storeInfo;
    EtcInfo _etcInfo;
    QuestInfo _questInfo;
    GamePageType _gamePageType = GamePageType::Stage;
    bool _loadedData = false;
    bool _isSetUp = false;
    double _distanceGoldPaid = 0;
};

}  // namespace game
