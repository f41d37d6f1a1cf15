/*
 * Pins down how CommonUtil reads colours and comma-separated lists. The same list function is
 * tried with text, integer and floating-point items. Text keeps empty items and inner blanks,
 * while a number list rejects an item that is not a complete number, and failures arrive as
 * ParseError.
 */
#include "util/common_util.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using game::CommonUtil;
using game::ParseError;

// Two hex digits per channel in the order red, green, blue, alpha, in either case: 80 at the end
// is 128 / 255. Text after the eighth digit is ignored.
TEST(CommonUtilTest, ColourTexts) {
    EXPECT_EQ(CommonUtil::ConvertHexToColor(""), glm::vec4(1, 1, 1, 1));
    const glm::vec4 red = CommonUtil::ConvertHexToColor("FF000080");
    EXPECT_EQ(red, glm::vec4(1, 0, 0, 128 / 255.0f));
    const glm::vec4 mixed = CommonUtil::ConvertHexToColor("0a7Fc3ffIGNORED");
    EXPECT_EQ(mixed, glm::vec4(10 / 255.0f, 127 / 255.0f, 195 / 255.0f, 1));

    // The last four are eight characters long, so they fail on a character and not on the length.
    for (const char* bad : {"FF0000", "FFFFFFF", "GG000000", "FF 00000", "-1000000", "0x000000"}) {
        EXPECT_THROW(CommonUtil::ConvertHexToColor(bad), ParseError) << bad;
    }
}

// Spaces are trimmed from the ends of the whole text before it is split, so the blank before b
// survives.
TEST(CommonUtilTest, StringListsKeepInnerBlanksAndEmptyItems) {
    using List = std::vector<std::string>;
    const struct {
        const char* text;
        List items;
    } cases[] = {
        {"t1,t2,t3", {"t1", "t2", "t3"}},
        {" a, b ", {"a", " b"}},
        {"a,,b", {"a", "", "b"}},
        {",", {"", ""}},
        {"", {}},
        {"   ", {""}},
        {"\ta ", {"\ta"}},  // only the space character is trimmed
        {"single", {"single"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommonUtil::ConvertStrToList<std::string>(c.text), c.items) << c.text;
    }
}

TEST(CommonUtilTest, NumberListsParseInTheFixedFormat) {
    EXPECT_EQ(CommonUtil::ConvertStrToList<int32_t>("10,20"), (std::vector<int32_t>{10, 20}));
    EXPECT_EQ(CommonUtil::ConvertStrToList<int32_t>(" 1 , -2,+3,\t4\t"),
              (std::vector<int32_t>{1, -2, 3, 4}));
    EXPECT_EQ(CommonUtil::ConvertStrToList<int32_t>("2147483647,-2147483648"),
              (std::vector<int32_t>{2147483647, -2147483647 - 1}));
    EXPECT_EQ(CommonUtil::ConvertStrToList<int32_t>(""), std::vector<int32_t>{});

    EXPECT_EQ(CommonUtil::ConvertStrToList<double>("1.5, -2.25 ,3e2,.5,+7,10"),
              (std::vector<double>{1.5, -2.25, 300, 0.5, 7, 10}));
    EXPECT_EQ(CommonUtil::ConvertStrToList<double>(""), std::vector<double>{});
}

// Integers one past either limit and doubles too large to hold, such as 1e400, are errors; they
// are not clamped or turned into infinity.
TEST(CommonUtilTest, MalformedNumberItemsFail) {
    const char* badInts[] = {"1,,2", "1,",  ",1",         "   ",         "1.5", "1e3",
                             "abc",  "1 2", "2147483648", "-2147483649", "+-1", "--1",
                             "+",    "-",   "0x10",       "1,a"};
    for (const char* text : badInts) {
        EXPECT_THROW(CommonUtil::ConvertStrToList<int32_t>(text), ParseError) << text;
    }
    const char* badDoubles[] = {"1,,2",  "1,5,", "1e400", "inf", "nan",   "-inf", "1,5;2",
                                "1.5.2", ".",    "1e",    "++1", "0x1p3", "1,0 5"};
    for (const char* text : badDoubles) {
        EXPECT_THROW(CommonUtil::ConvertStrToList<double>(text), ParseError) << text;
    }
}

TEST(CommonUtilTest, ParseErrorNamesTheItem) {
    try {
        CommonUtil::ConvertStrToList<int32_t>("1,x2");
        // Reached only when nothing was thrown; without it a missing error would pass.
        FAIL() << "no error";
    } catch (const ParseError& e) {
        EXPECT_NE(std::string(e.what()).find("'x2'"), std::string::npos) << e.what();
    }
}

}  // namespace
