#pragma once
// The hash of the tables' id maps: ids are looked up by string_view without making a string.

#include <cstddef>
#include <functional>
#include <string_view>

namespace game {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace game
