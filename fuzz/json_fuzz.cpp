// libFuzzer target for the JSON reader and the table readers behind it. Any input must end in
// a document or a JsonError; every object in the document is then read as each record class,
// which must end in a record or a TableLoadError. The sanitizers catch the rest.
// See fuzz/README.md for how to build and run it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "data/arena.h"
#include "data/base_stat.h"
#include "data/character.h"
#include "data/effect.h"
#include "data/extension_methos.h"
#include "data/fx.h"
#include "data/item.h"
#include "data/level.h"
#include "data/quest.h"
#include "data/race.h"
#include "data/racer.h"
#include "data/sound.h"
#include "data/store.h"
#include "data/table_load_error.h"
#include "data/track.h"
#include "data/trainer.h"
#include "data/tutorial.h"
#include "platform/app/debug.h"
#include "platform/json/json.h"

namespace {

using platform::JsonValue;

template <class R>
void ReadAs(const JsonValue& obj) {
    try {
        R record;
        record.Load(obj);
    } catch (const game::TableLoadError&) {
    }
}

void ReadEveryWay(const JsonValue& obj) {
    ReadAs<game::Res::Arena>(obj);
    ReadAs<game::Res::BaseStat>(obj);
    ReadAs<game::Res::Trainer>(obj);
    ReadAs<game::Res::Level>(obj);
    ReadAs<game::Res::Race>(obj);
    ReadAs<game::Res::Racer>(obj);
    ReadAs<game::Res::Track>(obj);
    ReadAs<game::Res::Character>(obj);
    ReadAs<game::Res::Item>(obj);
    ReadAs<game::Res::Store>(obj);
    ReadAs<game::Res::Sound>(obj);
    ReadAs<game::Res::Tutorial>(obj);
    ReadAs<game::Res::Quest>(obj);
    ReadAs<game::Res::Effect>(obj);
    ReadAs<game::Res::Fx>(obj);
    for (const auto& [key, value] : obj.items()) {
        try {
            (void)game::ExtensionMethos::GetJsonInt(obj, key);
            (void)game::ExtensionMethos::GetJsonLong(obj, key);
            (void)game::ExtensionMethos::GetJsonFloat(obj, key);
            (void)game::ExtensionMethos::GetJsonFloatAbs(obj, key);
            (void)game::ExtensionMethos::GetJsonDoubleAbs(obj, key);
        } catch (const game::TableLoadError&) {
        }
        (void)game::ExtensionMethos::GetJsonString(obj, key);
        (void)platform::Json::ValueText(value);
    }
}

// Reads objects down to the record level of a table (root, table, record) and no deeper.
void Walk(const JsonValue& value, int depth) {
    if (!value.is_object()) return;
    ReadEveryWay(value);
    if (depth < 2)
        for (const auto& [key, child] : value.items()) Walk(child, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Debug::SetLevel(platform::LogLevel::None);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    JsonValue doc;
    try {
        doc = platform::Json::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const platform::JsonError&) {
        return 0;
    }
    (void)platform::Json::KindOf(doc);
    Walk(doc, 0);
    return 0;
}
