/*
 * Turns clock readings, calendar fields and packed save values into ticks and back. UtcNow and Now
 * both take Unix microseconds from UnixMicros, which asks the injected clock first, and pass them
 * through ClampTicks. The calendar getters and ToString hand the whole days in the ticks to
 * CivilFromDays, while the time of day comes straight from the ticks by division.
 */
#include "platform/time/date_time.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace platform {
namespace {

DateTime::ClockFn g_clock = nullptr;

int64_t UnixMicros() {
    if (g_clock) return g_clock();
    // Not system_clock::now(): its nanoseconds wrap past the year 2262 (a clock set to 9999
    // would be saved as 1815). Seconds and microseconds fit any year a date-time can hold.
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000 + ts.tv_nsec / 1000;
}

// Ticks held within the range a date-time can hold (years 1 to 9999).
int64_t ClampTicks(int64_t unixMicros, int64_t offsetSec) {
    constexpr int64_t kMinMicros = -DateTime::kUnixEpochTicks / 10;
    // The division drops the last 9 ticks, so the latest clock reading ends in ...990 and stays
    // within kMaxTicks.
    constexpr int64_t kMaxMicros = (DateTime::kMaxTicks - DateTime::kUnixEpochTicks) / 10;
    // The offset is added before clamping, so a local time near either end of the range cannot
    // leave it.
    const int64_t micros = std::clamp(unixMicros + offsetSec * 1'000'000, kMinMicros, kMaxMicros);
    return DateTime::kUnixEpochTicks + micros * 10;
}

// Days since 0001-01-01 for a proleptic Gregorian date (Howard Hinnant's civil algorithm,
// shifted from the 1970 epoch).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as the last months of the previous year, which puts the leap day
    // at the year's end. For 2024-02-29, y becomes 2023, doy 365 and doe 8765, giving 19782 days
    // since 1970.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Adding -3 to an unsigned month wraps around to the intended m - 3, so March is month 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t days1970 = era * 146097 + static_cast<int64_t>(doe) - 719468;
    return days1970 + 719162;  // 719162 days from 0001-01-01 to 1970-01-01
}

// The inverse of DaysFromCivil. The two constants differ by 306, the days from 0000-03-01, where
// the eras start, to 0001-01-01.
void CivilFromDays(int64_t days0001, int& y, int& m, int& d) {
    int64_t z = days0001 - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing, so the last day of a cycle stays in its year: doe
    // 146096 gives (146096 - 100 + 4 - 1) / 365 = 399, not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             DateTimeKind kind) {
    const int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // Fields are summed without a range check, so hour 24 carries into the next day.
    const int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
    return DateTime(secs * kTicksPerSecond, kind);
}

void DateTime::SetClock(ClockFn clock) {
    g_clock = clock;
}

DateTime DateTime::UtcNow() {
    return DateTime(ClampTicks(UnixMicros(), 0), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    // A single reading serves both the offset lookup and the result, so the two cannot fall on
    // different sides of a daylight-saving change.
    const int64_t micros = UnixMicros();
    std::time_t secs = static_cast<std::time_t>(micros / 1'000'000);
    std::tm local{};
    localtime_r(&secs, &local);
    const int64_t offsetSec = local.tm_gmtoff;
    return DateTime(ClampTicks(micros, offsetSec), DateTimeKind::Local);
}

int DateTime::year() const {
    int y, m, d;
    CivilFromDays(ticks_ / kTicksPerDay, y, m, d);
    return y;
}
int DateTime::month() const {
    int y, m, d;
    CivilFromDays(ticks_ / kTicksPerDay, y, m, d);
    return m;
}
int DateTime::day() const {
    int y, m, d;
    CivilFromDays(ticks_ / kTicksPerDay, y, m, d);
    return d;
}

DateTime DateTime::AddSeconds(double seconds) const {
    const double delta = std::round(seconds * kTicksPerSecond);
    // Adding in double keeps a huge delta from overflowing int64 before the limits apply.
    double t = static_cast<double>(ticks_) + delta;
    if (t < 0) t = 0;
    if (t > static_cast<double>(kMaxTicks)) t = static_cast<double>(kMaxTicks);
    return DateTime(static_cast<int64_t>(t), kind_);
}

std::string DateTime::ToString() const {
    int y, m, d;
    CivilFromDays(ticks_ / kTicksPerDay, y, m, d);
    char buf[64];  // room for any int year
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", y, m, d, hour(), minute(),
                  second());
    return buf;
}

// kMaxTicks is below 2^62, so ticks never reach the kind bits. Local (2) sets the top bit, which
// makes its packed value negative.
int64_t DateTime::ToBinary() const {
    return static_cast<int64_t>(static_cast<uint64_t>(ticks_) |
                                (static_cast<uint64_t>(kind_) << 62));
}

bool DateTime::FromBinary(int64_t packed, DateTime& out) {
    const uint64_t bits = static_cast<uint64_t>(packed);
    const auto kind = static_cast<uint8_t>(bits >> 62);
    const auto ticks = static_cast<int64_t>(bits & 0x3FFF'FFFF'FFFF'FFFFULL);
    // The 62-bit field can hold more than kMaxTicks, and kind 3 has no enumerator. On failure
    // `out` is left untouched.
    if (kind > 2 || ticks > kMaxTicks) return false;
    out = DateTime(ticks, static_cast<DateTimeKind>(kind));
    return true;
}

}  // namespace platform
