#include "platform/serial/record_parser.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "platform/serial/byte_reader.h"
#include "platform/serial/type_name.h"

namespace platform::serial {
namespace {

constexpr uint32_t kUnresolved = std::numeric_limits<uint32_t>::max();
constexpr int32_t kMaxRank = 32;

bool IsClassRecord(uint8_t t) { return t >= 1 && t <= 5; }
bool IsArrayRecord(uint8_t t) { return t == 7 || (t >= 15 && t <= 17); }

// Which records may stand for a value declared with `slot`.
bool Accepts(BinaryType slot, uint8_t t) {
    switch (slot) {
        case BinaryType::String: return t == 6;
        case BinaryType::Object: return IsClassRecord(t) || IsArrayRecord(t) || t == 6;
        case BinaryType::SystemClass:
        case BinaryType::Class: return IsClassRecord(t) || IsArrayRecord(t);
        case BinaryType::ObjectArray: return t == 7 || t == 16;
        case BinaryType::StringArray: return t == 7 || t == 17;
        case BinaryType::PrimitiveArray: return t == 7 || t == 15;
        case BinaryType::Primitive: return false;
    }
    return false;
}

class Parser {
public:
    Parser(std::span<const uint8_t> bytes, const ParseOptions& options, RecordGraph& graph)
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
    [[gnu::cold, gnu::noinline]] bool Fail(SerialErrorCode code, std::string message, size_t offset) {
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
            return Fail(SerialErrorCode::BadLength,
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

bool Parser::ReadString(std::string_view& out, std::string_view what) {
    // LengthPrefixedString: 7 bits per byte, low first, at most 5 bytes and 31 bits.
    uint32_t length = 0;
    const size_t at = in_.offset();
    for (int i = 0;; ++i) {
        uint8_t b = 0;
        if (!ReadU8(b, what)) return false;
        if (i == 4 && b > 0x07) {
            return Fail(SerialErrorCode::BadLength, Concat("length of ", what, " exceeds 31 bits"), at);
        }
        length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0) break;
    }
    if (length > in_.remaining()) {
        return Fail(SerialErrorCode::BadLength,
                    Concat(what, " of ", length, " bytes does not fit in the ", in_.remaining(), " left"),
                    at);
    }
    return in_.Bytes(length, out);
}

bool Parser::ReadChar(uint64_t& codePoint) {
    const size_t at = in_.offset();
    uint8_t lead = 0;
    if (!ReadU8(lead, "a char")) return false;
    int extra = 0;
    uint32_t cp = lead;
    if (lead >= 0xC2 && lead <= 0xDF) extra = 1, cp = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF) extra = 2, cp = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4) extra = 3, cp = lead & 0x07;
    else if (lead >= 0x80) return Fail(SerialErrorCode::BadValue, "invalid UTF-8 char", at);
    for (int i = 0; i < extra; ++i) {
        uint8_t b = 0;
        if (!ReadU8(b, "a char")) return false;
        if ((b & 0xC0) != 0x80) return Fail(SerialErrorCode::BadValue, "invalid UTF-8 char", at);
        cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr uint32_t kMinForLength[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMinForLength[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return Fail(SerialErrorCode::BadValue, "invalid UTF-8 char", at);
    }
    codePoint = cp;
    return true;
}

Value Parser::ReadPrimitive(PrimitiveType p) {
    constexpr Value kFailed{ValueKind::Failed};
    Value out{ValueKind::Primitive, p, 0, 0};
    if (p == PrimitiveType::Char) return ReadChar(out.bits) ? out : kFailed;
    if (p == PrimitiveType::Decimal) {
        std::string_view text;
        if (!ReadString(text, "a decimal")) return kFailed;
        out.bits = g_.decimals.size();
        g_.decimals.push_back(text);
        return out;
    }
    const int size = PrimitiveSize(p);
    if (size == 0) {
        Fail(SerialErrorCode::BadValue, Concat("no value of primitive type ", int(p)));
        return kFailed;
    }
    uint64_t raw = 0;
    if (!in_.Raw(size, raw)) {
        Truncated(Concat(PrimitiveName(p), " value"));
        return kFailed;
    }
    switch (p) {  // sign-extend the signed ones so that readers see the value in 64 bits
        case PrimitiveType::SByte: raw = static_cast<uint64_t>(int64_t{static_cast<int8_t>(raw)}); break;
        case PrimitiveType::Int16: raw = static_cast<uint64_t>(int64_t{static_cast<int16_t>(raw)}); break;
        case PrimitiveType::Int32: raw = static_cast<uint64_t>(int64_t{static_cast<int32_t>(raw)}); break;
        default: break;
    }
    out.bits = raw;
    return out;
}

bool Parser::ReadAdditionalInfo(MemberType& type) {
    switch (type.binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: {
            uint8_t p = 0;
            if (!ReadU8(p, "a member type")) return false;
            if (!IsValuePrimitive(p)) {
                return Fail(SerialErrorCode::BadValue, Concat("unknown primitive type ", p), in_.offset() - 1);
            }
            type.primitive = static_cast<PrimitiveType>(p);
            return true;
        }
        case BinaryType::SystemClass: return ReadString(type.className, "a class name");
        case BinaryType::Class: {
            if (!ReadString(type.className, "a class name") ||
                !ReadI32(type.libraryId, "a library id")) {
                return false;
            }
            if (!libraries_.contains(type.libraryId)) {
                return Fail(SerialErrorCode::UnknownLibrary,
                            Concat("library ", type.libraryId, " is not defined yet"),
                            in_.offset() - 4);
            }
            return true;
        }
        default: return true;
    }
}

// The next record's type, consuming the library records that may precede any record.
bool Parser::ReadRecordType(uint8_t& t, std::string_view what) {
    for (;;) {
        if (!ReadU8(t, what)) return false;
        if (t != static_cast<uint8_t>(RecordType::BinaryLibrary)) return true;
        if (!ReadLibrary()) return false;
    }
}

bool Parser::ReadLibrary() {
    const size_t at = in_.offset();
    int32_t id = 0;
    std::string_view name;
    if (!ReadI32(id, "a library record") || !ReadString(name, "a library name")) return false;
    if (!libraries_.emplace(id, name).second) {
        return Fail(SerialErrorCode::DuplicateId, Concat("library id ", id, " twice"), at);
    }
    g_.libraries.emplace_back(id, name);
    return true;
}

Value Parser::ReadValue(BinaryType slot, PrimitiveType primitive) {
    if (slot == BinaryType::Primitive) return ReadPrimitive(primitive);
    uint8_t t = 0;
    if (!ReadRecordType(t, "a member value")) return Value{ValueKind::Failed};
    return ReadRecordValue(slot, t);
}

Value Parser::ReadRecordValue(BinaryType slot, uint8_t t) {
    constexpr Value kFailed{ValueKind::Failed};
    const size_t at = in_.offset() - 1;
    switch (static_cast<RecordType>(t)) {
        case RecordType::ObjectNull: return Value{};
        case RecordType::MemberReference: {
            int32_t id = 0;
            if (!ReadI32(id, "a reference")) return kFailed;
            if (id == 0) {
                Fail(SerialErrorCode::BadValue, "reference to id 0", at);
                return kFailed;
            }
            unresolved_ = true;
            return Value::ObjectAt(id, kUnresolved);
        }
        case RecordType::MemberPrimitiveTyped: {
            if (slot != BinaryType::Object) break;
            uint8_t p = 0;
            if (!ReadU8(p, "a typed primitive")) return kFailed;
            if (!IsValuePrimitive(p)) {
                Fail(SerialErrorCode::BadValue, Concat("unknown primitive type ", p), at);
                return kFailed;
            }
            return ReadPrimitive(static_cast<PrimitiveType>(p));
        }
        default:
            if (!Accepts(slot, t)) break;
            uint32_t index = 0;
            if (!ReadObjectRecord(t, index)) return kFailed;
            return Value::ObjectAt(g_.objects[index].id, index);
    }
    Fail(SerialErrorCode::BadRecordType,
         Concat("record type ", t, " where a value of remoting type ", static_cast<int>(slot), " belongs"), at);
    return kFailed;
}

bool Parser::ReadObjectRecord(uint8_t t, uint32_t& index) {
    DepthGuard guard(depth_);
    if (depth_ > RecordParser::kMaxDepth) {
        return Fail(SerialErrorCode::TooDeep, Concat("records nested deeper than ", RecordParser::kMaxDepth));
    }
    if (IsClassRecord(t)) return ReadClass(t, index);
    if (IsArrayRecord(t)) return ReadArray(t, index);
    // BinaryObjectString
    const size_t at = in_.offset() - 1;
    int32_t id = 0;
    std::string_view text;
    if (!ReadI32(id, "a string record") || !ReadString(text, "a string")) return false;
    if (!AddObject(ObjectKind::String, id, at, index)) return false;
    g_.objects[index].first = static_cast<uint32_t>(text.data() - reinterpret_cast<const char*>(g_.bytes.data()));
    g_.objects[index].count = static_cast<uint32_t>(text.size());
    return true;
}

bool Parser::ReadClass(uint8_t t, uint32_t& index) {
    const size_t at = in_.offset() - 1;
    const auto record = static_cast<RecordType>(t);
    int32_t id = 0;
    if (!ReadI32(id, "a class record")) return false;
    uint32_t metaIndex = 0;
    if (record == RecordType::ClassWithId) {
        int32_t metaId = 0;
        if (!ReadI32(metaId, "a class record")) return false;
        uint32_t layout = 0;
        if (!g_.indexById.Find(metaId, layout) || g_.objects[layout].kind != ObjectKind::Class) {
            return Fail(SerialErrorCode::DanglingReference,
                        Concat("class record ", id, " reuses the layout of ", metaId,
                               ", which is no earlier class record"),
                        at);
        }
        metaIndex = g_.objects[layout].info;
    } else {
        const bool typed = record == RecordType::SystemClassWithMembersAndTypes ||
                           record == RecordType::ClassWithMembersAndTypes;
        ClassMeta meta;
        meta.typed = typed;
        meta.system = record == RecordType::SystemClassWithMembers ||
                      record == RecordType::SystemClassWithMembersAndTypes;
        int32_t count = 0;
        if (!ReadString(meta.name, "a class name") ||
            !ReadCount(count, "member count", typed ? 2 : 1)) {
            return false;
        }
        meta.memberNames.resize(static_cast<size_t>(count));
        for (auto& name : meta.memberNames)
            if (!ReadString(name, "a member name")) return false;
        if (typed) {
            meta.memberTypes.resize(static_cast<size_t>(count));
            for (auto& type : meta.memberTypes) {
                uint8_t b = 0;
                if (!ReadU8(b, "member types")) return false;
                if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
                    return Fail(SerialErrorCode::BadValue, Concat("unknown member type ", b), in_.offset() - 1);
                }
                type.binary = static_cast<BinaryType>(b);
            }
            for (auto& type : meta.memberTypes)
                if (!ReadAdditionalInfo(type)) return false;
        }
        if (!meta.system) {
            if (!ReadI32(meta.libraryId, "a class record")) return false;
            if (!libraries_.contains(meta.libraryId)) {
                return Fail(SerialErrorCode::UnknownLibrary,
                            Concat("class ", Quoted(meta.name), " names library ", meta.libraryId,
                                   ", which is not defined yet"),
                            in_.offset() - 4);
            }
        }
        if (options_.allowedClasses && !CheckClassName(meta, id, at)) return false;
        metaIndex = static_cast<uint32_t>(g_.metas.size());
        g_.metas.push_back(std::move(meta));
    }
    if (!AddObject(ObjectKind::Class, id, at, index)) return false;
    const auto count = static_cast<uint32_t>(g_.metas[metaIndex].memberNames.size());
    // A reused layout declares no count of its own: still, every value takes a byte at least.
    if (count > in_.remaining()) return Truncated(Concat("the values of class record ", id));
    const auto first = static_cast<uint32_t>(g_.values.size());
    g_.values.resize(first + count);
    g_.objects[index].info = metaIndex;
    g_.objects[index].first = first;
    g_.objects[index].count = count;
    for (uint32_t i = 0; i < count; ++i) {
        // Copied out: reading nested records may grow (and move) the metas.
        const ClassMeta& meta = g_.metas[metaIndex];
        const BinaryType slot = meta.typed ? meta.memberTypes[i].binary : BinaryType::Object;
        const PrimitiveType primitive = meta.typed ? meta.memberTypes[i].primitive : PrimitiveType::None;
        const Value v = ReadValue(slot, primitive);
        if (v.kind == ValueKind::Failed) return false;
        g_.values[first + i] = v;
    }
    return true;
}

bool Parser::CheckClassName(ClassMeta& meta, int32_t id, size_t at) {
    // Plain names (no generic arguments, no library) are their own normalized form.
    std::string normalized = meta.name.find_first_of("[,") == std::string_view::npos
                                 ? std::string(meta.name)
                                 : TypeName::Normalize(meta.name);
    if (id == g_.rootId && !options_.expectedRoot.empty() && normalized != options_.expectedRoot) {
        return Fail(SerialErrorCode::WrongRootClass,
                    Concat("the root is ", Quoted(meta.name), ", expected ", Quoted(options_.expectedRoot)),
                    at);
    }
    const auto& allowed = *options_.allowedClasses;
    if (normalized.empty() || std::find(allowed.begin(), allowed.end(), normalized) == allowed.end()) {
        return Fail(SerialErrorCode::UnknownClass,
                    Concat("class ", Quoted(meta.name), " is not expected here"), at);
    }
    meta.normalizedName = std::move(normalized);
    return true;
}

bool Parser::ReadArray(uint8_t t, uint32_t& index) {
    const size_t at = in_.offset() - 1;
    const auto record = static_cast<RecordType>(t);
    int32_t id = 0;
    if (!ReadI32(id, "an array record")) return false;
    ArrayInfo info;
    info.record = record;
    info.firstDim = static_cast<uint32_t>(g_.dims.size());
    if (record == RecordType::BinaryArray) {
        uint8_t shape = 0;
        int32_t rank = 0;
        if (!ReadU8(shape, "an array record") || !ReadI32(rank, "an array record")) return false;
        if (shape > static_cast<uint8_t>(BinaryArrayType::RectangularOffset)) {
            return Fail(SerialErrorCode::BadValue, Concat("unknown array shape ", shape), at);
        }
        info.shape = static_cast<BinaryArrayType>(shape);
        const bool offset = info.shape >= BinaryArrayType::SingleOffset;
        const bool single = info.shape == BinaryArrayType::Single ||
                            info.shape == BinaryArrayType::SingleOffset;
        if (rank < 1 || rank > kMaxRank || (single && rank != 1) ||
            static_cast<size_t>(rank) * (offset ? 8 : 4) > in_.remaining()) {
            return Fail(SerialErrorCode::BadLength, Concat("array rank ", rank), at);
        }
        info.rank = rank;
        info.length = 1;
        for (int32_t i = 0; i < rank; ++i) {
            int32_t length = 0;
            if (!ReadI32(length, "array lengths")) return false;
            if (length < 0) return Fail(SerialErrorCode::BadLength, "negative array length", at);
            info.length *= length;
            if (info.length > std::numeric_limits<int32_t>::max()) {
                return Fail(SerialErrorCode::BadLength, "array of more than 2^31 elements", at);
            }
            g_.dims.push_back(length);
        }
        for (int32_t i = 0; offset && i < rank; ++i) {
            int32_t bound = 0;
            if (!ReadI32(bound, "array lower bounds")) return false;
            g_.dims.push_back(bound);
        }
        uint8_t b = 0;
        if (!ReadU8(b, "an array element type")) return false;
        if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
            return Fail(SerialErrorCode::BadValue, Concat("unknown element type ", b), at);
        }
        info.element.binary = static_cast<BinaryType>(b);
        if (!ReadAdditionalInfo(info.element)) return false;
    } else {
        int32_t length = 0;
        if (!ReadI32(length, "an array record")) return false;
        if (length < 0) return Fail(SerialErrorCode::BadLength, "negative array length", at);
        info.length = length;
        g_.dims.push_back(length);
        if (record == RecordType::ArraySinglePrimitive) {
            info.element.binary = BinaryType::Primitive;
            if (!ReadAdditionalInfo(info.element)) return false;
        } else {
            info.element.binary =
                record == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
        }
    }
    if (!AddObject(ObjectKind::Array, id, at, index)) return false;
    g_.objects[index].info = static_cast<uint32_t>(g_.arrays.size());
    const MemberType element = info.element;
    const int64_t length = info.length;
    g_.arrays.push_back(info);
    return ReadElements(element, length, index);
}

bool Parser::ReadElements(const MemberType& element, int64_t length, uint32_t objectIndex) {
    if (element.binary == BinaryType::Primitive) {
        const int size = PrimitiveSize(element.primitive);
        const uint64_t needed = static_cast<uint64_t>(length) * static_cast<uint64_t>(size ? size : 1);
        if (needed > in_.remaining()) {
            return Fail(SerialErrorCode::BadLength,
                        Concat("array of ", length, " ", PrimitiveName(element.primitive),
                               " values does not fit in the ", in_.remaining(), " bytes left"));
        }
        const auto first = static_cast<uint32_t>(g_.values.size());
        g_.values.resize(first + static_cast<size_t>(length));
        for (int64_t i = 0; i < length; ++i) {
            const Value v = ReadPrimitive(element.primitive);
            if (v.kind == ValueKind::Failed) return false;
            g_.values[first + static_cast<size_t>(i)] = v;
        }
        g_.objects[objectIndex].first = first;
        g_.objects[objectIndex].count = static_cast<uint32_t>(length);
        return true;
    }
    // Record elements may hold inline objects whose own values land in g_.values meanwhile, so
    // this array's elements gather on the scratch stack and move over at the end, contiguous.
    const size_t base = scratch_.size();
    int64_t filled = 0;
    while (filled < length) {
        const size_t at = in_.offset();
        uint8_t t = 0;
        if (!ReadRecordType(t, "array elements")) return false;
        int64_t nulls = 0;
        if (t == static_cast<uint8_t>(RecordType::ObjectNullMultiple256)) {
            uint8_t n = 0;
            if (!ReadU8(n, "a null run")) return false;
            nulls = n;
        } else if (t == static_cast<uint8_t>(RecordType::ObjectNullMultiple)) {
            int32_t n = 0;
            if (!ReadI32(n, "a null run")) return false;
            nulls = n;
        } else {
            const Value v = ReadRecordValue(element.binary, t);
            if (v.kind == ValueKind::Failed) return false;
            scratch_.push_back(v);
            ++filled;
            continue;
        }
        if (nulls < 1 || nulls > length - filled) {
            return Fail(SerialErrorCode::BadLength,
                        Concat("null run of ", nulls, " with ", length - filled, " elements left"),
                        at);
        }
        scratch_.push_back(Value::Run(static_cast<int32_t>(nulls)));
        filled += nulls;
    }
    const auto first = static_cast<uint32_t>(g_.values.size());
    g_.values.insert(g_.values.end(), scratch_.begin() + static_cast<std::ptrdiff_t>(base), scratch_.end());
    g_.objects[objectIndex].first = first;
    g_.objects[objectIndex].count = static_cast<uint32_t>(scratch_.size() - base);
    scratch_.resize(base);
    return true;
}

bool Parser::AddObject(ObjectKind kind, int32_t id, size_t at, uint32_t& index) {
    if (id == 0) return Fail(SerialErrorCode::BadValue, "object id 0", at);
    index = static_cast<uint32_t>(g_.objects.size());
    if (!g_.indexById.Insert(id, index)) {
        return Fail(SerialErrorCode::DuplicateId, Concat("object id ", id, " twice"), at);
    }
    Object o;
    o.kind = kind;
    o.id = id;
    g_.objects.push_back(o);
    return true;
}

bool Parser::ResolveReferences() {
    for (Value& v : g_.values) {
        if (v.kind != ValueKind::Object || v.index() != kUnresolved) continue;
        uint32_t index = 0;
        if (!g_.indexById.Find(v.id, index)) {
            return Fail(SerialErrorCode::DanglingReference,
                        Concat("reference to object ", v.id, ", which is not in the stream"),
                        SerialError::kNoOffset);
        }
        v.bits = index;
    }
    return true;
}

bool Parser::Run() {
    uint8_t t = 0;
    if (!ReadU8(t, "the header")) return false;
    if (t != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
        return Fail(SerialErrorCode::BadHeader, "the stream does not start with a header", 0);
    }
    int32_t major = 0, minor = 0;
    if (!ReadI32(g_.rootId, "the header") || !ReadI32(g_.headerId, "the header") ||
        !ReadI32(major, "the header") || !ReadI32(minor, "the header")) {
        return false;
    }
    if (major != 1 || minor != 0) {
        return Fail(SerialErrorCode::BadHeader, Concat("format version ", major, ".", minor, " (expected 1.0)"));
    }
    for (;;) {
        if (in_.AtEnd()) return Truncated("the records (no end record)");
        const size_t at = in_.offset();
        if (!ReadU8(t, "a record")) return false;
        if (t == static_cast<uint8_t>(RecordType::MessageEnd)) break;
        if (t == static_cast<uint8_t>(RecordType::BinaryLibrary)) {
            if (!ReadLibrary()) return false;
        } else if (IsClassRecord(t) || IsArrayRecord(t) || t == 6) {
            uint32_t index = 0;
            if (!ReadObjectRecord(t, index)) return false;
        } else if (t == static_cast<uint8_t>(RecordType::MethodCall) ||
                   t == static_cast<uint8_t>(RecordType::MethodReturn)) {
            return Fail(SerialErrorCode::Unsupported, "remoting method records", at);
        } else {
            return Fail(SerialErrorCode::BadRecordType,
                        Concat("record type ", t, " at the top level"), at);
        }
    }
    if (!in_.AtEnd()) {
        return Fail(SerialErrorCode::TrailingData,
                    Concat(in_.remaining(), " bytes after the end record"));
    }
    if (unresolved_ && !ResolveReferences()) return false;
    if (!g_.indexById.Find(g_.rootId, g_.root)) {
        return Fail(SerialErrorCode::DanglingReference,
                    Concat("root object ", g_.rootId, " is not in the stream"),
                    SerialError::kNoOffset);
    }
    return true;
}

}  // namespace

Result<RecordGraph> RecordParser::Parse(std::span<const uint8_t> bytes,
                                        const ParseOptions& options) {
    RecordGraph graph;
    Parser parser(bytes, options, graph);
    if (!parser.Run()) return std::move(parser.error());
    return graph;
}

}  // namespace platform::serial

