#pragma once
// Standard library pieces the browser build's library (emscripten 3.1's libc++) lacks, filled in
// with the behaviour the standard gives them. Included ahead of every source of that build only
// (cmake/web_deps.cmake); the desktop builds use their library's own.
//   std::bit_cast                             (C++20)
//   std::to_chars / std::from_chars for double (C++17 floating-point conversions)
// The conversions go through printf/strtod in the "C" locale, which a browser page always has.

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "bit_cast needs equal sizes");
    return __builtin_bit_cast(To, from);
}
#endif

namespace web_compat {

// The shortest digits that read back as `value` (> 0, finite), with the decimal exponent of the
// first digit: 1234.5 -> "12345", 3.
inline void ShortestDigits(double value, std::string& digits, int& exponent) {
    char buf[40];
    for (int precision = 0; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision, value);
        if (std::strtod(buf, nullptr) == value || precision == 17) break;
    }
    const char* e = std::strchr(buf, 'e');
    digits.clear();
    for (const char* p = buf; p < e; ++p)
        if (*p != '.') digits += *p;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    exponent = std::atoi(e + 1);
}

inline std::string Scientific(const std::string& digits, int exponent) {
    std::string out(1, digits[0]);
    if (digits.size() > 1) out += "." + digits.substr(1);
    char exp[8];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    return out + exp;
}

inline std::string Fixed(const std::string& digits, int exponent) {
    const int n = static_cast<int>(digits.size());
    if (exponent < 0) return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    if (n <= exponent + 1) return digits + std::string(static_cast<size_t>(exponent + 1 - n), '0');
    return digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
           digits.substr(static_cast<size_t>(exponent + 1));
}

inline to_chars_result Put(char* first, char* last, const std::string& text) {
    if (static_cast<size_t>(last - first) < text.size()) return {last, errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), errc{}};
}

inline to_chars_result ToChars(char* first, char* last, double value, bool scientificOnly) {
    if (std::isnan(value)) return Put(first, last, std::signbit(value) ? "-nan" : "nan");
    std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return Put(first, last, sign + "inf");
    value = std::fabs(value);
    if (value == 0) return Put(first, last, sign + (scientificOnly ? "0e+00" : "0"));
    std::string digits;
    int exponent = 0;
    ShortestDigits(value, digits, exponent);
    const std::string sci = Scientific(digits, exponent);
    if (scientificOnly) return Put(first, last, sign + sci);
    const std::string fixed = Fixed(digits, exponent);
    return Put(first, last, sign + (fixed.size() <= sci.size() ? fixed : sci));
}

inline from_chars_result FromChars(const char* first, const char* last, double& value) {
    if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first)))
        return {first, errc::invalid_argument};
    std::string text(first, last);
    // strtod reads hexadecimal floats; from_chars (general format) stops at the 'x'.
    const size_t digitsAt = text[0] == '-' ? 1 : 0;
    if (text.size() > digitsAt + 1 && text[digitsAt] == '0' &&
        (text[digitsAt + 1] == 'x' || text[digitsAt + 1] == 'X'))
        text.resize(digitsAt + 1);
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* ptr = first + (end - text.c_str());
    if (errno == ERANGE && std::isinf(parsed)) return {ptr, errc::result_out_of_range};
    value = parsed;
    return {ptr, errc{}};
}

}  // namespace web_compat

inline to_chars_result to_chars(char* first, char* last, double value) {
    return web_compat::ToChars(first, last, value, false);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    return web_compat::ToChars(first, last, value, format == chars_format::scientific);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return web_compat::FromChars(first, last, value);
}

}  // namespace std
