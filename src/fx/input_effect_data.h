#pragma once
// One input of an effect's Init: which part (`_index`) and a value for it.

namespace game {

struct InputEffectData {
    InputEffectData(int index, int value) : _index(index), _value(value) {}
    int _index;
    int _value;
};

}  // namespace game
