#pragma once
// StreamReader: the work behind RecordParser::Parse (record_parser.h), one stream at a time.
// Internal to the serial module. Reading values, primitives and the top level is in
// stream_reader.cpp; class and array records in stream_reader_records.cpp.

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/serial/byte_reader.h"
#include "platform/serial/record_graph.h"
#include "platform/serial/record_parser.h"
#include "platform/serial/serial_error.h"

namespace platform::serial::detail {

inline constexpr uint32_t kUnresolved = std::numeric_limits<uint32_t>::max();
inline constexpr int32_t kMaxRank = 32;

inline bool IsClassRecord(uint8_t t) {
    return t >= 1 && t <= 5;
}
inline bool IsArrayRecord(uint8_t t) {
    return t == 7 || (t >= 15 && t <= 17);
}

// Which records may stand for a value declared with `slot`.
inline bool Accepts(BinaryType slot, uint8_t t) {
    switch (slot) {
        case BinaryType::String:
            return t == 6;
        case BinaryType::Object:
            return IsClassRecord(t) || IsArrayRecord(t) || t == 6;
        case BinaryType::SystemClass:
        case BinaryType::Class:
            return IsClassRecord(t) || IsArrayRecord(t);
        case BinaryType::ObjectArray:
            return t == 7 || t == 16;
        case BinaryType::StringArray:
            return t == 7 || t == 17;
        case BinaryType::PrimitiveArray:
            return t == 7 || t == 15;
        case BinaryType::Primitive:
            return false;
    }
    return false;
}

class StreamReader {
  public:
    StreamReader(std::span<const uint8_t> bytes, const ParseOptions& options, RecordGraph& graph)
        : in_(bytes), options_(options), g_(graph) {
        g_.bytes = bytes;
        // Sized for the runtime layout's density (about one object per 32 bytes and one value per
        // 8); other streams grow the vectors as they go.
        g_.indexById.Reserve(bytes.size() / 32 + 8);
        g_.values.reserve(bytes.size() / 8 + 8);
        g_.objects.reserve(bytes.size() / 32 + 8);
    }

    bool Run();
    SerialError& error() { return error_; }

  private:
    struct DepthGuard {
        int& depth;
        explicit DepthGuard(int& d) : depth(d) { ++depth; }
        ~DepthGuard() { --depth; }
    };

    // Failures are rare: kept out of line so that the reading paths stay small.
    [[gnu::cold, gnu::noinline]] bool Fail(SerialErrorCode code, std::string message) {
        return Fail(code, std::move(message), in_.offset());
    }
    [[gnu::cold, gnu::noinline]] bool Fail(SerialErrorCode code, std::string message,
                                           size_t offset) {
        error_ = SerialError{code, std::move(message), offset};
        return false;
    }
    [[gnu::cold, gnu::noinline]] bool Truncated(std::string_view what) {
        return Fail(SerialErrorCode::Truncated, Concat("stream ends inside ", what));
    }
    bool ReadU8(uint8_t& v, std::string_view what) { return in_.U8(v) || Truncated(what); }
    bool ReadI32(int32_t& v, std::string_view what) { return in_.I32(v) || Truncated(what); }
    // A non-negative count whose items take at least `minBytesEach` bytes each.
    bool ReadCount(int32_t& n, std::string_view what, size_t minBytesEach) {
        const size_t at = in_.offset();
        if (!ReadI32(n, what)) return false;
        if (n < 0 || static_cast<uint64_t>(n) * minBytesEach > in_.remaining()) {
            return Fail(
                SerialErrorCode::BadLength,
                Concat(what, " of ", n, " does not fit in the ", in_.remaining(), " bytes left"),
                at);
        }
        return true;
    }

    bool ReadString(std::string_view& out, std::string_view what);
    // Values come back by value (two registers, no stack round trip); Failed with the error set.
    Value ReadPrimitive(PrimitiveType p);
    bool ReadChar(uint64_t& codePoint);
    bool ReadAdditionalInfo(MemberType& type);
    bool ReadRecordType(uint8_t& t, std::string_view what);
    bool ReadLibrary();
    Value ReadValue(BinaryType slot, PrimitiveType primitive);
    Value ReadRecordValue(BinaryType slot, uint8_t t);
    bool ReadObjectRecord(uint8_t t, uint32_t& index);
    bool ReadClass(uint8_t t, uint32_t& index);
    bool CheckClassName(ClassMeta& meta, int32_t id, size_t at);
    bool ReadArray(uint8_t t, uint32_t& index);
    bool ReadElements(const MemberType& element, int64_t length, uint32_t objectIndex);
    bool AddObject(ObjectKind kind, int32_t id, size_t at, uint32_t& index);
    bool ResolveReferences();

    ByteReader in_;
    const ParseOptions& options_;
    RecordGraph& g_;
    SerialError error_;
    std::unordered_map<int32_t, std::string_view> libraries_;
    std::vector<Value> scratch_;  // elements of the arrays being read, innermost on top
    bool unresolved_ = false;
    int depth_ = 0;
};

}  // namespace platform::serial::detail
