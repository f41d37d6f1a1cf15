#pragma once
// Hand-written streams of sample::Node (serial_test_types.h) for the reader tests.

#include <string>

#include "support/nrbf_stream_builder.h"

namespace test {

inline constexpr int32_t kLib = 2;
inline const std::string kNodeList =
    "System.Collections.Generic.List`1[[Node, Other, Version=2.0.0.0, Culture=neutral, "
    "PublicKeyToken=null]]";

// Node's full layout; its values follow.
inline void NodeLayout(StreamBuilder& s, int32_t id) {
    s.Class(id, "Node",
            {{"_name", BinaryType::String},
             {"_children", BinaryType::SystemClass, PrimitiveType::None, kNodeList}},
            kLib);
}

// List`1[[Node]]'s full layout; its values follow.
inline void ListLayout(StreamBuilder& s, int32_t id) {
    s.Class(id, kNodeList,
            {{"_items", BinaryType::Class, PrimitiveType::None, "Node[]", kLib},
             {"_size", BinaryType::Primitive, PrimitiveType::Int32},
             {"_version", BinaryType::Primitive, PrimitiveType::Int32}},
            0);
}

// Node[] of `length`; its elements follow.
inline void NodeArray(StreamBuilder& s, int32_t id, int32_t length) {
    s.Record(RecordType::BinaryArray).I32(id).U8(0).I32(1).I32(length).U8(4).Str("Node").I32(kLib);
}

inline void Start(StreamBuilder& s) {
    s.Header().Library(kLib, "Other, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null");
}

// root "root" with children "root" (the string shared backwards) and "late" (a string defined
// after its use); both children's lists share one empty array, as the runtime's do.
inline std::vector<uint8_t> SharedStream() {
    StreamBuilder s;
    Start(s);
    NodeLayout(s, 1);
    s.String(3, "root").Ref(4);
    ListLayout(s, 4);
    s.Ref(5).I32(2).I32(2);
    NodeArray(s, 5, 3);
    s.Ref(6).Ref(7).Null();
    s.ClassWithId(6, 1).Ref(3).Ref(8);
    s.ClassWithId(7, 1).Ref(9).Ref(10);
    s.ClassWithId(8, 4).Ref(11).I32(0).I32(0);
    s.String(9, "late");
    s.ClassWithId(10, 4).Ref(11).I32(0).I32(0);
    NodeArray(s, 11, 0);
    s.End();
    return s.bytes();
}

// root whose only child is the root itself.
inline std::vector<uint8_t> CycleStream() {
    StreamBuilder s;
    Start(s);
    NodeLayout(s, 1);
    s.String(3, "loop").Ref(4);
    ListLayout(s, 4);
    s.Ref(5).I32(1).I32(1);
    NodeArray(s, 5, 1);
    s.Ref(1);
    s.End();
    return s.bytes();
}

}  // namespace test
