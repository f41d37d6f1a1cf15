#pragma once
// A race against computer racers. Prize for place p (0 = first):
// racePrice * R * (1 - rankDecFactor * p), R uniform in [minReward, maxReward].

#include <string>
#include <vector>

#include "data/data.h"

namespace game::Res {

class Race final : public Data {
  public:
    void Load(const platform::JsonValue& obj) override;

    double _distanceSec = 0;  // race length in seconds of the player's undashed speed
    double _minReward = 0;
    double _maxReward = 0;
    double _rankDecFactor = 0;  // share of the first prize lost per place
    std::string _themePath;
    std::string _unlockArena;
    std::vector<std::string> _racers;  // racer ids, lane order
};

}  // namespace game::Res
