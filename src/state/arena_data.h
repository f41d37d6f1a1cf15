#pragma once
// One owned arena: its base stats and its trainers (saved with the inventory).

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/serial/member.h"
#include "state/stat_data.h"
#include "state/trainer_data.h"

namespace game {

struct ArenaData {
    std::string _arena;  // id of the Arena record
    StatData _baseStat;
    std::vector<TrainerData> _trainers;  // one per trainer id of the arena, in table order

    // The reader builds an empty one and fills it in.
    ArenaData() = default;
    // Member by member, as the fields are declared.
    ArenaData(std::string arena, StatData baseStat, std::vector<TrainerData> trainers)
        : _arena(std::move(arena)),
          _baseStat(std::move(baseStat)),
          _trainers(std::move(trainers)) {}
    // A newly acquired arena: all base stats at 1, every trainer of its record at level 0.
    explicit ArenaData(const std::string& id);

    double GetBaseLevel(StatType type) const { return _baseStat.GetLevel(type); }
    void AddBaseLevel(StatType type, double amount) { _baseStat.AddLevel(type, amount); }
    double GetBaseBenefit(StatType type, bool isUi) const {
        return _baseStat.GetBenefit(type, _arena, isUi);
    }
    double GetBaseExp() const { return _baseStat.GetExp(_arena); }
    // The base-stat cost less the cost-downs of all trainers (unbounded: 100 % makes it free).
    double NextCost(StatType type) const;

    // Trainer queries act on the first entry with that id. For an id the arena does not have:
    // level 0, infinite cost, no benefit, no experience, and AddTrainerLevel does nothing.
    double GetTrainerLv(const std::string& id) const;
    double NextTrainerCost(const std::string& id) const;
    double GetTrainerBenefit(const std::string& id, StatType type) const;
    void AddTrainerLevel(const std::string& id, double amount);
    double GetTrainerExp(const std::string& id) const;
    // Trainers hired (level above 0).
    int32_t GetTrainerCount() const;

    const TrainerData* FindTrainer(const std::string& id) const;
    TrainerData* FindTrainer(const std::string& id);

    static constexpr std::string_view kSerialName = "ArenaData";
    static constexpr auto SerialMembers() {
        using platform::serial::Field;
        return std::tuple{Field("_arena", &ArenaData::_arena),
                          Field("_baseStat", &ArenaData::_baseStat),
                          Field("_trainers", &ArenaData::_trainers)};
    }
    friend bool operator==(const ArenaData&, const ArenaData&) = default;
};

}  // namespace game
