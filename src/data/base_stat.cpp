#include "data/base_stat.h"

#include <string>
#include <utility>
#include <vector>

#include "core/game_types.h"
#include "data/extension_methos.h"
#include "data/table_load_error.h"
#include "data/table_read.h"

namespace game::Res {

void BaseStat::Load(const platform::JsonValue& obj) {
    Data::Load(obj);
    _baseBenefits = TableRead::DoubleList(obj, "baseBenefits");
    _benefitFactors = TableRead::DoubleList(obj, "benefitFactors");
    _benefitMultipliers = TableRead::DoubleList(obj, "benefitMultipliers");
    _baseCosts = TableRead::DoubleList(obj, "baseCost");
    _costMultipliers = TableRead::DoubleList(obj, "costMultiplier");
    // Every formula indexes these lists by stat: a short one would read a missing entry (and an
    // upgrade priced from it would be free), so it is a load failure.
    const std::pair<const char*, const std::vector<double>*> lists[] = {
        {"baseBenefits", &_baseBenefits},
        {"benefitFactors", &_benefitFactors},
        {"benefitMultipliers", &_benefitMultipliers},
        {"baseCost", &_baseCosts},
        {"costMultiplier", &_costMultipliers}};
    for (const auto& [key, list] : lists)
        if (list->size() < static_cast<std::size_t>(kStatCount))
            TableLoadError::Throw(key, "has " + std::to_string(list->size()) +
                                           " entries, one per stat (" + std::to_string(kStatCount) +
                                           ") expected");
    _exp = ExtensionMethos::GetJsonDoubleAbs(obj, "exp");
    _racePrice = ExtensionMethos::GetJsonDoubleAbs(obj, "racePrice");
}

}  // namespace game::Res
