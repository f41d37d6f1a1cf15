#pragma once
// What each supported C++ type is on the wire: its remoting type as a member, its primitive
// type, and its type name as the reference runtime spells it (generic arguments qualified with
// their libraries, or not, for comparison).

#include <string>
#include <string_view>
#include <vector>

#include "platform/serial/member.h"
#include "platform/serial/nrbf_format.h"

namespace platform::serial {

template <class T>
struct SerialType {
    static constexpr MemberKind kKind = detail::KindOf<T>();
    static constexpr bool kPrimitive = kKind <= MemberKind::DateTime;
    static constexpr bool kReference = kKind == MemberKind::Class || kKind == MemberKind::List ||
                                       kKind == MemberKind::NullableList ||
                                       kKind == MemberKind::Dictionary;
    // Ours (kSerialName, EnumName) live in the writer's library, the rest in the runtime's.
    static constexpr bool kOurs = kKind == MemberKind::Class || kKind == MemberKind::Enum;

    static constexpr PrimitiveType Primitive() {
        switch (kKind) {
            case MemberKind::Bool:
                return PrimitiveType::Boolean;
            case MemberKind::Int32:
                return PrimitiveType::Int32;
            case MemberKind::Int64:
                return PrimitiveType::Int64;
            case MemberKind::Double:
                return PrimitiveType::Double;
            case MemberKind::Float:
                return PrimitiveType::Single;
            case MemberKind::DateTime:
                return PrimitiveType::DateTime;
            default:
                return PrimitiveType::None;
        }
    }
    static constexpr BinaryType Binary() {
        if constexpr (kPrimitive)
            return BinaryType::Primitive;
        else if constexpr (kKind == MemberKind::String || kKind == MemberKind::NullableString)
            return BinaryType::String;
        else if constexpr (kOurs)
            return BinaryType::Class;
        else
            return BinaryType::SystemClass;
    }
};

namespace detail {
template <class T>
struct Unwrapped {
    using Type = T;
};
template <class E>
struct Unwrapped<std::optional<std::vector<E>>> {
    using Type = std::vector<E>;
};
}  // namespace detail

// The name of T inside records. `qualified` adds the library to every generic argument, as the
// writer does; without it the name is the normalized one the reader compares.
template <class T>
void AppendTypeName(std::string& out, bool qualified, std::string_view library);

// "[Name, Library]" (or "[Name]"), one generic argument.
template <class T>
void AppendTypeArgument(std::string& out, bool qualified, std::string_view library) {
    out += '[';
    AppendTypeName<T>(out, qualified, library);
    if (qualified) {
        out += ", ";
        out += SerialType<T>::kOurs ? library : kSystemLibrary;
    }
    out += ']';
}

template <class T>
void AppendTypeName(std::string& out, bool qualified, std::string_view library) {
    using U = typename detail::Unwrapped<T>::Type;
    constexpr MemberKind kind = SerialType<U>::kKind;
    if constexpr (kind == MemberKind::Bool)
        out += "System.Boolean";
    else if constexpr (kind == MemberKind::Int32)
        out += "System.Int32";
    else if constexpr (kind == MemberKind::Int64)
        out += "System.Int64";
    else if constexpr (kind == MemberKind::Double)
        out += "System.Double";
    else if constexpr (kind == MemberKind::Float)
        out += "System.Single";
    else if constexpr (kind == MemberKind::DateTime)
        out += "System.DateTime";
    else if constexpr (kind == MemberKind::String || kind == MemberKind::NullableString)
        out += "System.String";
    else if constexpr (kind == MemberKind::Enum)
        out += EnumName<U>::kValue;
    else if constexpr (kind == MemberKind::Class)
        out += U::kSerialName;
    else if constexpr (kind == MemberKind::List) {
        out += "System.Collections.Generic.List`1[";
        AppendTypeArgument<typename U::value_type>(out, qualified, library);
        out += ']';
    } else if constexpr (kind == MemberKind::Dictionary) {
        out += "System.Collections.Generic.Dictionary`2[";
        AppendTypeArgument<typename U::key_type>(out, qualified, library);
        out += ',';
        AppendTypeArgument<typename U::mapped_type>(out, qualified, library);
        out += ']';
    }
}

template <class T>
std::string TypeNameOf(bool qualified, std::string_view library) {
    std::string out;
    AppendTypeName<T>(out, qualified, library);
    return out;
}

// Normalized names, built once per type.
template <class T>
const std::string& NormalizedNameOf() {
    static const std::string name = TypeNameOf<T>(false, {});
    return name;
}

// The dictionary's helpers: its key-value pair struct and the comparer the runtime picks for
// the key (EnumEqualityComparer for an Int32 enumeration, GenericEqualityComparer otherwise).
template <class K, class V>
std::string PairTypeName(bool qualified, std::string_view library) {
    std::string out = "System.Collections.Generic.KeyValuePair`2[";
    AppendTypeArgument<K>(out, qualified, library);
    out += ',';
    AppendTypeArgument<V>(out, qualified, library);
    out += ']';
    return out;
}

template <class K>
std::string ComparerTypeName(std::string_view generic, bool qualified, std::string_view library) {
    std::string out = "System.Collections.Generic.";
    out += generic;
    out += "`1[";
    AppendTypeArgument<K>(out, qualified, library);
    out += ']';
    return out;
}

template <class K>
constexpr std::string_view DefaultComparer() {
    return SerialEnum<K> ? "EnumEqualityComparer" : "GenericEqualityComparer";
}

}  // namespace platform::serial
