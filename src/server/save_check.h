#pragma once
// An uploaded cloud save checked with the game's own save reader and value checks before the
// server stores it: each of the five texts must decode as its key's class (and nothing else:
// the reader builds only the classes of that key) and pass the checks a load does, so a text
// the game would keep aside as damaged is refused here and never served to another device.
//
// The trainers' table maximum is the one check of a load left to the device: it needs the
// data tables, which the server does not ship; a device that meets such a text keeps it aside
// as it would a damaged local key.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// The five keys in save order, as the form fields and the answers name them.
inline constexpr std::array<std::string_view, 5> kSaveKeys = {"accountData", "inventory", "store",
                                                              "etc", "quest"};

struct CheckedSave {
    double level = 0;         // the inventory's player level
    int64_t playSeconds = 0;  // the account's total play time
};

// The values the server keeps from a good save; nothing with the key and the reason in `why`.
std::optional<CheckedSave> CheckSave(const std::array<std::string_view, 5>& texts,
                                     std::string& why);

}  // namespace server
