#pragma once
// A date-time as the save format stores it: 100-nanosecond ticks since 0001-01-01 00:00:00 and
// a kind (unspecified, UTC or local). Arithmetic is on ticks; the kind only says how to read it.

#include <cstdint>
#include <string>

namespace platform {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
  public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400LL * kTicksPerSecond;
    // Ticks of 1970-01-01 00:00:00.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000LL;
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999LL;

    constexpr DateTime() = default;
    constexpr DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}
    static DateTime FromParts(int year, int month, int day, int hour, int minute, int second,
                              DateTimeKind kind);

    static constexpr DateTime MinValue() { return DateTime(0, DateTimeKind::Unspecified); }
    // The wall clock; a clock source can be injected for tests and deterministic runs.
    static DateTime UtcNow();
    static DateTime Now();
    using ClockFn = int64_t (*)();        // returns Unix time in microseconds
    static void SetClock(ClockFn clock);  // nullptr restores the system clock

    constexpr int64_t ticks() const { return ticks_; }
    constexpr DateTimeKind kind() const { return kind_; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const { return static_cast<int>((ticks_ / (3600 * kTicksPerSecond)) % 24); }
    int minute() const { return static_cast<int>((ticks_ / (60 * kTicksPerSecond)) % 60); }
    int second() const { return static_cast<int>((ticks_ / kTicksPerSecond) % 60); }

    // Seconds from `earlier` to this (negative when this is earlier).
    double SecondsSince(const DateTime& earlier) const {
        return static_cast<double>(ticks_ - earlier.ticks_) / kTicksPerSecond;
    }
    DateTime AddSeconds(double seconds) const;
    // "yyyy/MM/dd HH:mm:ss"
    std::string ToString() const;

    // The packed 64-bit form of the save format: ticks in the low 62 bits, kind in the top two.
    int64_t ToBinary() const;
    // False when the packed value holds ticks out of range or an unknown kind.
    static bool FromBinary(int64_t packed, DateTime& out);

    friend constexpr bool operator==(const DateTime& a, const DateTime& b) {
        return a.ticks_ == b.ticks_ && a.kind_ == b.kind_;
    }

  private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace platform
