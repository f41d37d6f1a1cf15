#pragma once
// Small conveniences over the platform: colour texts and list texts of the tables.
//
// Both parsers throw ParseError for text they cannot read; the table loaders turn it into the
// load failure of the record being read.

#include <cstdint>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "util/parse_error.h"

namespace game {

class CommonUtil {
public:
    // Eight hex digits, red green blue alpha, each divided by 255; characters after the eighth
    // are ignored. An empty text (a missing or null colour) is opaque white.
    static glm::vec4 ConvertHexToColor(std::string_view hexStr);

    // A list written as one text of comma-separated items ("t1,t2,t3", "10,20"), for int32_t,
    // double and std::string items:
    //  - an empty text is an empty list;
    //  - blanks (the space character only) are trimmed from both ends of the whole text;
    //  - the text is split at every comma, keeping empty items ("a,,b" is three items);
    //  - strings are taken unchanged, blanks after a comma included (" a, b " is "a", " b");
    //  - numbers are read in the fixed "C" format (a point before the fraction) whatever the
    //    device locale, with white space around them allowed and an optional sign; an empty,
    //    malformed, non-finite or out-of-range number throws ParseError.
    template <typename T>
    static std::vector<T> ConvertStrToList(std::string_view text);

    // Development pause; nothing happens outside an editor, and there is none.
    static void EditorPause() {}
};

template <>
std::vector<int32_t> CommonUtil::ConvertStrToList<int32_t>(std::string_view text);
template <>
std::vector<double> CommonUtil::ConvertStrToList<double>(std::string_view text);
template <>
std::vector<std::string> CommonUtil::ConvertStrToList<std::string>(std::string_view text);

}  // namespace game
