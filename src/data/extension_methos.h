#pragma once
// Lenient readers of a record's values (the class name is spelled so throughout the game).
//
// A missing key gives the default at once, silently. A present value of a kind the reader does
// not take writes one line to the debug log,
//   "!! Invalid Cast value:" + value text + " type:" + kind name      (e.g. "...value:5
//   type:String")
// and gives the default. Exception: a JSON null where a number reader expects a number is not a
// cast that can be shrugged off; it is a load failure (TableLoadError naming the key).
// No reader changes the sign of a value; the "Abs" readers merely accept several number kinds.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/json.h"

namespace game {

class ExtensionMethos {
  public:
    // Int32 only; default 0.
    static int32_t GetJsonInt(const platform::JsonValue& obj, std::string_view key);
    // Int32 (widened) or Int64; default 0.
    static int64_t GetJsonLong(const platform::JsonValue& obj, std::string_view key);
    // Double only, narrowed to float (beyond float's range it becomes an infinity); default 0.
    static float GetJsonFloat(const platform::JsonValue& obj, std::string_view key);
    // Int32 or Double; default 0.
    static float GetJsonFloatAbs(const platform::JsonValue& obj, std::string_view key);
    // Int32, Int64 or Double; default 0.
    static double GetJsonDoubleAbs(const platform::JsonValue& obj, std::string_view key);
    // A string; a JSON null gives no string (nullopt); default the empty string.
    static std::optional<std::string> GetJsonString(const platform::JsonValue& obj,
                                                    std::string_view key);

    // The member, or null when obj is not an object or has no such key.
    static const platform::JsonValue* Find(const platform::JsonValue& obj, std::string_view key);
    // Writes the invalid-cast log line for a value, and tells the cast observer (if any) which
    // key it was.
    static void LogInvalidCast(const platform::JsonValue& value, std::string_view key = {});
    // Called for every invalid cast with the key, the value's text and its kind name; the table
    // check uses it to name the table and key behind each log line. Empty: nobody listens.
    using CastObserver = std::function<void(std::string_view key, const std::string& valueText,
                                            std::string_view kind)>;
    static void SetCastObserver(CastObserver observer);
    // Double to float the way IEEE narrowing does, without the undefined behaviour C++ gives
    // an out-of-range conversion.
    static float NarrowToFloat(double value);
};

}  // namespace game
