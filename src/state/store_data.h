#pragma once
// Owned characters and the one in use (key `store`).

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/serial/member.h"

namespace game {

struct StoreData {
    int32_t _useChar = 0;            // _resIdx of the character in use
    std::vector<int32_t> _charList;  // _resIdx of each owned character, in order of acquisition

    // Indexes the table no longer has are allowed (the lookups give nothing for them).
    bool CheckValues(std::string&) const { return true; }

    static constexpr std::string_view kSerialName = "StoreData";
    static constexpr auto SerialMembers() {
        using platform::serial::Field;
        return std::tuple{Field("_useChar", &StoreData::_useChar),
                          Field("_charList", &StoreData::_charList)};
    }
    friend bool operator==(const StoreData&, const StoreData&) = default;
};

}  // namespace game
