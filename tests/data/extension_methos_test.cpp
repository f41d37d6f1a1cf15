/*
 * Checks the lenient readers that fetch one member of a JSON object. A missing key gives the
 * default silently, a value of the wrong kind gives the default and one log line, and null throws
 * for numbers but stays null for text. The number cases run through Read, which picks the reader
 * by name, while LogCapture collects what was logged.
 */
#include "data/extension_methos.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "data/table_load_error.h"
#include "data_test_support.h"
#include "platform/json/json.h"

namespace {

using game::ExtensionMethos;
using platform::JsonValue;

// Parsed on first use and then shared by the tests. If the fixture cannot be opened the text is
// empty, which Json::Parse rejects with an exception.
const JsonValue& Values() {
    static const JsonValue values = [] {
        std::ifstream in(data_test::Fixture("values.json"));
        std::stringstream ss;
        ss << in.rdbuf();
        return platform::Json::Parse(ss.str());
    }();
    return values;
}

struct ReadCase {
    const char* reader;
    const char* key;
    double expected;
    const char* log;  // the one expected line, or nullptr for none
};

// Widening to double lets one table of cases serve readers of different types; 5000000000 is still
// exact, as are all integers up to 2^53. A name that matches none of the four falls through to
// GetJsonDoubleAbs, so the names in the table must be spelled exactly.
double Read(const std::string& reader, const JsonValue& obj, const char* key) {
    if (reader == "Int") return ExtensionMethos::GetJsonInt(obj, key);
    if (reader == "Long") return static_cast<double>(ExtensionMethos::GetJsonLong(obj, key));
    if (reader == "Float") return ExtensionMethos::GetJsonFloat(obj, key);
    if (reader == "FloatAbs") return ExtensionMethos::GetJsonFloatAbs(obj, key);
    return ExtensionMethos::GetJsonDoubleAbs(obj, key);
}

class LenientNumberRead : public testing::TestWithParam<ReadCase> {};

TEST_P(LenientNumberRead, ValueDefaultAndLogLine) {
    const auto& c = GetParam();
    data_test::LogCapture log;
    EXPECT_DOUBLE_EQ(Read(c.reader, Values(), c.key), c.expected) << c.reader << " " << c.key;
    if (c.log) {
        // ASSERT, because the next line indexes the vector and must not run when it is empty.
        ASSERT_EQ(log.lines.size(), 1u) << c.reader << " " << c.key;
        EXPECT_EQ(log.lines[0], c.log);
    } else {
        // The message is built on failure alone, and then at least one line exists, so lines[0] is
        // valid.
        EXPECT_TRUE(log.lines.empty()) << c.reader << " " << c.key << ": " << log.lines[0];
    }
}

// Abs does not mean absolute value: -3 stays -3. Those readers accept integers as well as doubles,
// FloatAbs up to Int32 and DoubleAbs up to Int64. The others go by the kind of the literal, so Int
// refuses 30.0 although it is whole, and Float refuses 5.
INSTANTIATE_TEST_SUITE_P(
    Readers, LenientNumberRead,
    testing::Values(ReadCase{"DoubleAbs", "int5", 5.0, nullptr},
                    ReadCase{"DoubleAbs", "dbl5_5", 5.5, nullptr},
                    ReadCase{"DoubleAbs", "intNeg3", -3.0, nullptr},
                    ReadCase{"DoubleAbs", "int64", 5000000000.0, nullptr},
                    ReadCase{"DoubleAbs", "str5", 0, "!! Invalid Cast value:5 type:String"},
                    ReadCase{"DoubleAbs", "missing", 0, nullptr},
                    ReadCase{"DoubleAbs", "bool", 0, "!! Invalid Cast value:true type:Boolean"},
                    ReadCase{"Int", "int5", 5, nullptr}, ReadCase{"Int", "intNeg3", -3, nullptr},
                    ReadCase{"Int", "dbl5", 0, "!! Invalid Cast value:5.0 type:Double"},
                    ReadCase{"Int", "dbl30", 0, "!! Invalid Cast value:30.0 type:Double"},
                    ReadCase{"Int", "int64", 0, "!! Invalid Cast value:5000000000 type:Int64"},
                    ReadCase{"Int", "list", 0, "!! Invalid Cast value:[1,2] type:Array"},
                    ReadCase{"Int", "missing", 0, nullptr}, ReadCase{"Long", "int5", 5, nullptr},
                    ReadCase{"Long", "int64", 5000000000.0, nullptr},
                    ReadCase{"Long", "dbl5", 0, "!! Invalid Cast value:5.0 type:Double"},
                    ReadCase{"Float", "dbl5_5", 5.5, nullptr},
                    ReadCase{"Float", "int5", 0, "!! Invalid Cast value:5 type:Int32"},
                    ReadCase{"FloatAbs", "int5", 5.0, nullptr},
                    ReadCase{"FloatAbs", "dbl5_5", 5.5, nullptr},
                    ReadCase{"FloatAbs", "int64", 0, "!! Invalid Cast value:5000000000 type:Int64"},
                    ReadCase{"FloatAbs", "obj", 0, "!! Invalid Cast value:{\"a\":1} type:Object"}));

TEST(LenientRead, NullWhereANumberIsExpectedIsALoadFailure) {
    const std::function<void()> reads[] = {
        [] { ExtensionMethos::GetJsonInt(Values(), "null"); },
        [] { ExtensionMethos::GetJsonLong(Values(), "null"); },
        [] { ExtensionMethos::GetJsonFloat(Values(), "null"); },
        [] { ExtensionMethos::GetJsonFloatAbs(Values(), "null"); },
        [] { ExtensionMethos::GetJsonDoubleAbs(Values(), "null"); }};
    for (const auto& read : reads) {
        try {
            read();
            // Records the failure and carries on, so the remaining readers are still tried.
            ADD_FAILURE() << "null read as a number";
        } catch (const game::TableLoadError& e) {
            EXPECT_EQ(e.key(), "null");
        }
    }
}

TEST(LenientRead, StringReader) {
    data_test::LogCapture log;
    EXPECT_EQ(ExtensionMethos::GetJsonString(Values(), "strText"), "hello");
    EXPECT_EQ(ExtensionMethos::GetJsonString(Values(), "missing"), "");
    EXPECT_EQ(ExtensionMethos::GetJsonString(Values(), "null"), std::nullopt);
    // Checked before the int5 read, so the single line found afterwards must come from that read.
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(ExtensionMethos::GetJsonString(Values(), "int5"), "");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "!! Invalid Cast value:5 type:Int32");
}

TEST(LenientRead, FloatNarrowingOutOfRangeIsInfinityNotUndefined) {
    // Converting a double outside the float range (about 3.4e38) is undefined in C++, so the
    // narrowing has to produce a signed infinity itself.
    EXPECT_EQ(ExtensionMethos::GetJsonFloat(Values(), "dblBig"), INFINITY);
    EXPECT_EQ(ExtensionMethos::NarrowToFloat(-1e300), -INFINITY);
}

}  // namespace
