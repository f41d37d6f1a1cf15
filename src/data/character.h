#pragma once
// A playable runner character. Saves store characters by _resIdx, so "index" values are unique
// and never change between versions of the table.

#include <string>

#include "data/data.h"
#include "platform/scene/math_types.h"

namespace game::Res {

class Character final : public Data {
  public:
    void Load(const platform::JsonValue& obj) override;

    double _cost = 0;        // gems; 0 or less is owned from the start
    double _mpdPercent = 0;  // bonus on distance gold, in percent
    std::string _costType;
    std::string _pfPath;
    std::string _name;  // shown as written
    std::string _iconName;
    platform::Color _color;   // motion trail, first colour (white when absent)
    platform::Color _color2;  // motion trail, second colour
};

}  // namespace game::Res
