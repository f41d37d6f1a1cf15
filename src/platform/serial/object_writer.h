/*
 * Turns a C++ object tree into a .NET binary serialization stream, choosing each record form at
 * compile time from the type's SerialType. WriteStream sends the root through WriteObject to the
 * class, list or dictionary writer; WriteValue puts simple values in place and gives nested
 * objects an id, a reference and a deferred callback. Those callbacks run after the root, so
 * object records follow one another instead of nesting. NrbfWriter carries the shared state: ids,
 * the queue, and the layouts and shared objects already seen, looked up by tag address.
 */
#pragma once
// The typed half of the writer: walks member descriptions (member.h) and drives NrbfWriter.
// Internal to the serial module; the game calls Encode (serializer.h).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/serial/nrbf_format.h"
#include "platform/serial/nrbf_writer.h"
#include "platform/serial/serial_error.h"
#include "platform/serial/serial_type.h"

namespace platform::serial::detail {

// One address per type and layout variant: the key under which a layout is written once.
template <class T>
struct LayoutKey {
    // Only the address matters, the value is not read. A static constexpr member is implicitly
    // inline, so each T has one address across all translation units.
    static constexpr char tag = 0;
};
// This tag and the two below stay incomplete: they only give LayoutKey extra addresses for layouts
// that need a key of their own.
template <class K, class V>
struct PairTag;
template <class K>
struct ComparerTag;
template <class K, class V>
struct EmptyDictionaryTag;

template <class T>
constexpr bool NeedsLibrary() {
    return SerialType<T>::kOurs;
}

template <class T>
void WriteObject(NrbfWriter& w, int32_t id, const T& value);

// Gives the queue one function pointer type for all object types. The cast back is unchecked, so T
// must be the type of the object whose address went to Defer.
template <class T>
void WriteDeferredObject(NrbfWriter& w, int32_t id, const void* object) {
    WriteObject<T>(w, id, *static_cast<const T*>(object));
}

// The additional type info that follows a member's remoting type.
template <class M>
void WriteTypeInfo(NrbfWriter& w) {
    using S = SerialType<M>;
    // A type that matches no branch adds no bytes. A reader decides from the type byte whether
    // info follows, so the two must agree.
    if constexpr (S::Binary() == BinaryType::Primitive) {
        w.out().U8(static_cast<uint8_t>(S::Primitive()));
    } else if constexpr (S::Binary() == BinaryType::SystemClass) {
        w.out().String(TypeNameOf<M>(true, w.library()));
    } else if constexpr (S::Binary() == BinaryType::Class) {
        w.out().String(TypeNameOf<M>(true, w.library()));
        w.out().I32(w.libraryId());
    }
}

// Writes an inline record with the single member value__. The first one doubles as the layout: if
// NewId gives 7, its id is -7, and a later enum of the same type with id -9 is just ClassWithId,
// -9, -7 and the number. The library must already be in place, which WriteClass ensures before it
// writes its members.
template <class E>
void WriteEnumValue(NrbfWriter& w, E value) {
    static_assert(std::is_same_v<std::underlying_type_t<E>, int32_t>,
                  "serial: saved enumerations are Int32-based");
    auto& out = w.out();
    const int32_t id = -w.NewId();  // a value type: negative id, as the formatter numbers them
    // Zero means not found, so the negative layout ids of enums and pairs still count as found.
    if (const int32_t layout = w.FindLayout(&LayoutKey<E>::tag)) {
        out.U8(static_cast<uint8_t>(RecordType::ClassWithId));
        out.I32(id);
        out.I32(layout);
    } else {
        w.AddLayout(&LayoutKey<E>::tag, id);
        out.U8(static_cast<uint8_t>(RecordType::ClassWithMembersAndTypes));
        out.I32(id);
        out.String(EnumName<E>::kValue);
        out.I32(1);
        out.String("value__");
        out.U8(static_cast<uint8_t>(BinaryType::Primitive));
        out.U8(static_cast<uint8_t>(PrimitiveType::Int32));
        out.I32(w.libraryId());
    }
    out.I32(static_cast<int32_t>(value));
}

// A member's (or array element's) value where the member stands.
template <class M>
void WriteValue(NrbfWriter& w, const M& v) {
    constexpr MemberKind kind = SerialType<M>::kKind;
    auto& out = w.out();
    if constexpr (kind == MemberKind::Bool)
        out.U8(v ? 1 : 0);
    else if constexpr (kind == MemberKind::Int32)
        out.I32(v);
    else if constexpr (kind == MemberKind::Int64)
        out.I64(v);
    else if constexpr (kind == MemberKind::Double)
        out.F64(v);
    else if constexpr (kind == MemberKind::Float)
        out.F32(v);
    else if constexpr (kind == MemberKind::DateTime)
        out.I64(v.ToBinary());
    else if constexpr (kind == MemberKind::String)
        w.String(v);
    else if constexpr (kind == MemberKind::NullableString) {
        if (v)
            w.String(*v);
        else
            w.Null();
    } else if constexpr (kind == MemberKind::Enum) {
        WriteEnumValue(w, v);
    } else if constexpr (kind == MemberKind::NullableList) {
        // The recursive call takes the plain list type and reaches the last branch, which defers a
        // pointer into the optional itself.
        if (v)
            WriteValue(w, *v);
        else
            w.Null();
    } else {
        // Defer receives the address of v, so v must stay in place until WriteDeferred has run.
        // That holds because v lies inside the root, which WriteStream keeps by reference.
        const int32_t id = w.NewId();
        w.Reference(id);
        w.Defer(id, &v, &WriteDeferredObject<M>);
    }
}

// The first object of T spells out names and types and becomes the layout; later ones name its id
// and go straight to their values.
template <SerialClass T>
void WriteClass(NrbfWriter& w, int32_t id, const T& value) {
    constexpr auto members = T::SerialMembers();
    auto& out = w.out();
    // Must precede the type byte: the format wants a library declared ahead of the class record
    // that names its id.
    w.EnsureLibrary();
    if (const int32_t layout = w.FindLayout(&LayoutKey<T>::tag)) {
        out.U8(static_cast<uint8_t>(RecordType::ClassWithId));
        out.I32(id);
        out.I32(layout);
    } else {
        w.AddLayout(&LayoutKey<T>::tag, id);
        out.U8(static_cast<uint8_t>(RecordType::ClassWithMembersAndTypes));
        out.I32(id);
        out.String(T::kSerialName);
        out.I32(static_cast<int32_t>(std::tuple_size_v<decltype(members)>));
        // The format wants all names, then all type bytes, then all additional infos, hence three
        // passes. Comma folds run left to right, which keeps the member order the same in each.
        std::apply([&](const auto&... m) { (out.String(m.name), ...); }, members);
        std::apply(
            [&](const auto&... m) {
                (out.U8(static_cast<uint8_t>(
                     SerialType<typename std::decay_t<decltype(m)>::Type>::Binary())),
                 ...);
            },
            members);
        std::apply(
            [&](const auto&... m) {
                (WriteTypeInfo<typename std::decay_t<decltype(m)>::Type>(w), ...);
            },
            members);
        out.I32(w.libraryId());
    }
    // Values carry no names, so their order has to match the layout, even one written by an
    // earlier object.
    std::apply([&](const auto&... m) { (WriteValue(w, value.*(m.pointer)), ...); }, members);
}

// _items of a list: how it is typed as a member, and the array record itself.
template <class E>
constexpr BinaryType ItemsBinaryType() {
    using S = SerialType<E>;
    // Other element types, such as a nested list, stop the build because WriteListItems has array
    // records for these three forms alone.
    static_assert(S::kPrimitive || S::kKind == MemberKind::String || S::kKind == MemberKind::Class,
                  "serial: lists hold primitives, strings or saved classes");
    if constexpr (S::kPrimitive)
        return BinaryType::PrimitiveArray;
    else if constexpr (S::kKind == MemberKind::String)
        return BinaryType::StringArray;
    else
        return BinaryType::Class;
}

// Writes the array behind _items at the list's capacity, not its size. With 5 items and a capacity
// of 8, an Int32 list ends in 3 * 4 = 12 zero bytes and a string list in a run of 3 nulls.
// ListCapacity must not return less than the size, or unused turns negative.
template <class E>
void WriteListItems(NrbfWriter& w, int32_t id, const void* object) {
    using S = SerialType<E>;
    const auto& list = *static_cast<const std::vector<E>*>(object);
    const int32_t capacity = ListCapacity(list.size());
    const int64_t unused = capacity - static_cast<int64_t>(list.size());
    auto& out = w.out();
    if constexpr (S::kPrimitive) {
        out.U8(static_cast<uint8_t>(RecordType::ArraySinglePrimitive));
        out.I32(id);
        out.I32(capacity);
        out.U8(static_cast<uint8_t>(S::Primitive()));
        for (const auto& item : list) WriteValue<E>(w, item);
        out.Zeros(static_cast<size_t>(unused) * static_cast<size_t>(PrimitiveSize(S::Primitive())));
    } else if constexpr (S::kKind == MemberKind::String) {
        out.U8(static_cast<uint8_t>(RecordType::ArraySingleString));
        out.I32(id);
        out.I32(capacity);
        for (const auto& item : list) w.String(item);
        w.NullRun(unused);
    } else {
        w.EnsureLibrary();
        out.U8(static_cast<uint8_t>(RecordType::BinaryArray));
        out.I32(id);
        out.U8(static_cast<uint8_t>(BinaryArrayType::Single));
        out.I32(1);
        out.I32(capacity);
        out.U8(static_cast<uint8_t>(BinaryType::Class));
        out.String(E::kSerialName);
        out.I32(w.libraryId());
        // For class elements this writes references and defers the objects while the queue is
        // already running, so the queue must accept additions during its run.
        for (const auto& item : list) WriteValue<E>(w, item);
        w.NullRun(unused);
    }
}

template <class E>
void WriteList(NrbfWriter& w, int32_t id, const std::vector<E>& list) {
    auto& out = w.out();
    if constexpr (NeedsLibrary<E>()) w.EnsureLibrary();
    if (const int32_t layout = w.FindLayout(&LayoutKey<std::vector<E>>::tag)) {
        out.U8(static_cast<uint8_t>(RecordType::ClassWithId));
        out.I32(id);
        out.I32(layout);
    } else {
        w.AddLayout(&LayoutKey<std::vector<E>>::tag, id);
        out.U8(static_cast<uint8_t>(RecordType::SystemClassWithMembersAndTypes));
        out.I32(id);
        out.String(TypeNameOf<std::vector<E>>(true, w.library()));
        out.I32(3);
        out.String("_items");
        out.String("_size");
        out.String("_version");
        out.U8(static_cast<uint8_t>(ItemsBinaryType<E>()));
        out.U8(static_cast<uint8_t>(BinaryType::Primitive));
        out.U8(static_cast<uint8_t>(BinaryType::Primitive));
        // Infos follow member order, so the one for _items comes before the two Int32 codes. A
        // string array has none.
        if constexpr (SerialType<E>::kPrimitive) {
            out.U8(static_cast<uint8_t>(SerialType<E>::Primitive()));
        } else if constexpr (SerialType<E>::kKind == MemberKind::Class) {
            out.String(Concat(E::kSerialName, "[]"));
            out.I32(w.libraryId());
        }
        out.U8(static_cast<uint8_t>(PrimitiveType::Int32));
        out.U8(static_cast<uint8_t>(PrimitiveType::Int32));
    }
    // The reference stands first because _items is the first member; WriteListItems writes the
    // array under this id later.
    const int32_t itemsId = w.NewId();
    w.Reference(itemsId);
    out.I32(static_cast<int32_t>(list.size()));
    out.I32(static_cast<int32_t>(list.size()));  // _version: one change per added item
    w.Defer(itemsId, &list, &WriteListItems<E>);
}

// An object with no members, so the count of 0 ends the record. It needs no layout entry, since
// WriteDictionary queues it once per key type.
template <class K>
void WriteComparer(NrbfWriter& w, int32_t id, const void*) {
    auto& out = w.out();
    out.U8(static_cast<uint8_t>(RecordType::SystemClassWithMembersAndTypes));
    out.I32(id);
    out.String(ComparerTypeName<K>(DefaultComparer<K>(), true, w.library()));
    out.I32(0);
}

// Writes the pairs in the map's key order. Each pair stands inline in the array under a negative
// id, and the first one written for these types is the layout for the rest. WriteDictionary queues
// this for filled maps alone.
template <class K, class V>
void WritePairs(NrbfWriter& w, int32_t id, const void* object) {
    const auto& map = *static_cast<const std::map<K, V>*>(object);
    auto& out = w.out();
    const std::string pairName = PairTypeName<K, V>(true, w.library());
    out.U8(static_cast<uint8_t>(RecordType::BinaryArray));
    out.I32(id);
    out.U8(static_cast<uint8_t>(BinaryArrayType::Single));
    out.I32(1);
    out.I32(static_cast<int32_t>(map.size()));
    out.U8(static_cast<uint8_t>(BinaryType::SystemClass));
    out.String(pairName);
    for (const auto& [key, value] : map) {
        const int32_t pairId = -w.NewId();
        if (const int32_t layout = w.FindLayout(&LayoutKey<PairTag<K, V>>::tag)) {
            out.U8(static_cast<uint8_t>(RecordType::ClassWithId));
            out.I32(pairId);
            out.I32(layout);
        } else {
            // Done with the first pair only, ahead of its type byte; later pairs find the library
            // in place.
            if constexpr (NeedsLibrary<K>() || NeedsLibrary<V>()) w.EnsureLibrary();
            w.AddLayout(&LayoutKey<PairTag<K, V>>::tag, pairId);
            out.U8(static_cast<uint8_t>(RecordType::SystemClassWithMembersAndTypes));
            out.I32(pairId);
            out.String(pairName);
            out.I32(2);
            out.String("key");
            out.String("value");
            out.U8(static_cast<uint8_t>(SerialType<K>::Binary()));
            out.U8(static_cast<uint8_t>(SerialType<V>::Binary()));
            WriteTypeInfo<K>(w);
            WriteTypeInfo<V>(w);
        }
        WriteValue<K>(w, key);
        WriteValue<V>(w, value);
    }
}

template <class K, class V>
void WriteDictionary(NrbfWriter& w, int32_t id, const std::map<K, V>& map) {
    static_assert(!SerialType<K>::kReference, "serial: dictionary keys are values");
    auto& out = w.out();
    // A never-filled dictionary has no bucket array and so no KeyValuePairs member.
    const bool empty = map.empty();
    // The empty form has 3 members and the filled one 4. With one key for both, an empty
    // dictionary after a filled one would name a layout that promises a KeyValuePairs value it
    // does not write.
    const void* key =
        empty ? &LayoutKey<EmptyDictionaryTag<K, V>>::tag : &LayoutKey<std::map<K, V>>::tag;
    if (const int32_t layout = w.FindLayout(key)) {
        out.U8(static_cast<uint8_t>(RecordType::ClassWithId));
        out.I32(id);
        out.I32(layout);
    } else {
        w.AddLayout(key, id);
        out.U8(static_cast<uint8_t>(RecordType::SystemClassWithMembersAndTypes));
        out.I32(id);
        out.String(TypeNameOf<std::map<K, V>>(true, w.library()));
        out.I32(empty ? 3 : 4);
        out.String("Version");
        out.String("Comparer");
        out.String("HashSize");
        if (!empty) out.String("KeyValuePairs");
        out.U8(static_cast<uint8_t>(BinaryType::Primitive));
        out.U8(static_cast<uint8_t>(BinaryType::SystemClass));
        out.U8(static_cast<uint8_t>(BinaryType::Primitive));
        if (!empty) out.U8(static_cast<uint8_t>(BinaryType::SystemClass));
        out.U8(static_cast<uint8_t>(PrimitiveType::Int32));
        out.String(ComparerTypeName<K>(DefaultComparer<K>(), true, w.library()));
        out.U8(static_cast<uint8_t>(PrimitiveType::Int32));
        if (!empty) out.String(Concat(PairTypeName<K, V>(true, w.library()), "[]"));
    }
    out.I32(static_cast<int32_t>(map.size()));  // Version: one change per added entry
    // The default comparer is one shared object in the runtime, so every dictionary with this
    // key type references the same record.
    int32_t comparer = w.FindShared(&LayoutKey<ComparerTag<K>>::tag);
    // The id is registered before the record exists, so dictionaries met before the queue reaches
    // it already share it.
    if (comparer == 0) {
        comparer = w.NewId();
        w.AddShared(&LayoutKey<ComparerTag<K>>::tag, comparer);
        w.Defer(comparer, nullptr, &WriteComparer<K>);
    }
    w.Reference(comparer);
    out.I32(DictionaryHashSize(map.size()));
    if (!empty) {
        const int32_t pairs = w.NewId();
        w.Reference(pairs);
        w.Defer(pairs, &map, &WritePairs<K, V>);
    }
}

template <class T>
void WriteObject(NrbfWriter& w, int32_t id, const T& value) {
    constexpr MemberKind kind = SerialType<T>::kKind;
    if constexpr (kind == MemberKind::Class)
        WriteClass(w, id, value);
    else if constexpr (kind == MemberKind::List)
        WriteList(w, id, value);
    else if constexpr (kind == MemberKind::Dictionary)
        WriteDictionary(w, id, value);
    else
        static_assert(sizeof(T) == 0, "serial: only classes, lists and dictionaries are objects");
}

// The whole stream with `root` as its root object, handed to `consume` (as the writer's
// buffer, valid during the call only) to turn into the result.
template <class T, class Consume>
auto WriteStream(const T& root, std::string_view library, Consume&& consume) {
    // The order is fixed: root first, then the queue, which holds addresses inside root, and End
    // only once the queue is empty.
    NrbfWriter w(library);
    w.Header();
    const int32_t rootId = w.NewId();
    WriteObject<T>(w, rootId, root);
    w.WriteDeferred();
    w.End();
    // The buffer dies with w on return. Plain auto drops a reference and copies, but a view into
    // the buffer would dangle.
    return consume(w.out());
}

}  // namespace platform::serial::detail
