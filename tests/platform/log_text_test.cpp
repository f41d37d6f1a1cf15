// Outside bytes in a log line: one line, no control codes, whole characters, a bounded length.
#include "platform/text/log_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;
using platform::LogText;

TEST(LogTextTest, EscapesEverythingThatIsNotPrintableText) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"plain text {\"a\": 1}", "plain text {\"a\": 1}"},
        {"two\nlines\r\n\tend", "two\\nlines\\r\\n\\tend"},
        {"nul\0here"s, "nul\\x00here"},
        {"\x1B[2J\x1B]0;title\x07", "\\x1B[2J\\x1B]0;title\\x07"},  // terminal escape codes
        {"del\x7F", "del\\x7F"},
        {"back\\slash", "back\\\\slash"},  // so \x41 in the input is not an A
        {"caf\xC3\xA9 \xED\x95\x9C \xF0\x9F\x8F\x83",
         "caf\xC3\xA9 \xED\x95\x9C \xF0\x9F\x8F\x83"},  // kept
        {"cut \xE2\x80", "cut \\xE2\\x80"},             // a character cut short
        {"\xC2\x9B"
         "31m",
         "\\xC2\\x9B31m"},                                            // C1 control (CSI)
        {"\xC0\xAF \xE0\x80\xAF \xED\xA0\x80 \xF4\x90\x80\x80 \xFF",  // overlong, surrogate, >
                                                                      // U+10FFFF
         "\\xC0\\xAF \\xE0\\x80\\xAF \\xED\\xA0\\x80 \\xF4\\x90\\x80\\x80 \\xFF"},
    };
    for (const Case& c : cases) EXPECT_EQ(LogText::Escape(c.in), c.out) << c.out;
}

TEST(LogTextTest, CapsTheLengthOnAWholeCharacterOrEscape) {
    EXPECT_EQ(LogText::Escape("abcdef", 4), "abcd… (6 bytes in all)");
    EXPECT_EQ(LogText::Escape("abcd", 4), "abcd");
    // The escape \x00 is four characters: it is not cut in half.
    EXPECT_EQ(LogText::Escape("ab\0cd"s, 4), "ab… (5 bytes in all)");
    // A character of three bytes counts as one and is never cut.
    EXPECT_EQ(LogText::Escape("\xED\x95\x9C\xED\x95\x9C\xED\x95\x9C", 2),
              "\xED\x95\x9C\xED\x95\x9C… (9 bytes in all)");
    const std::string huge(1 << 20, '\x1B');
    EXPECT_LE(LogText::Escape(huge, 512).size(), 512u + 40u);
}

}  // namespace
