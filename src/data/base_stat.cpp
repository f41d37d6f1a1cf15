#include "data/base_stat.h"

#include "data/extension_methos.h"
#include "data/table_read.h"

namespace game::Res {

void BaseStat::Load(const platform::JsonValue& obj) {
    Data::Load(obj);
    _baseBenefits = TableRead::DoubleList(obj, "baseBenefits");
    _benefitFactors = TableRead::DoubleList(obj, "benefitFactors");
    _benefitMultipliers = TableRead::DoubleList(obj, "benefitMultipliers");
    _baseCosts = TableRead::DoubleList(obj, "baseCost");
    _costMultipliers = TableRead::DoubleList(obj, "costMultiplier");
    _exp = ExtensionMethos::GetJsonDoubleAbs(obj, "exp");
    _racePrice = ExtensionMethos::GetJsonDoubleAbs(obj, "racePrice");
}

}  // namespace game::Res
