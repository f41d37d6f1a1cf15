#pragma once
// Saved classes of the serializer tests: a mirror of the reference vectors' own class, and a
// recursive one for cycles.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/serial/member.h"
#include "platform/time/date_time.h"

namespace sample {

enum class Color : int32_t { Red = 0, Green = 1, Blue = 2 };

// The class of vector M7, member for member.
struct Item {
    double D = 0;
    int32_t I = 0;
    int64_t L = 0;
    bool B = false;
    // Empty optional stands for a null string, which differs from "".
    std::optional<std::string> S;
    platform::DateTime T;
    std::vector<int32_t> Ints;
    std::vector<std::string> Strs;
    // The vector keeps nested items on the heap, which lets the struct contain its own type.
    std::optional<std::vector<Item>> Children;

    static constexpr std::string_view kSerialName = "Sample.Item";
    static constexpr auto SerialMembers() {
        using platform::serial::Field;
        return std::tuple{Field("D", &Item::D),
                          Field("I", &Item::I),
                          Field("L", &Item::L),
                          Field("B", &Item::B),
                          Field("S", &Item::S),
                          Field("T", &Item::T),
                          Field("Ints", &Item::Ints),
                          Field("Strs", &Item::Strs),
                          Field("Children", &Item::Children)};
    }
};

struct Node {
    std::string _name;
    std::vector<Node> _children;

    static constexpr std::string_view kSerialName = "Node";
    static constexpr auto SerialMembers() {
        using platform::serial::Field;
        return std::tuple{Field("_name", &Node::_name), Field("_children", &Node::_children)};
    }
};

inline constexpr std::string_view kGenLibrary =
    "Gen, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

}  // namespace sample

// An enum cannot carry a kSerialName, so its name is attached by specialisation.
template <>
struct platform::serial::EnumName<sample::Color> {
    static constexpr std::string_view kValue = "Sample.Color";
};
