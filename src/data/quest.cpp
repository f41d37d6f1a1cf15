/*
 * Fills a quest record from its JSON object and turns the condition text into a ConditionType.
 */
#include "data/quest.h"

#include "data/extension_methos.h"
#include "data/table_read.h"

namespace game::Res {

ConditionType Quest::ConvertCType(const std::string& type) {
    if (type == "playTime") return ConditionType::PlayTime;
    if (type == "adsCount") return ConditionType::AdsCount;
    if (type == "totalScore") return ConditionType::TotalScore;
    if (type == "level") return ConditionType::Level;
    // Matching is case-sensitive and a miss raises no error here: "Level" ends up as None, just as
    // a misspelt name does.
    return ConditionType::None;
}

void Quest::Load(const platform::JsonValue& obj) {
    Data::Load(obj);
    _conditionType = ConvertCType(TableRead::Text(obj, "conditionType"));
    _conditionValue = ExtensionMethos::GetJsonLong(obj, "conditionValue");
    _rewardType = TableRead::Text(obj, "rewardType");
    _rewardId = TableRead::Text(obj, "rewardId");
}

}  // namespace game::Res
