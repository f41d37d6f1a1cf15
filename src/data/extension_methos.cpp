/*
 * Reads typed values from JSON objects with one shared policy. Each getter looks the key up
 * through Find, then accepts only certain number kinds or a string. A missing key gives zero or
 * the empty text, and a value of the wrong kind is logged and gives the same. Null is treated
 * apart: the number getters throw TableLoadError, while GetJsonString returns nullopt.
 */
#include "data/extension_methos.h"

#include <cmath>
#include <limits>

#include "data/table_load_error.h"
#include "platform/app/debug.h"

namespace game {
namespace {

using platform::Json;
using platform::JsonKind;
using platform::JsonValue;

// Being noreturn, it lets the Null cases end without a break and not fall into default.
[[noreturn]] void ThrowNull(std::string_view key) {
    TableLoadError::Throw(std::string(key), "null where a number is expected");
}

}  // namespace

const JsonValue* ExtensionMethos::Find(const JsonValue& obj, std::string_view key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    // The pointer refers into obj, so it is valid only while obj lives and is not modified.
    return it == obj.end() ? nullptr : &*it;
}

namespace {
ExtensionMethos::CastObserver g_castObserver;
}  // namespace

void ExtensionMethos::SetCastObserver(CastObserver observer) {
    g_castObserver = std::move(observer);
}

void ExtensionMethos::LogInvalidCast(const JsonValue& value, std::string_view key) {
    const std::string text = Json::ValueText(value);
    const std::string_view kind = Json::KindName(Json::KindOf(value));
    platform::Debug::Log("!! Invalid Cast value:" + text + " type:" + std::string(kind));
    // The text is a local string, so an observer that keeps it has to copy it.
    if (g_castObserver) g_castObserver(key, text, kind);
}

// Converting a double beyond float's range is undefined in C++, so such values become infinities
// explicitly: 1e39 gives infinity, -1e39 negative infinity.
float ExtensionMethos::NarrowToFloat(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
    if (value > kMax) return std::numeric_limits<float>::infinity();
    if (value < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

int32_t ExtensionMethos::GetJsonInt(const JsonValue& obj, std::string_view key) {
    const JsonValue* v = Find(obj, key);
    if (!v) return 0;
    switch (Json::KindOf(*v)) {
        // A wider integer is rejected rather than truncated: 3000000000 does not fit 32 bits, so
        // it is logged and gives 0.
        case JsonKind::Int32:
            return static_cast<int32_t>(v->get<int64_t>());
        case JsonKind::Null:
            ThrowNull(key);
        default:
            LogInvalidCast(*v, key);
            return 0;
    }
}

int64_t ExtensionMethos::GetJsonLong(const JsonValue& obj, std::string_view key) {
    const JsonValue* v = Find(obj, key);
    if (!v) return 0;
    switch (Json::KindOf(*v)) {
        case JsonKind::Int32:
        case JsonKind::Int64:
            return v->get<int64_t>();
        case JsonKind::Null:
            ThrowNull(key);
        default:
            LogInvalidCast(*v, key);
            return 0;
    }
}

float ExtensionMethos::GetJsonFloat(const JsonValue& obj, std::string_view key) {
    const JsonValue* v = Find(obj, key);
    if (!v) return 0;
    switch (Json::KindOf(*v)) {
        // Integer kinds are refused here: 3 is logged and gives 0, while 3.5 is read.
        // GetJsonFloatAbs reads both.
        case JsonKind::Double:
            return NarrowToFloat(v->get<double>());
        case JsonKind::Null:
            ThrowNull(key);
        default:
            LogInvalidCast(*v, key);
            return 0;
    }
}

// No absolute value is taken: -2 stays -2. Int64 values still count as invalid casts.
float ExtensionMethos::GetJsonFloatAbs(const JsonValue& obj, std::string_view key) {
    const JsonValue* v = Find(obj, key);
    if (!v) return 0;
    switch (Json::KindOf(*v)) {
        case JsonKind::Int32:
            return static_cast<float>(v->get<int64_t>());
        case JsonKind::Double:
            return NarrowToFloat(v->get<double>());
        case JsonKind::Null:
            ThrowNull(key);
        default:
            LogInvalidCast(*v, key);
            return 0;
    }
}

double ExtensionMethos::GetJsonDoubleAbs(const JsonValue& obj, std::string_view key) {
    const JsonValue* v = Find(obj, key);
    if (!v) return 0;
    switch (Json::KindOf(*v)) {
        case JsonKind::Int32:
        case JsonKind::Int64:
            // Integers beyond 2^53 may round: 9007199254740993 becomes 9007199254740992.
            return static_cast<double>(v->get<int64_t>());
        case JsonKind::Double:
            return v->get<double>();
        case JsonKind::Null:
            ThrowNull(key);
        default:
            LogInvalidCast(*v, key);
            return 0;
    }
}

std::optional<std::string> ExtensionMethos::GetJsonString(const JsonValue& obj,
                                                          std::string_view key) {
    const JsonValue* v = Find(obj, key);
    if (!v) return std::string();
    if (v->is_string()) return v->get<std::string>();
    if (v->is_null()) return std::nullopt;
    LogInvalidCast(*v, key);
    return std::string();
}

}  // namespace game
