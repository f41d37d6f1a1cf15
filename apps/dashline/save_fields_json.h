/*
 * Turns saved values into ordered JSON, choosing the form at compile time from each value's type.
 * FieldsJson walks a class's SerialMembers() and hands each member to ValueJson, which calls
 * FieldsJson again for a nested class and itself for the items of lists and maps. KeyText supplies
 * the text for map keys and enum values. Nothing is kept between calls.
 */
#pragma once
// A saved data object as JSON of its fields, walking the same member description the
// serializer uses (platform/serial/member.h): `dashline save show` prints saves this way.

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/game_types.h"
#include "platform/serial/member.h"
#include "platform/time/date_time.h"

namespace app {

using Json = nlohmann::ordered_json;

// Being a plain function, this overload wins over the template below for StatType, so stats print
// by name and other enums by number.
inline std::string KeyText(game::StatType type) {
    switch (type) {
        case game::StatType::MPD:
            return "MPD";
        case game::StatType::TAPV:
            return "TAPV";
        case game::StatType::V:
            return "V";
        case game::StatType::HP:
            return "HP";
        case game::StatType::RP:
            return "RP";
    }
    // Reached by a value outside the five cases, which then shows as its number.
    return std::to_string(static_cast<int32_t>(type));
}
template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_enum_v<K>)
        return std::to_string(static_cast<int64_t>(key));
    else if constexpr (std::is_same_v<K, std::string>)
        return key;
    else
        return Json(key).dump();
}

// Declared ahead because ValueJson and FieldsJson call each other.
template <class T>
Json FieldsJson(const T& value);

template <class M>
Json ValueJson(const M& v) {
    if constexpr (std::is_same_v<M, platform::DateTime>) {
        static constexpr const char* kKinds[] = {"Unspecified", "Utc", "Local"};
        return Json{{"ticks", v.ticks()},
                    {"kind", kKinds[static_cast<int>(v.kind()) % 3]},
                    {"text", v.ToString()}};
    } else if constexpr (std::is_same_v<M, std::optional<std::string>>) {
        // Absent text becomes null, which keeps it apart from text that is present but empty.
        return v ? Json(*v) : Json(nullptr);
    } else if constexpr (platform::serial::SerialEnum<M>) {
        return KeyText(v);
    } else if constexpr (platform::serial::SerialClass<M>) {
        return FieldsJson(v);
    } else if constexpr (platform::serial::detail::IsVector<M>::value) {
        Json list = Json::array();
        for (const auto& item : v) list.push_back(ValueJson(item));
        return list;
    } else if constexpr (platform::serial::detail::IsOptionalVector<M>::value) {
        return v ? ValueJson(*v) : Json(nullptr);
    } else if constexpr (platform::serial::detail::IsMap<M>::value) {
        Json object = Json::object();
        for (const auto& [key, item] : v) object[KeyText(key)] = ValueJson(item);
        return object;
    } else {
        return Json(v);  // bool, numbers, text
    }
}

template <class T>
Json FieldsJson(const T& value) {
    Json object = Json::object();
    // The fold runs left to right and ordered_json keeps insertion order, so the fields print in
    // the order SerialMembers() lists them.
    std::apply(
        [&](const auto&... member) {
            ((object[std::string(member.name)] = ValueJson(value.*member.pointer)), ...);
        },
        T::SerialMembers());
    return object;
}

}  // namespace app
