#pragma once
// Purchases, played tutorials and the sound and effect switches (key `etc`).

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/serial/member.h"

namespace game {

struct EtcData {
    // Both lists are created on first use, so a fresh object saves them as null.
    std::optional<std::vector<std::string>> _purchaseNonConsumeList;  // product ids
    std::optional<std::vector<std::string>> _playedTutorialList;      // tutorial ids
    bool _soundOff = false;
    bool _effectOff = false;

    // Lists of ids and two switches: any value the reader accepts can be played.
    bool CheckValues(std::string&) const { return true; }

    static constexpr std::string_view kSerialName = "EtcData";
    static constexpr auto SerialMembers() {
        using platform::serial::Field;
        return std::tuple{Field("_purchaseNonConsumeList", &EtcData::_purchaseNonConsumeList),
                          Field("_playedTutorialList", &EtcData::_playedTutorialList),
                          Field("_soundOff", &EtcData::_soundOff),
                          Field("_effectOff", &EtcData::_effectOff)};
    }
    friend bool operator==(const EtcData&, const EtcData&) = default;
};

}  // namespace game
