// The typed reader on streams other writers (or attackers) could produce.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/serial/serializer.h"
#include "platform/serial_node_streams.h"
#include "platform/serial_test_types.h"

namespace {

using platform::serial::DecodeBytes;
using platform::serial::DecodeBytesToJson;
using platform::serial::EncodeBytes;
using platform::serial::SerialErrorCode;
using sample::Node;
using namespace test;

// Decodes as a Node and returns the error code. BadValue comes back on an unexpected success too,
// but EXPECT_FALSE has failed the test by then, so a case expecting BadValue cannot pass by
// accident.
SerialErrorCode NodeError(const std::vector<uint8_t>& bytes) {
    const auto result = DecodeBytes<Node>(bytes);
    EXPECT_FALSE(result.ok());
    return result.ok() ? SerialErrorCode::BadValue : result.error().code;
}

// Child 6 takes its name from string 3, defined earlier; child 7 takes its from string 9, defined
// later. Both lists use array 11, which is sharing and not a cycle, so it must be accepted.
TEST(SerialReaderTest, FollowsForwardAndSharedReferences) {
    const auto node = DecodeBytes<Node>(SharedStream());
    ASSERT_TRUE(node.ok()) << node.error().ToString();
    EXPECT_EQ(node->_name, "root");
    // The array has 3 slots but _size is 2, so the null in the last slot is not read as a child.
    ASSERT_EQ(node->_children.size(), 2u);
    EXPECT_EQ(node->_children[0]._name, "root");
    EXPECT_EQ(node->_children[1]._name, "late");
    EXPECT_TRUE(node->_children[1]._children.empty());
}

TEST(SerialReaderTest, FindsMembersByNameAndIgnoresOthers) {
    StreamBuilder s;
    Start(s);
    s.Class(1, "Node",
            {{"_children", BinaryType::SystemClass, PrimitiveType::None, kNodeList},
             {"_extra", BinaryType::Primitive, PrimitiveType::Int32},
             {"_name", BinaryType::String}},
            kLib);
    // Values follow the order this class record declares, not the order in NodeLayout; the 7
    // belongs to _extra and is skipped.
    s.Ref(4).I32(7).String(3, "reordered");
    ListLayout(s, 4);
    // With _size 0, the four null slots of the array are spare capacity and not elements.
    s.Ref(5).I32(0).I32(0);
    NodeArray(s, 5, 4);
    s.Record(RecordType::ObjectNullMultiple256).U8(4);
    s.End();
    const auto node = DecodeBytes<Node>(s.bytes());
    ASSERT_TRUE(node.ok()) << node.error().ToString();
    EXPECT_EQ(node->_name, "reordered");
}

TEST(SerialReaderTest, NullRunsFillTheUnusedCapacity) {
    for (const bool longRun : {false, true}) {
        StreamBuilder s;
        Start(s);
        NodeLayout(s, 1);
        s.String(3, "a").Ref(4);
        ListLayout(s, 4);
        s.Ref(5).I32(1).I32(1);
        NodeArray(s, 5, 301);
        s.Ref(6);
        if (longRun)
            s.Record(RecordType::ObjectNullMultiple).I32(300);
        else
            s.Record(RecordType::ObjectNullMultiple256)
                .U8(200)
                .Record(RecordType::ObjectNullMultiple256)
                .U8(99)
                .Null();
        s.ClassWithId(6, 1).String(7, "b").Ref(8);
        s.ClassWithId(8, 4).Ref(9).I32(0).I32(0);
        NodeArray(s, 9, 0);
        s.End();
        const auto node = DecodeBytes<Node>(s.bytes());
        ASSERT_TRUE(node.ok()) << node.error().ToString();
        ASSERT_EQ(node->_children.size(), 1u);
        EXPECT_EQ(node->_children[0]._name, "b");
    }
}

TEST(SerialReaderTest, RefusesCycles) {
    EXPECT_EQ(NodeError(CycleStream()), SerialErrorCode::Cycle);
    // A list whose items are the list itself.
    StreamBuilder s;
    Start(s);
    NodeLayout(s, 1);
    s.String(3, "x").Ref(4);
    ListLayout(s, 4);
    // List 4 names itself as its own _items. The cycle is reported even though _size is 0 and the
    // target is a list where an array belongs.
    s.Ref(4).I32(0).I32(0);
    s.End();
    EXPECT_EQ(NodeError(s.bytes()), SerialErrorCode::Cycle);
}

// The typed reader accepts only classes that the requested C++ type calls for, so a foreign class
// in a Node slot is refused even though it has no members.
TEST(SerialReaderTest, RefusesClassesNobodyAskedFor) {
    StreamBuilder s;
    Start(s);
    NodeLayout(s, 1);
    s.String(3, "x").Ref(4);
    ListLayout(s, 4);
    s.Ref(5).I32(1).I32(1);
    NodeArray(s, 5, 1);
    s.Class(6, "Evil", {}, kLib);
    s.End();
    EXPECT_EQ(NodeError(s.bytes()), SerialErrorCode::UnknownClass);
    // The same stream is a fine record tree for the general reader.
    EXPECT_TRUE(DecodeBytesToJson(s.bytes()).ok());
}

TEST(SerialReaderTest, RefusesAnotherRootClass) {
    Node node{._name = "n", ._children = {}};
    // The bytes are a valid Node stream; only the requested type differs.
    const auto asItem = DecodeBytes<sample::Item>(EncodeBytes(node));
    ASSERT_FALSE(asItem.ok());
    EXPECT_EQ(asItem.error().code, SerialErrorCode::WrongRootClass);

    StreamBuilder s;
    s.Header().String(1, "just a string").End();
    EXPECT_EQ(NodeError(s.bytes()), SerialErrorCode::WrongRootClass);
}

TEST(SerialReaderTest, RefusesMembersOfTheWrongKind) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        SerialErrorCode code;
    };
    std::vector<Case> cases;
    {
        StreamBuilder s;  // _name declared Int32
        Start(s);
        s.Class(1, "Node",
                {{"_name", BinaryType::Primitive, PrimitiveType::Int32},
                 {"_children", BinaryType::SystemClass, PrimitiveType::None, kNodeList}},
                kLib);
        // The values match the declared types, so the mismatch lies between the stream's _name and
        // the C++ member, not in the encoding.
        s.I32(5).Null().End();
        cases.push_back({"int name", s.bytes(), SerialErrorCode::TypeMismatch});
    }
    {
        StreamBuilder s;  // _children refers to a string
        Start(s);
        NodeLayout(s, 1);
        // Reference 3 resolves, but to the name string just defined and not to a list.
        s.String(3, "x").Ref(3).End();
        cases.push_back({"string list", s.bytes(), SerialErrorCode::TypeMismatch});
    }
    {
        StreamBuilder s;  // _children null (the list is not nullable)
        Start(s);
        NodeLayout(s, 1);
        s.String(3, "x").Null().End();
        cases.push_back({"null list", s.bytes(), SerialErrorCode::TypeMismatch});
    }
    {
        StreamBuilder s;  // no _children at all
        Start(s);
        s.Class(1, "Node", {{"_name", BinaryType::String}}, kLib);
        s.String(3, "x").End();
        cases.push_back({"missing member", s.bytes(), SerialErrorCode::MissingMember});
    }
    {
        StreamBuilder s;  // a null element inside _size
        Start(s);
        NodeLayout(s, 1);
        s.String(3, "x").Ref(4);
        ListLayout(s, 4);
        s.Ref(5).I32(1).I32(1);
        NodeArray(s, 5, 1);
        // _size 1 makes this null slot an element, and a Node cannot be null. Past _size the same
        // null would be accepted.
        s.Null().End();
        cases.push_back({"null element", s.bytes(), SerialErrorCode::TypeMismatch});
    }
    {
        StreamBuilder s;  // _size beyond the items
        Start(s);
        NodeLayout(s, 1);
        s.String(3, "x").Ref(4);
        ListLayout(s, 4);
        // _size 2 over an array of one slot. The slot is null, which alone would give
        // TypeMismatch, so BadValue shows that the size is checked before any element is
        // converted.
        s.Ref(5).I32(2).I32(2);
        NodeArray(s, 5, 1);
        s.Null().End();
        cases.push_back({"size past capacity", s.bytes(), SerialErrorCode::BadValue});
    }
    for (const auto& c : cases) EXPECT_EQ(NodeError(c.bytes), c.code) << c.what;
}

TEST(SerialReaderTest, RefusesLengthsTheBytesCannotHold) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        SerialErrorCode code;
    };
    std::vector<Case> cases;
    {
        StreamBuilder s;
        s.Header()
            .Record(RecordType::BinaryObjectString)
            .I32(1)
            .U8(0xFF)
            .U8(0xFF)
            .U8(0xFF)
            .U8(0xFF)
            .U8(0x07)
            .End();
        cases.push_back({"2 GB string", s.bytes(), SerialErrorCode::BadLength});
    }
    {
        StreamBuilder s;
        s.Header()
            .Record(RecordType::BinaryObjectString)
            .I32(1)
            .U8(0xFF)
            .U8(0xFF)
            .U8(0xFF)
            .U8(0xFF)
            .U8(0x7F)
            .End();
        cases.push_back({"length past 31 bits", s.bytes(), SerialErrorCode::BadLength});
    }
    {
        StreamBuilder s;
        s.Header().Record(RecordType::ArraySinglePrimitive).I32(1).I32(0x7FFFFFFF).U8(8).End();
        cases.push_back({"2^31 ints", s.bytes(), SerialErrorCode::BadLength});
    }
    {
        StreamBuilder s;
        Start(s);
        s.Record(RecordType::ClassWithMembersAndTypes).I32(1).Str("Node").I32(0x7FFFFFFF).End();
        cases.push_back({"2^31 members", s.bytes(), SerialErrorCode::BadLength});
    }
    {
        StreamBuilder s;
        s.Header()
            .Record(RecordType::BinaryArray)
            .I32(1)
            .U8(2)
            .I32(2)
            .I32(65536)
            .I32(65536)
            .U8(2)
            .End();
        cases.push_back({"2^32 elements", s.bytes(), SerialErrorCode::BadLength});
    }
    {
        StreamBuilder s;
        s.Header().Record(RecordType::BinaryArray).I32(1).U8(2).I32(0x7FFFFFFF).End();
        cases.push_back({"huge rank", s.bytes(), SerialErrorCode::BadLength});
    }
    {
        StreamBuilder s;
        s.Header().Record(RecordType::ArraySingleObject).I32(1).I32(3);
        s.Record(RecordType::ObjectNullMultiple).I32(0x7FFFFFFF).End();
        cases.push_back({"null run past the end", s.bytes(), SerialErrorCode::BadLength});
    }
    {
        // 2^31 - 1 nulls in a few bytes, and a list that claims them all: refused, not built.
        StreamBuilder s;
        Start(s);
        NodeLayout(s, 1);
        s.String(3, "x").Ref(4);
        ListLayout(s, 4);
        s.Ref(5).I32(0x7FFFFFFF).I32(0);
        NodeArray(s, 5, 0x7FFFFFFF);
        s.Record(RecordType::ObjectNullMultiple).I32(0x7FFFFFFF).End();
        cases.push_back({"2^31 nulls", s.bytes(), SerialErrorCode::TooLarge});
    }
    for (const auto& c : cases) {
        EXPECT_EQ(NodeError(c.bytes), c.code) << c.what;
        // A huge array of nulls is a fine stream, only no list to build; the rest is broken.
        EXPECT_EQ(DecodeBytesToJson(c.bytes).ok(), c.code == SerialErrorCode::TooLarge) << c.what;
    }
}

TEST(SerialReaderTest, RefusesMalformedStructure) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        SerialErrorCode code;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, SerialErrorCode::Truncated});
    cases.push_back(
        {"no header", StreamBuilder().String(1, "x").End().bytes(), SerialErrorCode::BadHeader});
    cases.push_back({"version 2",
                     StreamBuilder()
                         .Record(RecordType::SerializedStreamHeader)
                         .I32(1)
                         .I32(-1)
                         .I32(2)
                         .I32(0)
                         .End()
                         .bytes(),
                     SerialErrorCode::BadHeader});
    cases.push_back(
        {"no end", StreamBuilder().Header().String(1, "x").bytes(), SerialErrorCode::Truncated});
    cases.push_back({"trailing", StreamBuilder().Header().String(1, "x").End().U8(0).bytes(),
                     SerialErrorCode::TrailingData});
    cases.push_back({"unknown record", StreamBuilder().Header().U8(0x63).End().bytes(),
                     SerialErrorCode::BadRecordType});
    cases.push_back({"method call", StreamBuilder().Header().U8(21).End().bytes(),
                     SerialErrorCode::Unsupported});
    cases.push_back({"missing root", StreamBuilder().Header(9).String(1, "x").End().bytes(),
                     SerialErrorCode::DanglingReference});
    cases.push_back({"duplicate id",
                     StreamBuilder().Header().String(1, "x").String(1, "y").End().bytes(),
                     SerialErrorCode::DuplicateId});
    {
        StreamBuilder s;
        s.Header().Record(RecordType::ArraySingleObject).I32(1).I32(1).Ref(7).End();
        cases.push_back({"dangling reference", s.bytes(), SerialErrorCode::DanglingReference});
    }
    {
        StreamBuilder s;
        s.Header().Class(1, "Node", {}, 5).End();
        cases.push_back({"undefined library", s.bytes(), SerialErrorCode::UnknownLibrary});
    }
    {
        StreamBuilder s;
        s.Header()
            .Record(RecordType::ArraySingleObject)
            .I32(1)
            .I32(1)
            .Record(RecordType::MessageEnd)
            .End();
        cases.push_back({"end record as an element", s.bytes(), SerialErrorCode::BadRecordType});
    }
    {
        // Inline objects nested far deeper than any save: each holds the next as an Object member.
        StreamBuilder s;
        s.Header();
        for (int i = 1; i <= 100; ++i) s.Class(i, "Deep", {{"next", BinaryType::Object}}, 0);
        s.Null().End();
        cases.push_back({"deep nesting", s.bytes(), SerialErrorCode::TooDeep});
    }
    for (const auto& c : cases) {
        const auto json = DecodeBytesToJson(c.bytes);
        ASSERT_FALSE(json.ok()) << c.what;
        EXPECT_EQ(json.error().code, c.code) << c.what << ": " << json.error().ToString();
    }
}

// A map would silently keep one of two equal keys, so the reader has to detect the repeat itself.
// The test builds such a stream by patching one byte of a valid one.
TEST(SerialReaderTest, RefusesADictionaryKeyTwice) {
    using Map = std::map<sample::Color, int32_t>;
    auto bytes = EncodeBytes(Map{{sample::Color::Red, 7}, {sample::Color::Green, 9}});
    ASSERT_TRUE(DecodeBytes<Map>(bytes).ok());
    // The second pair ends the stream: its key's value__ (Green = 1), then its value (9).
    const uint8_t tail[] = {1, 0, 0, 0, 9, 0, 0, 0, 11};
    // Proves that the last 9 bytes are the 4-byte key, the 4-byte value and the end record. If the
    // writer's layout changed, the patch below would hit some other byte.
    ASSERT_TRUE(std::equal(std::end(tail) - 9, std::end(tail), bytes.end() - 9));
    // Integers are little-endian, so this is the key's lowest byte, and changing 1 to 0 turns
    // Green into Red.
    bytes[bytes.size() - 9] = 0;  // now Red as well
    const auto result = DecodeBytes<Map>(bytes);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().code, SerialErrorCode::BadValue);
}

TEST(SerialReaderTest, EveryPrefixOfAStreamIsRefused) {
    for (const auto& bytes :
         {SharedStream(), EncodeBytes(Node{"n", {Node{"m", {}}, Node{"k", {}}}})}) {
        ASSERT_TRUE(DecodeBytes<Node>(bytes).ok());
        for (size_t n = 0; n < bytes.size(); ++n) {
            const std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<long>(n));
            EXPECT_FALSE(DecodeBytes<Node>(prefix).ok()) << n;
            EXPECT_FALSE(DecodeBytesToJson(prefix).ok()) << n;
        }
    }
}

TEST(SerialReaderTest, RecursiveClassesRoundTrip) {
    // Three levels deep, with the name "a" on both the root and a child, so equal strings must
    // come back in both places.
    Node tree{"a", {Node{"b", {Node{"c", {}}}}, Node{"a", {}}}};
    const auto back = DecodeBytes<Node>(EncodeBytes(tree));
    ASSERT_TRUE(back.ok()) << back.error().ToString();
    ASSERT_EQ(back->_children.size(), 2u);
    EXPECT_EQ(back->_children[0]._children[0]._name, "c");
    EXPECT_EQ(back->_children[1]._name, "a");
}

}  // namespace
