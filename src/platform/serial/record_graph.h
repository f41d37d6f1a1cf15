#pragma once
// The records of one decoded stream, before anything is built from them.
//
// RecordParser fills a RecordGraph; the typed reader and the JSON dump walk it. The graph holds
// string_views into the stream's bytes: it is valid only while those bytes live, and it never
// leaves the serial module. Every reference in it has been resolved to an object index, so a
// walker never meets an unknown id.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial/id_index.h"
#include "platform/serial/nrbf_format.h"

namespace platform::serial {

// The remoting type of one member or of an array's elements.
struct MemberType {
    BinaryType binary = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
    std::string_view className;                     // SystemClass and Class
    int32_t libraryId = 0;                          // Class
};

enum class ValueKind : uint8_t {
    Null,
    NullRun,    // `count` consecutive nulls (arrays only)
    Primitive,  // `primitive` with its payload in `bits`
    Object,     // an object of the graph: index in `bits`, id in `id`
    Failed,     // the parser's "no value, the error is set"; never in a graph
};

struct Value {
    ValueKind kind = ValueKind::Null;
    PrimitiveType primitive = PrimitiveType::None;
    int32_t id = 0;  // Object: the referenced id; NullRun: the count
    // Primitive payload: integers sign- or zero-extended, floats as their bit pattern, Char as a
    // code point, Decimal as an index into RecordGraph::decimals. Object: the object's index.
    uint64_t bits = 0;

    static Value ObjectAt(int32_t id, uint32_t index) {
        return Value{ValueKind::Object, PrimitiveType::None, id, index};
    }
    static Value Run(int32_t count) {
        return Value{ValueKind::NullRun, PrimitiveType::None, count, 0};
    }
    // Object: index into RecordGraph::objects.
    uint32_t index() const { return static_cast<uint32_t>(bits); }
};
static_assert(sizeof(Value) == 16, "values are kept small: a save holds thousands");

struct ClassMeta {
    std::string_view name;
    bool system = false;  // no library: a class of the runtime's own library
    bool typed = false;   // the record carried member types (else every value is a record)
    int32_t libraryId = 0;
    std::string normalizedName;  // filled only when the parser checks class names
    std::vector<std::string_view> memberNames;
    std::vector<MemberType> memberTypes;  // empty when !typed
};

struct ArrayInfo {
    BinaryArrayType shape = BinaryArrayType::Single;
    RecordType record = RecordType::BinaryArray;  // the record that carried it
    MemberType element;
    int32_t rank = 1;
    uint32_t firstDim = 0;  // lengths at dims[firstDim..], then lower bounds when offset
    int64_t length = 0;     // product of the lengths
};

enum class ObjectKind : uint8_t { Class, Array, String };

struct Object {
    ObjectKind kind = ObjectKind::Class;
    int32_t id = 0;
    uint32_t info = 0;  // Class: index into metas; Array: index into arrays
    // Class and Array: values[first .. first + count), members in order or elements (a null
    // run counts once). String: the text at bytes[first .. first + count).
    uint32_t first = 0;
    uint32_t count = 0;
};

struct RecordGraph {
    std::span<const uint8_t> bytes;  // the stream
    int32_t rootId = 0;
    int32_t headerId = 0;
    uint32_t root = 0;  // index of the root object
    std::vector<Object> objects;
    std::vector<Value> values;
    std::vector<ClassMeta> metas;
    std::vector<ArrayInfo> arrays;
    std::vector<int32_t> dims;
    std::vector<std::string_view> decimals;
    std::vector<std::pair<int32_t, std::string_view>> libraries;  // in stream order
    IdIndex indexById;

    std::string_view Text(const Object& o) const {
        return std::string_view(reinterpret_cast<const char*>(bytes.data()) + o.first, o.count);
    }
    std::span<const Value> ValuesOf(const Object& o) const {
        return std::span<const Value>(values).subspan(o.first, o.count);
    }
    std::string_view LibraryName(int32_t id) const {
        for (const auto& [libId, name] : libraries)
            if (libId == id) return name;
        return {};
    }
};

}  // namespace platform::serial
