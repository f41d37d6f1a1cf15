/*
 * Builds a new arena's trainer list from its record, then answers cost, level and benefit queries
 * over it. Lookups by trainer id go through FindTrainer's linear scan, and each caller picks its
 * own result for a missing id.
 */
#include "state/arena_data.h"

#include <cmath>
#include <utility>

#include "data/arena.h"
#include "state/res_lookup.h"

namespace game {

ArenaData::ArenaData(const std::string& id) : _arena(id) {
    // An id without a record leaves the trainer list empty; the base stats are still reset.
    if (const Res::Arena* arena = ResLookup::Arena(id)) {
        for (const std::string& trainerId : arena->_trainers)
            _trainers.push_back(TrainerData{trainerId, 0});
    }
    _baseStat.Reset();
}

double ArenaData::NextCost(StatType type) const {
    const double c = _baseStat.NextCost(type, _arena);
    double p = 0;
    // Percentages are added, not compounded: a cost of 200 with cost-downs of 10 and 15 gives 200
    // - 200 * 25 / 100 = 150.
    for (const TrainerData& t : _trainers) p += t.GetCostdown(type);
    return c - c * p / 100;
}

const TrainerData* ArenaData::FindTrainer(const std::string& id) const {
    for (const TrainerData& t : _trainers)
        if (t._id == id) return &t;
    return nullptr;
}

TrainerData* ArenaData::FindTrainer(const std::string& id) {
    // as_const selects the const overload; without it this function would call itself endlessly.
    // Casting const away is valid because this object is non-const here.
    return const_cast<TrainerData*>(std::as_const(*this).FindTrainer(id));
}

double ArenaData::GetTrainerLv(const std::string& id) const {
    const TrainerData* t = FindTrainer(id);
    return t ? t->_level : 0;
}

double ArenaData::NextTrainerCost(const std::string& id) const {
    const TrainerData* t = FindTrainer(id);
    return t ? t->NextCost() : HUGE_VAL;
}

double ArenaData::GetTrainerBenefit(const std::string& id, StatType type) const {
    const TrainerData* t = FindTrainer(id);
    return t ? t->GetBenefit(type) : 0;
}

void ArenaData::AddTrainerLevel(const std::string& id, double amount) {
    if (TrainerData* t = FindTrainer(id)) t->AddLevel(amount);
}

double ArenaData::GetTrainerExp(const std::string& id) const {
    const TrainerData* t = FindTrainer(id);
    return t ? t->GetExpAmount() : 0;
}

int32_t ArenaData::GetTrainerCount() const {
    int32_t n = 0;
    // Unhired trainers stay in the list at level 0, so its size is not the number hired.
    for (const TrainerData& t : _trainers)
        if (t._level > 0) ++n;
    return n;
}

}  // namespace game
