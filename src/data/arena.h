#pragma once
// A stage of progression. The file order of the arena table is the unlock order.

#include <string>
#include <vector>

#include "data/data.h"

namespace game::Res {

class Arena final : public Data {
  public:
    void Load(const platform::JsonValue& obj) override;

    double _unlockLv = 0;     // player level needed to buy it
    double _unlockCost = 0;   // gold; with _unlockLv also 0 or less the arena is owned from start
    std::string _unlockRace;  // id of the race raced from here
    std::string _name;        // caption id of the arena's name
    std::string _iconName;
    std::string _baseStat;               // id of the base-stat curves used here
    std::vector<std::string> _tracks;    // track ids by rising minLv
    std::vector<std::string> _trainers;  // trainer ids in shop order
};

}  // namespace game::Res
