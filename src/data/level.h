#pragma once
// One player level; the record id is the level number in decimal ("1", "2", ...).

#include <string>
#include <vector>

#include "data/data.h"

namespace game::Res {

class Level final : public Data {
  public:
    void Load(const platform::JsonValue& obj) override;

    double _minExp = 0;
    double _maxExp = 0;  // experience needed to leave this level
    // Lobby contents still locked at this level: "arena", "race", "skin", "trainer".
    std::vector<std::string> _lockContents;
    bool _unlockRace = false;  // reaching this level opens racing (strict)
};

}  // namespace game::Res
