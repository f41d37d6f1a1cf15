#pragma once
// An effect-and-sound pairing; loadable, read by no feature yet.

#include <string>

#include "data/data.h"

namespace game::Res {

class Fx final : public Data {
  public:
    void Load(const platform::JsonValue& obj) override;

    std::string _effect;  // strict
    std::string _sound;   // strict
};

}  // namespace game::Res
