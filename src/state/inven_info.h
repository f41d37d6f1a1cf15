#pragma once
// The wallet and progression: gold (balance), gems, experience, level, the owned arenas and the
// one in use; saved under `inventory`. Every economy question and every purchase of base-stat
// upgrades, trainers and arenas goes through here.
//
// The used arena is the one the player selected (_useArenaIdx): the run, the shops and most
// costs apply to it. The current arena is the last one acquired: races, the level-up reward and
// the race unlock refer to it.

#include <cstdint>
#include <optional>
#include <string>

#include "core/game_types.h"
#include "state/inven_data.h"
#include "state/save_mgr.h"
#include "state/saved_owner.h"

namespace game {

class GameInfo;

class InvenInfo : public SavedOwner<InvenInfo, InvenData> {
  public:
    static constexpr std::string_view kSaveKey = SaveMgr::kInventory;

    double Balance() const { return _data._currBalance; }
    double Gem() const { return _data._gem; }
    double Level() const { return _data._level; }
    double Exp() const { return _data._exp; }
    const InvenData& data() const { return _data; }

    // Gold for MoneyType::Gold, gems for anything else; negative amounts pay. Pushes UpdateUi.
    void AddMoney(MoneyType type, double amount);
    double GetMaxExp() const;
    // The experience of one distance payout, stopping at the level's maximum.
    void AddExp();
    // The next level, when the experience is full.
    void LevelUp();
    // The theme that levelling from `oldLevel` to `newLevel` switches the used arena's run to:
    // that of the first track whose minLv is above the old level and at most the new one.
    // Empty when none (or when that track has no theme).
    std::string ThemeForLevelUp(int64_t oldLevel, int64_t newLevel) const;

    // usedArena: the used arena, else the current one.
    double GetBenefit(bool usedArena, StatType type) const;
    double GetBaseBenefit(bool usedArena, StatType type, bool isUi) const;
    double GetBaseStat(StatType type) const;
    double NextCost(StatType type) const;
    double GetTrainerLv(const std::string& id) const;
    double NextTrainerCost(const std::string& id) const;
    // Whether BuyTrainer(id) would go through now: the trainer is below its maximum level and
    // the wallet of its own price currency (gold or gems) holds the next cost.
    bool CanBuyTrainer(const std::string& id) const;
    double GetTrainerExp(const std::string& id) const;
    double GetTrainerBenefit(const std::string& arenaId, const std::string& id,
                             StatType type) const;
    int32_t GetTrainerCount() const;
    // The money-per-distance benefit summed over all owned arenas (no character bonus).
    double GetAllMoney() const;

    bool HasArena(const std::string& id) const { return _data.GetArena(id) != nullptr; }
    const std::string& UsedArena() const { return _data.arenaData()._arena; }
    bool UsedArena(const std::string& id) const { return UsedArena() == id; }
    const std::string& CurrArena() const { return _data.CurrArenaData()._arena; }
    int32_t CurrArenaIdx() const { return static_cast<int32_t>(_data._arenas.size()) - 1; }
    // Selects an owned arena and reloads the game scene (which saves on the way).
    void UseArena(const std::string& id);

    // A purchase the wallet cannot pay is ignored.
    void BuyBaseStat(StatType type);
    void BuyTrainer(const std::string& id);
    void BuyArena(const std::string& id);

    void FirstSetting(GameInfo* owner);
    void LoadDataFromLocal();
    // A new inventory (no save).
    void Reset();

    // A trainer above its table maximum (when the table gives one) cannot have been bought.
    static bool CheckWithTables(const InvenData& data, std::string& why);

    InvenData& SavedData() { return _data; }
    const InvenData& SavedData() const { return _data; }

  private:
    double Wallet(MoneyType type) const {
        return type == MoneyType::Gem ? _data._gem : _data._currBalance;
    }
    const ArenaData& ArenaFor(bool usedArena) const {
        return usedArena ? _data.arenaData() : _data.CurrArenaData();
    }

    InvenData _data;
    GameInfo* _owner = nullptr;
};

}  // namespace game
