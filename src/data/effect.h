#pragma once
// An effect record; loadable, read by no feature yet.

#include <string>

#include "data/data.h"

namespace game::Res {

class Effect final : public Data {
  public:
    void Load(const platform::JsonValue& obj) override;

    std::string _pfPath;  // strict
    std::string _name;    // strict
};

}  // namespace game::Res
