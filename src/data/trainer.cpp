/*
 * Turns one JSON object into a trainer record. Stat names become StatType values through two
 * separate spellings, one for the benefit keys and one for the cost-down list, and the buy type
 * goes through ConvertBuyType. The lists are appended to and not cleared first, so Load expects a
 * freshly made record.
 */
#include "data/trainer.h"

#include <optional>

#include "data/extension_methos.h"
#include "data/table_read.h"

namespace game::Res {
namespace {

// An unknown name gives an empty result, which Load skips without an error.
std::optional<StatType> CostdownStat(const std::string& item) {
    // "tapv" with a lower-case v here, unlike the benefit key "tapV".
    if (item == "mpd") return StatType::MPD;
    if (item == "tapv") return StatType::TAPV;
    if (item == "v") return StatType::V;
    if (item == "hp") return StatType::HP;
    return std::nullopt;
}

}  // namespace

MoneyType Trainer::ConvertBuyType(const std::string& text) {
    if (text == "gem") return MoneyType::Gem;
    return MoneyType::Gold;
}

void Trainer::Load(const platform::JsonValue& obj) {
    Data::Load(obj);
    constexpr struct {
        const char* key;
        StatType type;
    } kBenefitKeys[] = {{"mpd", StatType::MPD},
                        {"tapV", StatType::TAPV},
                        {"v", StatType::V},
                        {"hp", StatType::HP},
                        {"rp", StatType::RP}};
    for (const auto& [key, type] : kBenefitKeys) {
        const double value = ExtensionMethos::GetJsonDoubleAbs(obj, key);
        // A stat at 0 adds to neither list, which keeps both at the same length: mpd 5 and hp 2
        // alone give two entries each.
        if (value > 0) {
            _benefitTypes.push_back(type);
            _benefits.push_back(value);
        }
    }
    _benefitMultiplier = ExtensionMethos::GetJsonDoubleAbs(obj, "benefitMultiplier");
    _exp = ExtensionMethos::GetJsonDoubleAbs(obj, "exp");
    _category = ExtensionMethos::GetJsonInt(obj, "category");
    _maxLv = ExtensionMethos::GetJsonInt(obj, "maxLv");
    for (const auto& item : TableRead::StringList(obj, "costdownTypes"))
        if (auto type = CostdownStat(item)) _costdownTypes.push_back(*type);
    // Kept as read, with nothing dropped for a skipped name: after "mpd", "x", "hp" the second
    // number goes with hp.
    _costdowns = TableRead::DoubleList(obj, "costdowns");
    _buyType = ConvertBuyType(TableRead::Text(obj, "buyType"));
    _buyCost = ExtensionMethos::GetJsonDoubleAbs(obj, "buyCost");
    _cost = ExtensionMethos::GetJsonDoubleAbs(obj, "cost");
    _costMultiplier = ExtensionMethos::GetJsonDoubleAbs(obj, "costMultiplier");
    _name = TableRead::Text(obj, "name");
    _iconName = TableRead::Text(obj, "iconName");
    _pfPath = TableRead::Text(obj, "pfPath");
}

}  // namespace game::Res
