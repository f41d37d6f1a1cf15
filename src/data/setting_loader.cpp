/*
 * Reads the settings table into the loader's own fields. Unlike the keyed loaders it builds no
 * records: the table is a single object whose members are the values, each fetched by name.
 */
#include "data/setting_loader.h"

#include "data/extension_methos.h"
#include "data/table_load_error.h"
#include "data/table_read.h"

namespace game {

void SettingLoader::LoadAllData() {
    using E = ExtensionMethos;
    using R = TableRead;
    // Stays outside the try because GetResDict already puts the table name on its own errors.
    const platform::JsonValue t = GetResDict(kTableName);
    try {
        // GetResDict checks only the root of the file, so the member it returns can still be an
        // array or a number.
        if (!t.is_object()) TableLoadError::Throw("", "the table is not a JSON object");
        // Fields are assigned one by one straight from the table, so when a read throws, the
        // fields after it are left untouched.
        _initBalance = R::Double(t, "initBalance");
        _initSpeed = R::Double(t, "initSpeed");
        _maxSpeed = R::Double(t, "maxSpeed");
        _moneyConst = R::Double(t, "moneyConst");
        _moneyDistance = R::Double(t, "moneyDistance");
        _moneyDistanceFactor = R::Double(t, "moneyDistanceFactor");
        _commonVelocityConst = R::Double(t, "commonVelocityConst");
        _commonRpConst = R::Double(t, "commonRpConst");
        _commonWeightConst = R::Double(t, "commonWeightConst");
        _commonExpConst = R::Double(t, "commonExpConst");
        _tapDashDurationSec = R::Double(t, "tapDashDurationSec");
        _raceWaitSec = E::GetJsonInt(t, "raceWaitSec");
        _raceStartCount = E::GetJsonInt(t, "raceStartCount");
        _raceDashDurationSec = R::Double(t, "raceDashDurationSec");
        _raceGoldConst = E::GetJsonDoubleAbs(t, "raceGoldConst");
        _raceGemConst = E::GetJsonDoubleAbs(t, "raceGemConst");
        _adsCount = E::GetJsonInt(t, "adsCount");
        _forcedEng = R::Bool(t, "forcedEng");
        _testMode = R::Bool(t, "testMode");
        _protoType = R::Bool(t, "protoType");
        _testAosBanner = R::Text(t, "testAosBanner");
        _testIosBanner = R::Text(t, "testIosBanner");
        _testAosInterstitial = R::Text(t, "testAosInterstitial");
        _testIosInterstitial = R::Text(t, "testIosInterstitial");
        _testAosVideo = R::Text(t, "testAosVideo");
        _testIosVideo = R::Text(t, "testIosVideo");
    } catch (TableLoadError& e) {
        // The readers are given only the object and a member name, so the table name is added here
        // before the error goes on.
        e.SetTable(kTableName);
        throw;
    }
}

}  // namespace game
