/*
 * Runs one table of doubles through both forms of NumberFormatter::Format and compares the exact
 * text. A value is divided by 1000 per magnitude, cut to three digits at most and followed by the
 * magnitude's name: K, M, B, T, then letters from a. The forms differ below 1, where the first
 * counts magnitudes down and the second, given a start of 0, shows 0.
 */
#include "platform/text/number_formatter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace {

using platform::NumberFormatter;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// A macro and not a constant, so that it joins the literal before it at compile time, as in "500K"
// TH.
#define TH "\xE1\xB5\x97\xCA\xB0"  // "ᵗʰ"

struct Case {
    double value;
    // None and 0 are different cases: 0.5 gives "500K" TH without a start and "0" with a start of
    // 0.
    std::optional<int32_t> startMagnitude;  // none: the one-argument form
    const char* text;
};

TEST(NumberFormatterTest, FormatsEveryKindOfValue) {
    // Worked through: 12345 is 12.345 at magnitude 1, cut to "12.3K". Decimals that are all zero
    // are dropped, so 1000 is "1K" while 1500 stays "1.50K", and 10.05 has room for one decimal, a
    // zero, and gives "10". As a double 1.15 lies just below 1.15, so cutting its binary value
    // would give 1.14. In the largest start, 1e6 adds two magnitudes and the sum is exactly the
    // int32_t maximum, without overflow.
    const Case cases[] = {
        // Small values and the shown examples.
        {0, {}, "0"},
        {-0.0, {}, "0"},
        {999, {}, "999"},
        {1000, {}, "1K"},
        {1234, {}, "1.23K"},
        {1500, {}, "1.50K"},
        {1050, {}, "1.05K"},
        {12345, {}, "12.3K"},
        {123456, {}, "123K"},
        {999999, {}, "999K"},
        {1e6, {}, "1M"},
        {1e15, {}, "1a"},
        {2.5e16, {}, "25a"},
        {1.5, {}, "1.50"},
        {1.05, {}, "1.05"},
        {12.5, {}, "12.5"},
        {1.001, {}, "1"},
        {10.05, {}, "10"},
        // Truncated, never rounded; digits as the value reads in decimal.
        {1.999, {}, "1.99"},
        {999.9, {}, "999"},
        {999.999999, {}, "999"},
        {1150, {}, "1.15K"},
        {1.15, {}, "1.15"},
        {2.675e9, {}, "2.67B"},
        {1149.9999, {}, "1.14K"},
        // Each magnitude name at its boundary, and the largest double.
        {999.99e3, {}, "999K"},
        {1e9, {}, "1B"},
        {1e12, {}, "1T"},
        {999.9e12, {}, "999T"},
        {1e90, {}, "1z"},
        {1e93, {}, "1aa"},
        {1e96, {}, "1ab"},
        {1e168, {}, "1az"},
        {1e171, {}, "1ba"},
        {std::numeric_limits<double>::max(), {}, "179ct"},
        // Negative values keep their sign.
        {-999, {}, "-999"},
        {-1.5, {}, "-1.50"},
        {-1234, {}, "-1.23K"},
        {-2.5e16, {}, "-25a"},
        // Between -1 and 1 the one-argument form counts magnitudes down.
        {0.5, {}, "500K" TH},
        {0.999, {}, "999K" TH},
        {0.001, {}, "1K" TH},
        {0.0015, {}, "1.50K" TH},
        {1e-6, {}, "1M" TH},
        {1e-15, {}, "1a" TH},
        {-0.25, {}, "-250K" TH},
        {std::numeric_limits<double>::denorm_min(), {}, "5cz" TH},
        // Nothing to show.
        {kInf, {}, "0"},
        {-kInf, {}, "0"},
        {kNaN, {}, "0"},
        // Two-argument form: below 1 is 0, negatives included.
        {0, 0, "0"},
        {0.5, 0, "0"},
        {0.999, 0, "0"},
        {-5, 0, "0"},
        {-1000, 0, "0"},
        {kInf, 0, "0"},
        {kNaN, 0, "0"},
        {1, 0, "1"},
        {1234, 0, "1.23K"},
        {999999, 0, "999K"},
        {2.5e16, 0, "25a"},
        // Starting magnitudes add to the value's own.
        {1500, 1, "1.50M"},
        {1, 4, "1T"},
        {1, 5, "1a"},
        {999, 30, "999z"},
        {1000, 30, "1aa"},
        {1, 706, "1aaz"},
        {1e6, std::numeric_limits<int32_t>::max() - 2, "1fytisys"},
        {1.5, -1, "1.50K" TH},
    };
    for (const auto& c : cases) {
        const std::string text = c.startMagnitude
                                     ? NumberFormatter::Format(c.value, *c.startMagnitude)
                                     : NumberFormatter::Format(c.value);
        EXPECT_EQ(text, c.text) << "value " << c.value << " start "
                                << (c.startMagnitude ? std::to_string(*c.startMagnitude) : "none");
        // The limit is in bytes, not characters: TH alone takes five bytes for its two characters.
        EXPECT_LE(text.size(), NumberFormatter::kMaxLength);
    }
}

}  // namespace
