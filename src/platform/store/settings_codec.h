#pragma once
// The text form of the settings store (see settings_store.h for the format and what counts as
// damaged). Kept apart from the store so the file format can be read in one place.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class SettingsCodec {
  public:
    using Value = std::variant<int32_t, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    // Sorted keys, no spaces, a final line break: equal contents give equal bytes.
    static std::string Encode(const Values& values);
    // False with a one-line reason ("not valid JSON (...)", "value \"x\" has a wrong kind ...")
    // when `text` is not a good settings file; `out` is then unspecified.
    static bool Decode(std::string_view text, Values& out, std::string& why);

    // RFC 3629 UTF-8, exactly what the JSON reader accepts back.
    static bool IsValidUtf8(std::string_view text);
    // A key shortened for a log line (keys come from files and may be anything).
    static std::string Shown(std::string_view key);
    // A text cut for a log line (a reason may quote a whole save text): at most `max` bytes, cut
    // on a character boundary, with the number of bytes left out.
    static std::string Clipped(std::string_view text, size_t max = 240);
};

}  // namespace platform
