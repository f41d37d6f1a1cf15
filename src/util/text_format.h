#pragma once
// Fills numbered placeholders ("{0}", "{1}", ...) of caption and format texts.
//
// Each argument is turned into text first: strings as they are, integers in decimal, floating
// values in their shortest round-trip form, booleans as "True"/"False". A doubled brace ("{{",
// "}}") is a literal brace and shows single ("{{0}}" reads "{0}"). A placeholder whose number
// has no argument, and any other lone brace, is copied unchanged: captions are data, and a
// caption with one placeholder too many should show, not fail.

#include <charconv>
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

// The filling itself, over texts already made.
std::string FormatTextList(std::string_view pattern, std::span<const std::string> args);

namespace text_format_detail {

inline std::string ToText(std::string_view text) {
    return std::string(text);
}
inline std::string ToText(const char* text) {
    return text ? std::string(text) : std::string();
}
inline std::string ToText(bool value) {
    return value ? "True" : "False";
}
inline std::string ToText(char c) {
    return std::string(1, c);
}

template <typename T>
requires(std::is_arithmetic_v<T> && !std::same_as<T, bool> && !std::same_as<T, char>) std::string
    ToText(T value) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

}  // namespace text_format_detail

template <typename... Args>
std::string FormatText(std::string_view pattern, const Args&... args) {
    const std::string texts[sizeof...(Args) + 1] = {text_format_detail::ToText(args)..., {}};
    return FormatTextList(pattern, std::span<const std::string>(texts, sizeof...(Args)));
}

}  // namespace game
