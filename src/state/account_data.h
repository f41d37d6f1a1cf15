#pragma once
// The account: away time and lifetime counters (key `accountData`).

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/serial/member.h"
#include "platform/time/date_time.h"
#include "state/value_checks.h"

namespace game {

struct AccountData {
    platform::DateTime _afkTime = platform::DateTime::MinValue();  // local; minimum: none recorded
    int64_t _totalPlaySec = 0;
    int64_t _totalAdsCount = 0;
    int64_t _totalScore = 0;
    bool _connected = false;
    bool _guided = false;

    // Totals only ever grow from 0 (the away time may lie anywhere: a clock set back is allowed).
    bool CheckValues(std::string& why) const {
        return CheckSavedCount("_totalPlaySec", _totalPlaySec, why) &&
               CheckSavedCount("_totalAdsCount", _totalAdsCount, why) &&
               CheckSavedCount("_totalScore", _totalScore, why);
    }

    static constexpr std::string_view kSerialName = "AccountData";
    static constexpr auto SerialMembers() {
        using platform::serial::Field;
        return std::tuple{Field("_afkTime", &AccountData::_afkTime),
                          Field("_totalPlaySec", &AccountData::_totalPlaySec),
                          Field("_totalAdsCount", &AccountData::_totalAdsCount),
                          Field("_totalScore", &AccountData::_totalScore),
                          Field("_connected", &AccountData::_connected),
                          Field("_guided", &AccountData::_guided)};
    }
    friend bool operator==(const AccountData&, const AccountData&) = default;
};

}  // namespace game
