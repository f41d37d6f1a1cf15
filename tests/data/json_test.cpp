/*
 * Pins down what Json::Parse accepts and how the result looks: the kind of a number, exact 64-bit
 * integers, member order, error text and the nesting cap. Most tests feed in a short text and
 * either inspect the document or catch JsonError. The loaders' lenient reads depend on these
 * kinds, since 5 and 5.0 must remain distinguishable. WithinDepth is tested apart, on raw text
 * that need not be valid JSON.
 */
#include "platform/json/json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::Json;
using platform::JsonError;
using platform::JsonKind;

struct KindCase {
    const char* literal;
    JsonKind kind;
};

class JsonNumberKind : public testing::TestWithParam<KindCase> {};

TEST_P(JsonNumberKind, TypedByItsLiteral) {
    const auto doc = Json::Parse(std::string("{\"v\": ") + GetParam().literal + "}");
    EXPECT_EQ(Json::KindOf(doc["v"]), GetParam().kind) << GetParam().literal;
}

// The boundary cases sit one apart: 2147483647 is the last Int32 and 2147483648 the first Int64. A
// fraction or an exponent makes a Double even when the value is whole, as in 100.0 or 1e3.
INSTANTIATE_TEST_SUITE_P(
    Literals, JsonNumberKind,
    testing::Values(KindCase{"5", JsonKind::Int32}, KindCase{"0", JsonKind::Int32},
                    KindCase{"-0", JsonKind::Int32}, KindCase{"2147483647", JsonKind::Int32},
                    KindCase{"-2147483648", JsonKind::Int32},
                    KindCase{"2147483648", JsonKind::Int64},
                    KindCase{"-2147483649", JsonKind::Int64},
                    KindCase{"5000000000", JsonKind::Int64},
                    KindCase{"9223372036854775807", JsonKind::Int64},
                    KindCase{"-9223372036854775808", JsonKind::Int64},
                    KindCase{"100.0", JsonKind::Double}, KindCase{"1e3", JsonKind::Double},
                    KindCase{"1E+2", JsonKind::Double}, KindCase{"-0.5", JsonKind::Double},
                    KindCase{"0.0", JsonKind::Double}, KindCase{"true", JsonKind::Boolean},
                    KindCase{"null", JsonKind::Null}, KindCase{"\"5\"", JsonKind::String},
                    KindCase{"[]", JsonKind::Array}, KindCase{"{}", JsonKind::Object}));

TEST(Json, IntegersKeepTheirExactValue) {
    const auto doc =
        Json::Parse(R"({"a": 9223372036854775807, "b": -9223372036854775808, "c": 7})");
    // A double holds integers exactly only up to 2^53, so a parser that passed through double
    // would lose the last digits here.
    EXPECT_EQ(doc["a"].get<int64_t>(), INT64_MAX);
    EXPECT_EQ(doc["b"].get<int64_t>(), INT64_MIN);
    EXPECT_TRUE(doc["c"].is_number_integer());
    // Non-negative integers must be stored as signed too, so readers have one integer type to
    // handle.
    EXPECT_FALSE(doc["c"].is_number_unsigned());
}

TEST(Json, IntegerBeyond64BitsIsAnErrorNamingItsPlace) {
    // The first value is INT64_MAX plus one, which would still fit an unsigned 64-bit integer but
    // is refused all the same. The error has to carry the path of the member, /t/x.
    for (const char* text :
         {R"({"t": {"x": 9223372036854775808}})", R"({"t": {"x": 100000000000000000000000}})",
          R"({"t": {"x": -100000000000000000000000}})"}) {
        try {
            Json::Parse(text);
            ADD_FAILURE() << "parsed: " << text;
        } catch (const JsonError& e) {
            EXPECT_NE(std::string(e.what()).find("/t/x"), std::string::npos) << e.what();
        }
    }
}

TEST(Json, MembersKeepFileOrderAndARepeatedNameTakesTheLastValue) {
    const auto doc = Json::Parse(R"({"b": 1, "a": 2, "c": 3, "a": 4})");
    std::string order;
    for (const auto& [key, value] : doc.items()) order += key;
    // The repeated "a" keeps its first position, between b and c, but takes its last value, 4.
    EXPECT_EQ(order, "bac");
    EXPECT_EQ(doc["a"].get<int64_t>(), 4);
}

TEST(Json, SyntaxErrorNamesLineAndColumn) {
    try {
        Json::Parse("{\n  \"a\": 1,,\n  \"b\": 2\n}");
        FAIL();
    } catch (const JsonError& e) {
        const std::string what = e.what();
        // rfind with position 0 can match at the start alone, so this is a prefix test.
        EXPECT_EQ(what.rfind("json: ", 0), 0u) << what;
        EXPECT_NE(what.find("line 2"), std::string::npos) << what;
        // The JSON library's own bracketed prefix must not leak into the message.
        EXPECT_EQ(what.find("[json.exception"), std::string::npos) << what;
    }
}

TEST(Json, MalformedInputsAreErrorsNotCrashes) {
    // Besides plain syntax errors the list holds a lone surrogate, a byte that is not UTF-8, and a
    // zero byte inside a name. That last one needs an explicit length, or the string would end at
    // the zero.
    const std::string inputs[] = {"",
                                  " ",
                                  "{",
                                  "}",
                                  "{\"a\":}",
                                  "{} {}",
                                  "[1,]",
                                  "\"\\uD800\"",
                                  std::string("\"\xff\""),
                                  std::string("{\"a\0\": 1}", 10),
                                  "nul",
                                  "01",
                                  "1.",
                                  ".5",
                                  "-",
                                  "+1",
                                  "NaN",
                                  "Infinity",
                                  "/* */ {}"};
    for (const auto& text : inputs) EXPECT_THROW(Json::Parse(text), JsonError) << text;
}

TEST(Json, ByteOrderMarkIsSkipped) {
    EXPECT_EQ(Json::Parse("\xEF\xBB\xBF{\"a\": 1}")["a"].get<int64_t>(), 1);
}

TEST(Json, NestingIsCapped) {
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_NO_THROW(Json::Parse(nested(Json::kMaxDepth)));
    EXPECT_THROW(Json::Parse(nested(Json::kMaxDepth + 1)), JsonError);
    // Far past the cap the answer must still be an exception and not an exhausted stack.
    EXPECT_THROW(Json::Parse(nested(100000)), JsonError);
}

// Strings appear without quotes, null as empty text, and containers in compact form. A whole
// double keeps its ".0", so the log tells 30.0 from 30.
TEST(Json, ValueTextAsTheLogShowsIt) {
    const auto doc = Json::Parse(R"({"s": "5", "i": 5, "d": 30.0, "f": 5.5, "b": true, "n": null,
                                     "a": [1, "x"], "o": {"k": 1}})");
    EXPECT_EQ(Json::ValueText(doc["s"]), "5");
    EXPECT_EQ(Json::ValueText(doc["i"]), "5");
    EXPECT_EQ(Json::ValueText(doc["d"]), "30.0");
    EXPECT_EQ(Json::ValueText(doc["f"]), "5.5");
    EXPECT_EQ(Json::ValueText(doc["b"]), "true");
    EXPECT_EQ(Json::ValueText(doc["n"]), "");
    EXPECT_EQ(Json::ValueText(doc["a"]), R"([1,"x"])");
    EXPECT_EQ(Json::ValueText(doc["o"]), R"({"k":1})");
    EXPECT_EQ(Json::KindName(JsonKind::String), "String");
}

}  // namespace

namespace {

TEST(JsonDepth, CountsOnlyBracketsOutsideStrings) {
    // The first text opens an object, an array and an object, so its depth is 3: within 3 but not
    // within 2. In the fifth, the string closes after the escaped backslash, the brace returns to
    // depth 0, and the two brackets then reach 2, above the limit of 1.
    struct Case {
        const char* text;
        int max;
        bool within;
    } cases[] = {
        {R"({"a":[1,{"b":2}]})", 3, true},
        {R"({"a":[1,{"b":2}]})", 2, false},
        {R"({"a":"[[[[[[["})", 1, true},
        {R"({"a":"\"[[[["})", 1, true},  // an escaped quote does not end the string
        {R"({"a":"\\"}[[)", 1, false},   // an escaped backslash does
        {"", 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::Json::WithinDepth(c.text, c.max), c.within)
            << c.text << " max " << c.max;
    // About a million unclosed brackets: the scan must give its answer without needing the closing
    // ones.
    EXPECT_FALSE(
        platform::Json::WithinDepth(std::string(1u << 20, '['), platform::Json::kMaxDepth));
}

}  // namespace
