/*
 * Reads one binary stream into the RecordGraph given at construction. Run checks the header, then
 * takes top-level records until the end record; ReadObjectRecord handles a string itself and
 * passes class and array records to ReadClass and ReadArray. Values inside records come through
 * ReadValue, which can lead back to ReadObjectRecord for an inline object. References are stored
 * unresolved and get their object index only after the end record, since a target may come later
 * than its reference. A failure is kept in error_ and travels up as false or a Failed value, at
 * which callers stop.
 */
#include "platform/serial/stream_reader.h"

namespace platform::serial::detail {

// The result is a view, not a copy. Bytes 0xAC 0x02 give 0x2C + (2 << 7) = 300.
bool StreamReader::ReadString(std::string_view& out, std::string_view what) {
    // LengthPrefixedString: 7 bits per byte, low first, at most 5 bytes and 31 bits.
    uint32_t length = 0;
    const size_t at = in_.offset();
    for (int i = 0;; ++i) {
        uint8_t b = 0;
        if (!ReadU8(b, what)) return false;
        // The fifth byte supplies bits 28 to 30, so 7 is its largest value. The test also refuses
        // a continuation bit there, which ends the loop after five bytes at most.
        if (i == 4 && b > 0x07) {
            return Fail(SerialErrorCode::BadLength, Concat("length of ", what, " exceeds 31 bits"),
                        at);
        }
        length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0) break;
    }
    // Compared with the bytes left before the view is taken, so a false length is reported at its
    // own position.
    if (length > in_.remaining()) {
        return Fail(
            SerialErrorCode::BadLength,
            Concat(what, " of ", length, " bytes does not fit in the ", in_.remaining(), " left"),
            at);
    }
    return in_.Bytes(length, out);
}

// Decodes one UTF-8 sequence of one to four bytes: E2 82 AC starts with 0x2, becomes 0x82, then
// 0x20AC.
bool StreamReader::ReadChar(uint64_t& codePoint) {
    const size_t at = in_.offset();
    uint8_t lead = 0;
    if (!ReadU8(lead, "a char")) return false;
    int extra = 0;
    uint32_t cp = lead;
    // Leads below 0x80 are complete characters and keep extra at 0. Bytes 0x80 to 0xC1 and 0xF5
    // upwards match no range and fail in the last branch.
    if (lead >= 0xC2 && lead <= 0xDF)
        extra = 1, cp = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        extra = 2, cp = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        extra = 3, cp = lead & 0x07;
    else if (lead >= 0x80)
        return Fail(SerialErrorCode::BadValue, "invalid UTF-8 char", at);
    for (int i = 0; i < extra; ++i) {
        uint8_t b = 0;
        if (!ReadU8(b, "a char")) return false;
        if ((b & 0xC0) != 0x80) return Fail(SerialErrorCode::BadValue, "invalid UTF-8 char", at);
        cp = (cp << 6) | (b & 0x3F);
    }
    // Smallest code point for each number of extra bytes, which rejects overlong forms: E0 80 80
    // decodes to 0, below 0x800. Surrogates are refused too, such as ED A0 80, which gives 0xD800.
    static constexpr uint32_t kMinForLength[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMinForLength[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return Fail(SerialErrorCode::BadValue, "invalid UTF-8 char", at);
    }
    codePoint = cp;
    return true;
}

Value StreamReader::ReadPrimitive(PrimitiveType p) {
    constexpr Value kFailed{ValueKind::Failed};
    Value out{ValueKind::Primitive, p, 0, 0};
    if (p == PrimitiveType::Char) return ReadChar(out.bits) ? out : kFailed;
    if (p == PrimitiveType::Decimal) {
        std::string_view text;
        if (!ReadString(text, "a decimal")) return kFailed;
        // A decimal stays text: bits holds its index in g_.decimals, taken before the push.
        out.bits = g_.decimals.size();
        g_.decimals.push_back(text);
        return out;
    }
    const int size = PrimitiveSize(p);
    // Size 0 marks a type without a fixed-size value; Char and Decimal have already returned
    // above.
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
        case PrimitiveType::SByte:
            raw = static_cast<uint64_t>(int64_t{static_cast<int8_t>(raw)});
            break;
        case PrimitiveType::Int16:
            // For example, raw 0xFFFE becomes 0xFFFFFFFFFFFFFFFE, which reads as -2 in 64 bits.
            raw = static_cast<uint64_t>(int64_t{static_cast<int16_t>(raw)});
            break;
        case PrimitiveType::Int32:
            raw = static_cast<uint64_t>(int64_t{static_cast<int32_t>(raw)});
            break;
        default:
            break;
    }
    out.bits = raw;
    return out;
}

// Expects type.binary to be set and reads whatever that kind carries after it. Kinds without extra
// data consume nothing and succeed.
bool StreamReader::ReadAdditionalInfo(MemberType& type) {
    switch (type.binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: {
            uint8_t p = 0;
            if (!ReadU8(p, "a member type")) return false;
            if (!IsValuePrimitive(p)) {
                return Fail(SerialErrorCode::BadValue, Concat("unknown primitive type ", p),
                            in_.offset() - 1);
            }
            type.primitive = static_cast<PrimitiveType>(p);
            return true;
        }
        case BinaryType::SystemClass:
            return ReadString(type.className, "a class name");
        case BinaryType::Class: {
            if (!ReadString(type.className, "a class name") ||
                !ReadI32(type.libraryId, "a library id")) {
                return false;
            }
            // Only libraries already read count, so a definition later in the stream does not
            // help. The reported offset steps back over the four id bytes.
            if (!libraries_.contains(type.libraryId)) {
                return Fail(SerialErrorCode::UnknownLibrary,
                            Concat("library ", type.libraryId, " is not defined yet"),
                            in_.offset() - 4);
            }
            return true;
        }
        default:
            return true;
    }
}

// The next record's type, consuming the library records that may precede any record.
bool StreamReader::ReadRecordType(uint8_t& t, std::string_view what) {
    // Several libraries may come in a row. On success t is the first type that is not a library,
    // and its byte has been consumed.
    for (;;) {
        if (!ReadU8(t, what)) return false;
        if (t != static_cast<uint8_t>(RecordType::BinaryLibrary)) return true;
        if (!ReadLibrary()) return false;
    }
}

// The type byte must already be consumed.
bool StreamReader::ReadLibrary() {
    const size_t at = in_.offset();
    int32_t id = 0;
    std::string_view name;
    if (!ReadI32(id, "a library record") || !ReadString(name, "a library name")) return false;
    // emplace leaves an existing entry alone and returns false in second, so a repeated id fails
    // before g_.libraries is touched.
    if (!libraries_.emplace(id, name).second) {
        return Fail(SerialErrorCode::DuplicateId, Concat("library id ", id, " twice"), at);
    }
    g_.libraries.emplace_back(id, name);
    return true;
}

Value StreamReader::ReadValue(BinaryType slot, PrimitiveType primitive) {
    // A declared primitive is stored bare, without a record type byte; other slots start with one.
    if (slot == BinaryType::Primitive) return ReadPrimitive(primitive);
    uint8_t t = 0;
    if (!ReadRecordType(t, "a member value")) return Value{ValueKind::Failed};
    return ReadRecordValue(slot, t);
}

Value StreamReader::ReadRecordValue(BinaryType slot, uint8_t t) {
    constexpr Value kFailed{ValueKind::Failed};
    // The caller has read t, so its byte lies one back; errors about the record point there.
    const size_t at = in_.offset() - 1;
    switch (static_cast<RecordType>(t)) {
        case RecordType::ObjectNull:
            return Value{};
        case RecordType::MemberReference: {
            int32_t id = 0;
            if (!ReadI32(id, "a reference")) return kFailed;
            if (id == 0) {
                Fail(SerialErrorCode::BadValue, "reference to id 0", at);
                return kFailed;
            }
            // The target may not have been read, so neither its existence nor its kind is checked
            // against the slot here. ResolveReferences replaces kUnresolved for backward
            // references as well.
            unresolved_ = true;
            return Value::ObjectAt(id, kUnresolved);
        }
        case RecordType::MemberPrimitiveTyped: {
            // Only an Object slot leaves the primitive type open. In other slots the break leads
            // to the BadRecordType failure below.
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
            // Checked before the record is read, so a kind that does not fit the slot adds no
            // object to the graph.
            if (!Accepts(slot, t)) break;
            uint32_t index = 0;
            if (!ReadObjectRecord(t, index)) return kFailed;
            return Value::ObjectAt(g_.objects[index].id, index);
    }
    Fail(SerialErrorCode::BadRecordType,
         Concat("record type ", t, " where a value of remoting type ", static_cast<int>(slot),
                " belongs"),
         at);
    return kFailed;
}

// Expects a class, array or string type in t: whatever is neither class nor array is read as a
// string. On success index is the new object's place in g_.objects.
bool StreamReader::ReadObjectRecord(uint8_t t, uint32_t& index) {
    // The guard lowers the depth on each return path, failures included. A top-level record is
    // level 1, so level 64 passes and level 65 fails.
    DepthGuard guard(depth_);
    if (depth_ > RecordParser::kMaxDepth) {
        return Fail(SerialErrorCode::TooDeep,
                    Concat("records nested deeper than ", RecordParser::kMaxDepth));
    }
    if (IsClassRecord(t)) return ReadClass(t, index);
    if (IsArrayRecord(t)) return ReadArray(t, index);
    // BinaryObjectString
    const size_t at = in_.offset() - 1;
    int32_t id = 0;
    std::string_view text;
    if (!ReadI32(id, "a string record") || !ReadString(text, "a string")) return false;
    if (!AddObject(ObjectKind::String, id, at, index)) return false;
    // A string object holds no text, only its byte offset in g_.bytes and its length. The
    // subtraction works because text views that same buffer.
    g_.objects[index].first =
        static_cast<uint32_t>(text.data() - reinterpret_cast<const char*>(g_.bytes.data()));
    g_.objects[index].count = static_cast<uint32_t>(text.size());
    return true;
}

bool StreamReader::ResolveReferences() {
    for (Value& v : g_.values) {
        // Inline objects already carry their index and are skipped.
        if (v.kind != ValueKind::Object || v.index() != kUnresolved) continue;
        uint32_t index = 0;
        if (!g_.indexById.Find(v.id, index)) {
            return Fail(SerialErrorCode::DanglingReference,
                        Concat("reference to object ", v.id, ", which is not in the stream"),
                        SerialError::kNoOffset);
        }
        // For an object value, bits holds the index into g_.objects.
        v.bits = index;
    }
    return true;
}

bool StreamReader::Run() {
    uint8_t t = 0;
    if (!ReadU8(t, "the header")) return false;
    if (t != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
        return Fail(SerialErrorCode::BadHeader, "the stream does not start with a header", 0);
    }
    int32_t major = 0, minor = 0;
    // The header takes 17 bytes: the type byte, then four 32-bit integers in this order.
    if (!ReadI32(g_.rootId, "the header") || !ReadI32(g_.headerId, "the header") ||
        !ReadI32(major, "the header") || !ReadI32(minor, "the header")) {
        return false;
    }
    if (major != 1 || minor != 0) {
        return Fail(SerialErrorCode::BadHeader,
                    Concat("format version ", major, ".", minor, " (expected 1.0)"));
    }
    for (;;) {
        // Tested before the next type byte is read, so a stream cut between records is reported as
        // lacking its end record.
        if (in_.AtEnd()) return Truncated("the records (no end record)");
        const size_t at = in_.offset();
        if (!ReadU8(t, "a record")) return false;
        // The only way out of the loop without an error.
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
    // The flag spares streams without references a pass over all values.
    if (unresolved_ && !ResolveReferences()) return false;
    // Looked up last because the header only names the root's id; the object itself may stand
    // anywhere among the records.
    if (!g_.indexById.Find(g_.rootId, g_.root)) {
        return Fail(SerialErrorCode::DanglingReference,
                    Concat("root object ", g_.rootId, " is not in the stream"),
                    SerialError::kNoOffset);
    }
    return true;
}

}  // namespace platform::serial::detail
