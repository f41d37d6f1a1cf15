/*
 * Checks ParseForm directly, without a server or database: a text gives either its whole map of
 * decoded fields or nothing. The tables cover decoding, refusals and the cap on the number of
 * fields.
 */
#include "server/form.h"

#include <gtest/gtest.h>

#include <string>

namespace server {
namespace {

TEST(FormTest, WellFormedTextsGiveTheirFields) {
    struct Case {
        std::string text;
        FormFields fields;
    };
    const Case cases[] = {
        {"", {}},
        {"a=1", {{"a", "1"}}},
        {"a=1&b=x+y", {{"a", "1"}, {"b", "x y"}}},
        {"b=x%20y&a=", {{"a", ""}, {"b", "x y"}}},
        {"k=%2B%2F%3D", {{"k", "+/="}}},
        {"k%31=%00", {{"k1", std::string(1, '\0')}}},
        {"k=a=b", {{"k", "a=b"}}},
    };
    for (const Case& c : cases) {
        const auto got = ParseForm(c.text);
        ASSERT_TRUE(got) << c.text;
        EXPECT_EQ(*got, c.fields) << c.text;
    }
}

TEST(FormTest, MalformedTextsAreRefusedWhole) {
    const char* cases[] = {"a",    "=1",    "a=1&",  "&a=1",    "a=1&&b=2", "a=%",
                           "a=%4", "a=%zz", "a=%4g", "a=1&a=2", "%=1",      "a=1&b"};
    for (const char* text : cases) EXPECT_FALSE(ParseForm(text)) << text;
}

TEST(FormTest, TheNumberOfFieldsIsCapped) {
    std::string text;
    for (int i = 0; i < 33; ++i) text += (i ? "&f" : "f") + std::to_string(i) + "=1";
    // The text holds 33 fields, f0 to f32, so a cap of 32 refuses it and a cap of 33 accepts it:
    // the limit itself is allowed.
    EXPECT_FALSE(ParseForm(text, 32));
    EXPECT_TRUE(ParseForm(text, 33));
}

}  // namespace
}  // namespace server
