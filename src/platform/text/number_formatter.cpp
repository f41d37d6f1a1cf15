#include "platform/text/number_formatter.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

// "ᵗʰ" in UTF-8 (U+1D57, U+02B0).
constexpr char kBelowOneSuffix[] = "\xE1\xB5\x97\xCA\xB0";
constexpr std::size_t kBelowOneSuffixLength = sizeof kBelowOneSuffix - 1;

// Floor division, so that 0.5 (decimal exponent -1) lands in magnitude -1, not 0.
int64_t FloorDiv3(int64_t x) {
    return x >= 0 ? x / 3 : -((-x + 2) / 3);
}

std::size_t WriteZero(char* out) {
    out[0] = '0';
    return 1;
}

// `value` is finite and nonzero. Its shortest round-trip digits give the coefficient exactly as
// the value reads in decimal, so truncation never falls one unit short.
std::size_t WriteNumber(char* out, double value, int64_t startMagnitude) {
    char sci[32];
    const auto res = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
    const char* p = sci;
    const char* const end = res.ptr;

    std::size_t len = 0;
    if (*p == '-') {
        out[len++] = '-';
        ++p;
    }
    // Mantissa digits without the point: "1.15e+03" -> "115".
    char digits[20];
    int digitCount = 0;
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.' && digitCount < static_cast<int>(sizeof digits)) digits[digitCount++] = *p;
    }
    int exponent = 0;
    if (p < end) std::from_chars(p + 1 + (p[1] == '+'), end, exponent);

    const int64_t groups = FloorDiv3(exponent);
    const int intDigits = static_cast<int>(exponent - groups * 3) + 1;  // 1, 2 or 3
    auto digitAt = [&](int i) { return i < digitCount ? digits[i] : '0'; };

    for (int i = 0; i < intDigits; ++i) out[len++] = digitAt(i);
    if (intDigits < 3) {
        const int fracDigits = 3 - intDigits;
        bool anyNonZero = false;
        for (int i = 0; i < fracDigits; ++i) anyNonZero |= digitAt(intDigits + i) != '0';
        if (anyNonZero) {
            out[len++] = '.';
            for (int i = 0; i < fracDigits; ++i) out[len++] = digitAt(intDigits + i);
        }
    }
    return len + NumberFormatter::MagnitudeName(out + len, startMagnitude + groups);
}

}  // namespace

std::size_t NumberFormatter::MagnitudeName(char* out, int64_t magnitude) {
    const bool below = magnitude < 0;
    const int64_t e = below ? -magnitude : magnitude;
    std::size_t len = 0;
    if (e >= 1 && e <= 4) {
        out[len++] = "KMBT"[e - 1];
    } else if (e >= 5) {
        int64_t n = e - 5;
        if (n < 26) {
            out[len++] = static_cast<char>('a' + n);
        } else {
            // Base-26 digits, least significant first, then reversed; the leading digit is
            // lowered by one so that 26 reads "aa" rather than "ba".
            char rev[16];
            int count = 0;
            while (n > 0) {
                rev[count++] = static_cast<char>(n % 26);
                n /= 26;
            }
            rev[count - 1] = static_cast<char>(rev[count - 1] - 1);
            while (count > 0) out[len++] = static_cast<char>('a' + rev[--count]);
        }
    }
    if (below) {
        std::memcpy(out + len, kBelowOneSuffix, kBelowOneSuffixLength);
        len += kBelowOneSuffixLength;
    }
    return len;
}

std::size_t NumberFormatter::FormatTo(char* out, double value) {
    if (value == 0 || !std::isfinite(value)) return WriteZero(out);
    return WriteNumber(out, value, 0);
}

std::size_t NumberFormatter::FormatTo(char* out, double value, int32_t startMagnitude) {
    // NaN fails the comparison and shows as 0 with the rest.
    if (!(value >= 1) || std::isinf(value)) return WriteZero(out);
    return WriteNumber(out, value, startMagnitude);
}

std::string NumberFormatter::Format(double value) {
    char buf[kMaxLength];
    return std::string(buf, FormatTo(buf, value));
}

std::string NumberFormatter::Format(double value, int32_t startMagnitude) {
    char buf[kMaxLength];
    return std::string(buf, FormatTo(buf, value, startMagnitude));
}

}  // namespace platform
