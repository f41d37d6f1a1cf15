/*
 * Turns the class and array records of a serialized object stream into the flat tables of g_
 * (objects, layouts, array headers, dimensions, values), which refer to one another by index.
 * ReadClass and ReadArray start just after the record type byte, parse the header, register the
 * object through AddObject and only then read its contents. Those contents can hold nested records
 * that grow the same tables, so entries are reached by index again afterwards. The values of one
 * object end up in one contiguous block of g_.values. These methods roll nothing back on failure,
 * so after a false return g_ may hold a partly read object.
 */
#include <algorithm>
#include <limits>

#include "platform/serial/stream_reader.h"
#include "platform/serial/type_name.h"

namespace platform::serial::detail {

bool StreamReader::ReadClass(uint8_t t, uint32_t& index) {
    // The type byte is already consumed, so one back is where the record starts; errors about the
    // record as a whole point there.
    const size_t at = in_.offset() - 1;
    const auto record = static_cast<RecordType>(t);
    int32_t id = 0;
    if (!ReadI32(id, "a class record")) return false;
    uint32_t metaIndex = 0;
    if (record == RecordType::ClassWithId) {
        int32_t metaId = 0;
        if (!ReadI32(metaId, "a class record")) return false;
        uint32_t layout = 0;
        // Ids are shared by classes and arrays, and info indexes g_.metas only for a class, so the
        // kind has to be checked before info is used.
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
        // A typed member takes at least two bytes further on, one for its name and one for its
        // type; an untyped one takes at least the one for its name.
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
                // Checked before the cast, so that binary only ever holds a known enumerator;
                // PrimitiveArray is the highest one accepted.
                if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
                    return Fail(SerialErrorCode::BadValue, Concat("unknown member type ", b),
                                in_.offset() - 1);
                }
                type.binary = static_cast<BinaryType>(b);
            }
            // A second pass, because the stream holds the type bytes of all members first and
            // their additional info after that. For two members the order is type, type, info,
            // info; joining the loops would take the second type byte for the first member's info.
            for (auto& type : meta.memberTypes)
                if (!ReadAdditionalInfo(type)) return false;
        }
        if (!meta.system) {
            if (!ReadI32(meta.libraryId, "a class record")) return false;
            // A library has to be defined before the first class that names it. The error points
            // at the four-byte library id just read.
            if (!libraries_.contains(meta.libraryId)) {
                return Fail(SerialErrorCode::UnknownLibrary,
                            Concat("class ", Quoted(meta.name), " names library ", meta.libraryId,
                                   ", which is not defined yet"),
                            in_.offset() - 4);
            }
        }
        // Done before the layout is stored, so a refused class never gets an entry in g_.metas
        // that a later ClassWithId record could reuse.
        if (options_.allowedClasses && !CheckClassName(meta, id, at)) return false;
        metaIndex = static_cast<uint32_t>(g_.metas.size());
        g_.metas.push_back(std::move(meta));
    }
    if (!AddObject(ObjectKind::Class, id, at, index)) return false;
    const auto count = static_cast<uint32_t>(g_.metas[metaIndex].memberNames.size());
    // A reused layout declares no count of its own: still, every value takes a byte at least.
    if (count > in_.remaining()) return Truncated(Concat("the values of class record ", id));
    // The whole block is reserved before any member is read, so values of nested objects land
    // behind it. With 10 values present, a class of 3 members owns 10 to 12 and the first nested
    // object starts at 13.
    const auto first = static_cast<uint32_t>(g_.values.size());
    g_.values.resize(first + count);
    // Set before the members are read: a nested ClassWithId record may name this very object, as a
    // chain of like nodes does, and finds the layout through info.
    g_.objects[index].info = metaIndex;
    g_.objects[index].first = first;
    g_.objects[index].count = count;
    for (uint32_t i = 0; i < count; ++i) {
        // Copied out: reading nested records may grow (and move) the metas.
        const ClassMeta& meta = g_.metas[metaIndex];
        // An untyped layout has an empty memberTypes, so it must not be indexed; its members are
        // read as Object instead.
        const BinaryType slot = meta.typed ? meta.memberTypes[i].binary : BinaryType::Object;
        const PrimitiveType primitive =
            meta.typed ? meta.memberTypes[i].primitive : PrimitiveType::None;
        const Value v = ReadValue(slot, primitive);
        if (v.kind == ValueKind::Failed) return false;
        g_.values[first + i] = v;
    }
    return true;
}

// Compares the class name, without its libraries, with the expected root and the allowed list, and
// keeps the normalized form in the layout on success. List`1[[A, Lib]] is looked up as
// List`1[[A]]. options_.allowedClasses must be set, since it is dereferenced here.
bool StreamReader::CheckClassName(ClassMeta& meta, int32_t id, size_t at) {
    // Plain names (no generic arguments, no library) are their own normalized form.
    std::string normalized = meta.name.find_first_of("[,") == std::string_view::npos
                                 ? std::string(meta.name)
                                 : TypeName::Normalize(meta.name);
    if (id == g_.rootId && !options_.expectedRoot.empty() && normalized != options_.expectedRoot) {
        return Fail(
            SerialErrorCode::WrongRootClass,
            Concat("the root is ", Quoted(meta.name), ", expected ", Quoted(options_.expectedRoot)),
            at);
    }
    const auto& allowed = *options_.allowedClasses;
    // Normalize returns an empty string for a malformed name, which is refused even if the list
    // itself holds an empty entry.
    if (normalized.empty() ||
        std::find(allowed.begin(), allowed.end(), normalized) == allowed.end()) {
        return Fail(SerialErrorCode::UnknownClass,
                    Concat("class ", Quoted(meta.name), " is not expected here"), at);
    }
    meta.normalizedName = std::move(normalized);
    return true;
}

bool StreamReader::ReadArray(uint8_t t, uint32_t& index) {
    const size_t at = in_.offset() - 1;
    const auto record = static_cast<RecordType>(t);
    int32_t id = 0;
    if (!ReadI32(id, "an array record")) return false;
    ArrayInfo info;
    info.record = record;
    // The array's slice of the shared g_.dims starts here: rank lengths, then rank lower bounds if
    // the shape has them. With firstDim 5 and rank 2, the lengths are at 5 and 6 and the bounds at
    // 7 and 8.
    info.firstDim = static_cast<uint32_t>(g_.dims.size());
    if (record == RecordType::BinaryArray) {
        uint8_t shape = 0;
        int32_t rank = 0;
        if (!ReadU8(shape, "an array record") || !ReadI32(rank, "an array record")) return false;
        if (shape > static_cast<uint8_t>(BinaryArrayType::RectangularOffset)) {
            return Fail(SerialErrorCode::BadValue, Concat("unknown array shape ", shape), at);
        }
        info.shape = static_cast<BinaryArrayType>(shape);
        // Relies on the enum order: the shapes with lower bounds come from SingleOffset on.
        const bool offset = info.shape >= BinaryArrayType::SingleOffset;
        const bool single =
            info.shape == BinaryArrayType::Single || info.shape == BinaryArrayType::SingleOffset;
        // The lower limit is tested first, so the cast to size_t never sees a negative rank. A
        // dimension takes 4 bytes, or 8 with its lower bound: rank 3 with bounds needs 24 bytes
        // left.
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
            // Tested after every factor, not once at the end: the running product and the next
            // length both stay below 2^31, so the next product fits 64 bits. 65536 by 65536 gives
            // 2^32 and is refused.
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
        // The record type already implies the element type here, so binary is set by hand. Only a
        // primitive array has more to read, and ReadAdditionalInfo needs binary in place first.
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
    // Handed on from locals, not from the g_.arrays entry: ReadElements holds the element type by
    // reference while nested arrays may grow that vector and move its entries.
    const MemberType element = info.element;
    const int64_t length = info.length;
    g_.arrays.push_back(info);
    return ReadElements(element, length, index);
}

// Primitive elements are stored one value each, so count equals length. For record elements a null
// run is a single entry: an object, a run of 3 and another object fill a length of 5 with a count
// of 3. Readers of the values must expand runs.
bool StreamReader::ReadElements(const MemberType& element, int64_t length, uint32_t objectIndex) {
    if (element.binary == BinaryType::Primitive) {
        const int size = PrimitiveSize(element.primitive);
        // A size of 0 is counted as one byte per element. The check comes before the resize, so a
        // large length in a short stream is refused before memory is taken for it.
        const uint64_t needed =
            static_cast<uint64_t>(length) * static_cast<uint64_t>(size ? size : 1);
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
        // A run below 1 would fill nothing or move filled backwards, and one past the end would
        // overfill the array: with 7 of 10 filled, a run of 4 is refused. The limit also keeps the
        // cast to int32_t below from losing anything.
        if (nulls < 1 || nulls > length - filled) {
            return Fail(SerialErrorCode::BadLength,
                        Concat("null run of ", nulls, " with ", length - filled, " elements left"),
                        at);
        }
        scratch_.push_back(Value::Run(static_cast<int32_t>(nulls)));
        filled += nulls;
    }
    // Taken only now, since nested objects may have appended their values during the loop.
    const auto first = static_cast<uint32_t>(g_.values.size());
    g_.values.insert(g_.values.end(), scratch_.begin() + static_cast<std::ptrdiff_t>(base),
                     scratch_.end());
    g_.objects[objectIndex].first = first;
    g_.objects[objectIndex].count = static_cast<uint32_t>(scratch_.size() - base);
    scratch_.resize(base);
    return true;
}

// Gives the object the next index and ties its id to it. The id goes in first, so a duplicate adds
// no object, and index counts only when true is returned. The caller fills in info, first and
// count.
bool StreamReader::AddObject(ObjectKind kind, int32_t id, size_t at, uint32_t& index) {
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

}  // namespace platform::serial::detail
