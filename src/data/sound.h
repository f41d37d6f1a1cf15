#pragma once
// A sound the game plays by id ("click", "bgm_1", ...).

#include <string>

#include "core/game_types.h"
#include "data/data.h"

namespace game::Res {

class Sound final : public Data {
  public:
    void Load(const platform::JsonValue& obj) override;

    bool _loop = false;                 // strict
    std::string _path;                  // strict: the clip's resource path
    SoundType _type = SoundType::None;  // strict text, converted
    float _volume = 0;                  // strict double
    float _delay = 0;                   // seconds before a queued sound starts; lenient

    // "bgm", "effect", "ui", compared exactly; anything else is None.
    static SoundType ConvertSoundType(const std::string& typeStr);
};

}  // namespace game::Res
