// The general record reader behind `save decode`: any class, shown as records.

#include <gtest/gtest.h>

#include "platform/serial/serializer.h"
#include "platform/serial_node_streams.h"

namespace {

using platform::serial::DecodeBytesToJson;
using namespace test;

// The root's only child is object 1 again. A $ref is written there, since descending into it once
// more would never end.
TEST(SerialJsonTest, ShowsACycleAsAReference) {
    const auto json = DecodeBytesToJson(CycleStream());
    ASSERT_TRUE(json.ok()) << json.error().ToString();
    const auto& root = (*json)["root"];
    EXPECT_EQ(root["$id"], 1);
    EXPECT_EQ(root["class"], "Node");
    EXPECT_EQ(root["library"], "Other, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null");
    // A class value is a record with its own members, so the path runs from the node through its
    // list to the list's array.
    const auto& items = root["members"]["_children"]["value"]["members"]["_items"]["value"];
    EXPECT_EQ(items["array"], "Node");
    EXPECT_EQ(items["items"][0], nlohmann::ordered_json({{"$ref", 1}}));
}

TEST(SerialJsonTest, ShowsSharedObjectsOnceAndStringsEverywhere) {
    const auto json = DecodeBytesToJson(SharedStream());
    ASSERT_TRUE(json.ok()) << json.error().ToString();
    const auto& children =
        (*json)["root"]["members"]["_children"]["value"]["members"]["_items"]["value"]["items"];
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0]["members"]["_name"]["value"], "root");
    EXPECT_EQ(children[1]["members"]["_name"]["value"], "late");
    EXPECT_EQ(children[2], nullptr);
    // The empty array both lists share: written out under the first, referenced by the second.
    const auto& first = children[0]["members"]["_children"]["value"]["members"]["_items"]["value"];
    const auto& second = children[1]["members"]["_children"]["value"]["members"]["_items"]["value"];
    EXPECT_EQ(first["$id"], 11);
    EXPECT_EQ(second, nlohmann::ordered_json({{"$ref", 11}}));
    EXPECT_FALSE(json->contains("unreferenced"));
}

TEST(SerialJsonTest, ShowsLongNullRunsByTheirCount) {
    StreamBuilder s;
    s.Header().Record(RecordType::ArraySingleString).I32(1).I32(1003);
    s.String(2, "a").Record(RecordType::ObjectNullMultiple256).U8(2);
    s.Record(RecordType::ObjectNullMultiple).I32(1000).End();
    const auto json = DecodeBytesToJson(s.bytes());
    ASSERT_TRUE(json.ok()) << json.error().ToString();
    EXPECT_EQ((*json)["root"]["items"],
              nlohmann::ordered_json::parse(R"(["a", null, null, {"$nulls": 1000}])"));
}

TEST(SerialJsonTest, ListsUnreferencedObjectsAndRepairsText) {
    StreamBuilder s;
    // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is a plain '(' and cannot continue it. Only
    // the 0xC3 is replaced by U+FFFD; the '(' stays.
    s.Header().String(1, "root").String(2, std::string("bad \xC3\x28 text")).End();
    const auto json = DecodeBytesToJson(s.bytes());
    ASSERT_TRUE(json.ok()) << json.error().ToString();
    EXPECT_EQ((*json)["root"], "root");
    ASSERT_EQ((*json)["unreferenced"].size(), 1u);
    EXPECT_EQ((*json)["unreferenced"][0], "bad \xEF\xBF\xBD( text");
    // dump() throws on invalid UTF-8 by default, so this would fail if the bad byte had been
    // passed through.
    EXPECT_NO_THROW((void)json->dump());
}

TEST(SerialJsonTest, ShowsUntypedMembersAndOddPrimitives) {
    // A class record without member types: every value is a record of its own.
    StreamBuilder s;
    s.Header().Record(RecordType::SystemClassWithMembers).I32(1).Str("Loose").I32(4);
    s.Str("n").Str("c").Str("d").Str("f");
    s.Record(RecordType::MemberPrimitiveTyped).U8(8).I32(-7);
    s.Record(RecordType::MemberPrimitiveTyped).U8(3).U8(0xEA).U8(0xB0).U8(0x80);  // U+AC00
    // This primitive is stored as text, so the trailing zero of "12.50" survives.
    s.Record(RecordType::MemberPrimitiveTyped).U8(5).Str("12.50");
    s.Record(RecordType::MemberPrimitiveTyped).U8(6).F64(std::numeric_limits<double>::quiet_NaN());
    s.End();
    const auto json = DecodeBytesToJson(s.bytes());
    ASSERT_TRUE(json.ok()) << json.error().ToString();
    const auto& m = (*json)["root"]["members"];
    EXPECT_EQ(m["n"]["type"], "Int32");
    EXPECT_EQ(m["n"]["value"], -7);
    EXPECT_EQ(m["c"]["value"], "\xEA\xB0\x80");
    EXPECT_EQ(m["d"]["value"], "12.50");
    // JSON has no literal for NaN, so the value is shown as a string.
    EXPECT_EQ(m["f"]["value"], "NaN");
}

}  // namespace
