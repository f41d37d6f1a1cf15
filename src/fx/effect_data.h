#pragma once
// Base of the data an effect is set up with.

namespace game {

class EffectData {
  public:
    virtual ~EffectData() = 0;
};

inline EffectData::~EffectData() = default;

}  // namespace game
