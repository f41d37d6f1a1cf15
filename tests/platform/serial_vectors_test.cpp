// The reference formatters' own streams: what we must read, and what our writer must reproduce
// byte for byte for the same object graph.

#include <gtest/gtest.h>

#include <map>

#include "platform/serial/serializer.h"
#include "platform/serial_test_types.h"
#include "platform/time/date_time.h"
#include "support/nrbf_stream_builder.h"

namespace {

using platform::DateTime;
using platform::DateTimeKind;
using platform::serial::Decode;
using platform::serial::DecodeToJson;
using platform::serial::Encode;
using platform::serial::SerialErrorCode;
using test::ReadVector;

// Builds in memory the graph that stream M7 holds, for the writer test. The child leaves B, S,
// Ints, Strs and Children at their defaults, so one graph covers false, null and empty values as
// well as filled ones.
sample::Item M7Graph() {
    sample::Item child;
    child.D = 0.5;
    child.I = -1;
    // 2^40 is 1099511627776, too big for 32 bits. The shift must start from an int64_t, because
    // shifting a plain int that far is undefined.
    child.L = int64_t{1} << 40;
    // The child's time is Unspecified and the root's is Utc, so the kind has to be written along
    // with the ticks for both to match.
    child.T = DateTime::FromParts(2000, 1, 1, 0, 0, 0, DateTimeKind::Unspecified);
    sample::Item root;
    root.D = 1.5;
    root.I = 42;
    root.L = 1234567890123;
    root.B = true;
    root.S = "hello";
    root.T = DateTime::FromParts(2020, 1, 2, 3, 4, 5, DateTimeKind::Utc);
    root.Ints = {1, 2, 3};
    root.Strs = {"x", "y"};
    root.Children = std::vector<sample::Item>{child};
    return root;
}

TEST(SerialVectorsTest, EveryReferenceStreamDecodesToRecords) {
    for (const char* name :
         {"V03", "V06", "V14", "V15", "V17", "V21", "V22", "M2", "M3", "M4", "M5", "M7"}) {
        const auto json = DecodeToJson(ReadVector(name));
        ASSERT_TRUE(json.ok()) << name << ": " << json.error().ToString();
        EXPECT_TRUE(json->contains("root")) << name;
        EXPECT_NO_THROW((void)json->dump()) << name;
    }
}

TEST(SerialVectorsTest, RecordTreesShowTheirContents) {
    const auto v03 = DecodeToJson(ReadVector("V03"));
    ASSERT_TRUE(v03.ok());
    const auto& list = (*v03)["root"];
    EXPECT_EQ(list["class"],
              "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, "
              "Culture=neutral, PublicKeyToken=b77a5c561934e089]]");
    EXPECT_EQ(list["members"]["_size"]["value"], 5);
    EXPECT_EQ(list["members"]["_items"]["type"], "Int32[]");
    EXPECT_EQ(list["members"]["_items"]["value"]["items"],
              nlohmann::ordered_json({1, 2, 3, 5, 8, 0, 0, 0}));

    const auto v15 = DecodeToJson(ReadVector("V15"));
    ASSERT_TRUE(v15.ok());
    EXPECT_EQ((*v15)["root"]["items"], nlohmann::ordered_json({"first", nullptr, "third"}));

    // Two members, one object written after the root: shown once, then as a reference.
    const auto v17 = DecodeToJson(ReadVector("V17"));
    ASSERT_TRUE(v17.ok());
    const auto& members = (*v17)["root"]["members"];
    EXPECT_EQ(members["First"]["value"]["members"]["Name"]["value"], "shared");
    EXPECT_EQ(members["First"]["value"]["members"]["Number"]["value"], 17);
    EXPECT_EQ(members["Second"]["value"], nlohmann::ordered_json({{"$ref", 3}}));
    EXPECT_EQ((*v17)["libraries"][0]["id"], 2);

    const auto v21 = DecodeToJson(ReadVector("V21"));
    ASSERT_TRUE(v21.ok());
    EXPECT_EQ((*v21)["root"].get<std::string>(), std::string("some\0data\0with\0null\0chars", 25));
    const auto v22 = DecodeToJson(ReadVector("V22"));
    ASSERT_TRUE(v22.ok());
    EXPECT_EQ((*v22)["root"], "\xE4\xBD\xA0\xE5\xA5\xBD");

    // Null runs expand in place; the enum key is its class with value__.
    const auto m7 = DecodeToJson(ReadVector("M7"));
    ASSERT_TRUE(m7.ok());
    const auto& strs = (*m7)["root"]["members"]["Strs"]["value"]["members"]["_items"]["value"];
    EXPECT_EQ(strs["items"], nlohmann::ordered_json({"x", "y", nullptr, nullptr}));
    EXPECT_EQ((*m7)["root"]["members"]["T"]["value"]["kind"], "Utc");
    EXPECT_EQ((*m7)["root"]["members"]["T"]["value"]["text"], "2020/01/02 03:04:05");
    const auto m5 = DecodeToJson(ReadVector("M5"));
    ASSERT_TRUE(m5.ok());
    const auto& pair = (*m5)["root"]["members"]["KeyValuePairs"]["value"]["items"][0]["members"];
    EXPECT_EQ(pair["key"]["value"]["class"], "Sample.Color");
    EXPECT_EQ(pair["key"]["value"]["members"]["value__"]["value"], 1);
    EXPECT_EQ(pair["value"]["value"], 10);
}

TEST(SerialVectorsTest, MalformedVectorsAreRefused) {
    for (const char* name : {"N1", "N2"}) {
        const auto json = DecodeToJson(ReadVector(name));
        EXPECT_FALSE(json.ok()) << name;
        // The typed reader has to refuse the stream too, not just the JSON one.
        EXPECT_FALSE(Decode<sample::Item>(ReadVector(name)).ok()) << name;
    }
    EXPECT_EQ(DecodeToJson(ReadVector("N1")).error().code, SerialErrorCode::BadRecordType);
    EXPECT_EQ(DecodeToJson(ReadVector("N2")).error().code, SerialErrorCode::BadRecordType);
}

TEST(SerialVectorsTest, TypedReaderBuildsTheReferenceClass) {
    const auto item = Decode<sample::Item>(ReadVector("M7"));
    ASSERT_TRUE(item.ok()) << item.error().ToString();
    EXPECT_EQ(item->D, 1.5);
    EXPECT_EQ(item->I, 42);
    EXPECT_EQ(item->L, 1234567890123);
    EXPECT_TRUE(item->B);
    EXPECT_EQ(item->S, "hello");
    EXPECT_EQ(item->T, DateTime::FromParts(2020, 1, 2, 3, 4, 5, DateTimeKind::Utc));
    EXPECT_EQ(item->Ints, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(item->Strs, (std::vector<std::string>{"x", "y"}));
    ASSERT_TRUE(item->Children.has_value());
    ASSERT_EQ(item->Children->size(), 1u);
    const auto& child = item->Children->front();
    EXPECT_EQ(child.I, -1);
    EXPECT_EQ(child.L, int64_t{1} << 40);
    EXPECT_FALSE(child.S.has_value());
    EXPECT_FALSE(child.Children.has_value());
    EXPECT_TRUE(child.Ints.empty());

    const auto ints = Decode<std::vector<int32_t>>(ReadVector("V03"));
    ASSERT_TRUE(ints.ok()) << ints.error().ToString();
    EXPECT_EQ(*ints, (std::vector<int32_t>{1, 2, 3, 5, 8}));
    const auto byName = Decode<std::map<std::string, int32_t>>(ReadVector("M4"));
    ASSERT_TRUE(byName.ok()) << byName.error().ToString();
    EXPECT_EQ(*byName, (std::map<std::string, int32_t>{{"one", 1}, {"two", 2}}));
    const auto byColor = Decode<std::map<sample::Color, int32_t>>(ReadVector("M5"));
    ASSERT_TRUE(byColor.ok()) << byColor.error().ToString();
    EXPECT_EQ(*byColor, (std::map<sample::Color, int32_t>{{sample::Color::Green, 10}}));
    // A null string has no place in a list of strings.
    EXPECT_EQ(Decode<std::vector<std::string>>(ReadVector("M3")).error().code,
              SerialErrorCode::TypeMismatch);
}

TEST(SerialVectorsTest, WriterReproducesTheReferenceBytes) {
    const platform::serial::EncodeOptions gen{.libraryName = sample::kGenLibrary};
    EXPECT_EQ(Encode(M7Graph(), gen), ReadVector("M7"));
    EXPECT_EQ(Encode(std::vector<int32_t>{1, 2, 3}), ReadVector("M2"));
    EXPECT_EQ(Encode(std::vector<int32_t>{1, 2, 3, 5, 8}), ReadVector("V03"));
    EXPECT_EQ(Encode(std::map<std::string, int32_t>{{"one", 1}, {"two", 2}}), ReadVector("M4"));
    EXPECT_EQ(Encode(std::map<sample::Color, int32_t>{{sample::Color::Green, 10}}, gen),
              ReadVector("M5"));
    EXPECT_EQ(Encode(std::map<std::string, std::string>{}), ReadVector("V06"));
}

}  // namespace
