#pragma once
// The global balance constants and build switches ("setting" table: one object, no records).
// Strict keys must all be present with their exact kinds (doubles written with a point); the
// first fault fails the whole table. Lenient keys default to 0 or the empty text.

#include <cstdint>
#include <string>

#include "data/res_loader.h"

namespace game {

class SettingLoader final : public ResLoader {
  public:
    static constexpr const char* kTableName = "setting";

    SettingLoader() { LoadAllData(); }
    void LoadAllData() override;

    double _initBalance = 0;  // a new player's gold
    double _initSpeed = 0;
    double _maxSpeed = 0;             // cap of the visible speed and of race speeds
    double _moneyConst = 0;           // gold per unit of MPD benefit per distance unit / second
    double _moneyDistance = 0;        // base payout distance of the lobby run
    double _moneyDistanceFactor = 0;  // payout distance added per unit of speed
    double _commonVelocityConst = 0;  // stamina drain per second per unit of velocity
    double _commonRpConst = 0;        // stamina regained per second per unit of recovery
    double _commonWeightConst = 0;
    double _commonExpConst = 0;  // experience multiplier per payout
    double _tapDashDurationSec = 0;
    int32_t _raceWaitSec = 0;     // lenient
    int32_t _raceStartCount = 0;  // lenient
    double _raceDashDurationSec = 0;
    double _raceGoldConst = 0;  // lenient
    double _raceGemConst = 0;   // lenient
    int32_t _adsCount = 0;      // lenient
    bool _forcedEng = false;
    bool _testMode = false;
    bool _protoType = false;
    std::string _testAosBanner;  // lenient texts from here on
    std::string _testIosBanner;
    std::string _testAosInterstitial;
    std::string _testIosInterstitial;
    std::string _testAosVideo;
    std::string _testIosVideo;

    // Number of keys the table defines (the table check reports it).
    static constexpr int kKeyCount = 26;
};

}  // namespace game
