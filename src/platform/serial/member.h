#pragma once
// How a saved data class describes its members, once, for both the writer and the reader.
//
//   struct TrainerData {
//       std::string _id;
//       double _level = 0;
//
//       static constexpr std::string_view kSerialName = "TrainerData";
//       static constexpr auto SerialMembers() {
//           using platform::serial::Field;
//           return std::tuple{Field("_id", &TrainerData::_id),
//                             Field("_level", &TrainerData::_level)};
//       }
//   };
//
// The class is written under kSerialName in the writer's library, its members in this order
// under these names; the reader finds members by name, so their order in a stream is free.
// An enumeration is saved as its class with one member `value__`; it gets its name from an
// EnumName specialization beside its declaration.
//
// Supported member types and how they are written:
//   bool, int32_t, int64_t, double, float     primitive members
//   platform::DateTime                        primitive DateTime (packed ticks and kind)
//   std::string / std::optional<std::string>  string records (shared when repeated) / or null
//   a SerialEnum                              its class with `value__` (Int32), inline
//   a SerialClass                             a reference to the object, written after
//   std::vector<E> (E: primitive, string or SerialClass)
//                                             System.Collections.Generic.List`1 with _items,
//                                             _size, _version
//   std::optional<std::vector<E>>             the same, or null
//   std::map<K, V>                            System.Collections.Generic.Dictionary`2 with
//                                             Version, Comparer, HashSize, KeyValuePairs

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/time/date_time.h"

namespace platform::serial {

template <class T>
concept SerialClass = requires {
    { T::kSerialName } -> std::convertible_to<std::string_view>;
    T::SerialMembers();
};

// Specialize with `static constexpr std::string_view kValue = "StatType";`.
template <class E>
struct EnumName;

template <class E>
concept SerialEnum = std::is_enum_v<E> && requires {
    { EnumName<E>::kValue } -> std::convertible_to<std::string_view>;
};

enum class MemberKind : uint8_t {
    Bool,
    Int32,
    Int64,
    Double,
    Float,
    DateTime,
    String,
    NullableString,
    Enum,
    Class,
    List,
    NullableList,
    Dictionary,
};

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V>
struct IsMap<std::map<K, V>> : std::true_type {};
template <class T>
struct IsOptionalVector : std::false_type {};
template <class E>
struct IsOptionalVector<std::optional<std::vector<E>>> : std::true_type {};

template <class T>
consteval MemberKind KindOf() {
    if constexpr (std::is_same_v<T, bool>)
        return MemberKind::Bool;
    else if constexpr (std::is_same_v<T, int32_t>)
        return MemberKind::Int32;
    else if constexpr (std::is_same_v<T, int64_t>)
        return MemberKind::Int64;
    else if constexpr (std::is_same_v<T, double>)
        return MemberKind::Double;
    else if constexpr (std::is_same_v<T, float>)
        return MemberKind::Float;
    else if constexpr (std::is_same_v<T, DateTime>)
        return MemberKind::DateTime;
    else if constexpr (std::is_same_v<T, std::string>)
        return MemberKind::String;
    else if constexpr (std::is_same_v<T, std::optional<std::string>>)
        return MemberKind::NullableString;
    else if constexpr (SerialEnum<T>)
        return MemberKind::Enum;
    else if constexpr (SerialClass<T>)
        return MemberKind::Class;
    else if constexpr (IsVector<T>::value)
        return MemberKind::List;
    else if constexpr (IsOptionalVector<T>::value)
        return MemberKind::NullableList;
    else if constexpr (IsMap<T>::value)
        return MemberKind::Dictionary;
    else
        static_assert(sizeof(T) == 0, "serial: this member type cannot be saved");
}
}  // namespace detail

template <class Owner, class M>
struct Member {
    using Type = M;
    static constexpr MemberKind kKind = detail::KindOf<M>();

    std::string_view name;
    M Owner::*pointer;
};

template <class Owner, class M>
constexpr Member<Owner, M> Field(std::string_view name, M Owner::*pointer) {
    return Member<Owner, M>{name, pointer};
}

}  // namespace platform::serial
