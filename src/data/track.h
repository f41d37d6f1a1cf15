#pragma once
// A track theme used from a player level on.

#include <cstdint>
#include <string>

#include "data/data.h"

namespace game::Res {

class Track final : public Data {
  public:
    void Load(const platform::JsonValue& obj) override;

    int32_t _minLv = 0;
    std::string _themePath;
};

}  // namespace game::Res
