/*
 * Fills a sound record from one JSON object. The strict reads throw when a key is missing or has
 * another kind, which ends the load part way; only the delay goes through a lenient helper.
 */
#include "data/sound.h"

#include "data/extension_methos.h"
#include "data/table_read.h"

namespace game::Res {

SoundType Sound::ConvertSoundType(const std::string& typeStr) {
    if (typeStr == "bgm") return SoundType::Bgm;
    if (typeStr == "effect") return SoundType::Effect;
    if (typeStr == "ui") return SoundType::Ui;
    return SoundType::None;
}

void Sound::Load(const platform::JsonValue& obj) {
    Data::Load(obj);
    _loop = TableRead::Bool(obj, "loop");
    // A null path or type passes the strict read and becomes the empty text, which for the type
    // converts to None.
    _path = TableRead::String(obj, "path").value_or("");
    _type = ConvertSoundType(TableRead::String(obj, "type").value_or(""));
    _volume = ExtensionMethos::NarrowToFloat(TableRead::Double(obj, "volume"));
    _delay = ExtensionMethos::GetJsonFloatAbs(obj, "delay");
}

}  // namespace game::Res
