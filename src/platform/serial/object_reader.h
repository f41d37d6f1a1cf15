/*
 * Rebuilds C++ values from parsed records by recursion over compile-time types. ReadValue handles
 * primitives, strings and enumerations itself and sends classes, lists and dictionaries through
 * ReadObject, whose readers call ReadValue again for what they contain. They share one Binder,
 * which looks up objects and members, takes the errors and is told of each object entered and
 * left; a successful Enter needs its Leave on every way out. A false result travels straight up
 * and may leave the output partly filled. CollectClassNames walks the same types without any data,
 * to list the names a stream may use.
 */
#pragma once
// The typed half of the reader: walks member descriptions (member.h) over a RecordGraph and
// builds the object. Internal to the serial module; the game calls Decode (serializer.h).
//
// Only the types reachable from the requested root are built, each from a record whose class
// name matches (libraries are not compared), with every member present and of its described
// kind. Members the description does not name are ignored.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/serial/binder.h"
#include "platform/serial/serial_type.h"
#include "platform/serial/type_name.h"

namespace platform::serial::detail {

// Declared ahead because ReadValue calls it, while the readers it picks lead back to ReadValue.
template <class T>
bool ReadObject(Binder& b, uint32_t index, T& out, std::string_view what);

// Spells out the type for an error message: a primitive by its format name such as Int32, text as
// "a string", anything else by its quoted class name.
template <class T>
std::string Expected() {
    constexpr MemberKind kind = SerialType<T>::kKind;
    if constexpr (SerialType<T>::kPrimitive)
        return std::string(PrimitiveName(SerialType<T>::Primitive()));
    else if constexpr (kind == MemberKind::String || kind == MemberKind::NullableString)
        return "a string";
    else
        return Quoted(NormalizedNameOf<T>());
}

// The object `v` stands for; the expected name is only spelled out for the error.
template <class T>
bool ObjectOfType(Binder& b, const Value& v, std::string_view what, uint32_t& index) {
    if (v.kind == ValueKind::Object) {
        index = v.index();
        return true;
    }
    return b.Mismatch(what, Expected<T>(), v);
}

template <class T>
bool ReadPrimitive(Binder& b, const Value& v, T& out, std::string_view what) {
    using S = SerialType<T>;
    // The stored primitive type has to match exactly; nothing is widened, so an Int32 in the
    // stream does not fill an int64_t member.
    if (v.kind != ValueKind::Primitive || v.primitive != S::Primitive()) {
        return b.Mismatch(what, PrimitiveName(S::Primitive()), v);
    }
    // `bits` holds the raw pattern whatever the type: Int32 and Float take its low 32 bits, and
    // the floating types reinterpret them instead of converting the number.
    if constexpr (S::kKind == MemberKind::Bool)
        out = v.bits != 0;
    else if constexpr (S::kKind == MemberKind::Int32)
        out = static_cast<int32_t>(static_cast<int64_t>(v.bits));
    else if constexpr (S::kKind == MemberKind::Int64)
        out = static_cast<int64_t>(v.bits);
    else if constexpr (S::kKind == MemberKind::Double)
        out = std::bit_cast<double>(v.bits);
    else if constexpr (S::kKind == MemberKind::Float)
        out = std::bit_cast<float>(static_cast<uint32_t>(v.bits));
    else if constexpr (S::kKind == MemberKind::DateTime) {
        // The one primitive whose bits can be refused after the type has matched.
        if (!DateTime::FromBinary(static_cast<int64_t>(v.bits), out)) {
            return b.Fail(SerialErrorCode::BadValue,
                          Concat(Quoted(what), ": date-time out of range"));
        }
    }
    return true;
}

// Member names of the runtime's own classes, as per-type statics for Binder::Positions.
inline constexpr std::array<std::string_view, 1> kEnumMembers{"value__"};
// `_version` is not looked up, so a list is read without regard to it.
inline constexpr std::array<std::string_view, 2> kListMembers{"_items", "_size"};
inline constexpr std::array<std::string_view, 2> kPairMembers{"key", "value"};
// Version, Comparer and HashSize are not looked up: std::map keeps its own order and has no
// buckets.
inline constexpr std::array<std::string_view, 1> kDictionaryMembers{"KeyValuePairs"};

// Names in SerialMembers order, so that the index ReadClass counts along the tuple also picks the
// right name here.
template <SerialClass T>
constexpr auto MemberNames() {
    return std::apply(
        [](const auto&... m) { return std::array<std::string_view, sizeof...(m)>{m.name...}; },
        T::SerialMembers());
}

template <class E>
bool ReadEnum(Binder& b, const Value& v, E& out, std::string_view what) {
    uint32_t index = 0;
    if (!ObjectOfType<E>(b, v, what, index) || !b.Enter(index)) return false;
    const Value* raw = nullptr;
    int32_t number = 0;
    const Object& o = b.object(index);
    // The order matters: `raw` is set by Require, and the && chain keeps it from being
    // dereferenced when that fails.
    const bool ok = b.ExpectClass(index, NormalizedNameOf<E>(), what) &&
                    b.Require(o, b.Positions(o, kEnumMembers), kEnumMembers, 0, raw) &&
                    ReadPrimitive<int32_t>(b, *raw, number, what);
    b.Leave(index);
    // Assigned on failure too, when number may still be 0, so callers have to go by the returned
    // flag.
    out = static_cast<E>(number);
    return ok;
}

// A member's (or element's) value, whatever its kind.
template <class M>
bool ReadValue(Binder& b, const Value& v, M& out, std::string_view what) {
    constexpr MemberKind kind = SerialType<M>::kKind;
    if constexpr (SerialType<M>::kPrimitive) {
        return ReadPrimitive(b, v, out, what);
    } else if constexpr (kind == MemberKind::String || kind == MemberKind::NullableString) {
        // Null is accepted for the optional form alone, where M{} is an empty optional; a plain
        // string falls through to the mismatch below.
        if (kind == MemberKind::NullableString && v.kind == ValueKind::Null) {
            out = M{};
            return true;
        }
        // The kind is tested first because index() is meant for object values.
        if (v.kind != ValueKind::Object || b.object(v.index()).kind != ObjectKind::String) {
            return b.Mismatch(what, "a string", v);
        }
        // The result gets its own copy of the text, so it does not depend on the graph afterwards.
        out = std::string(b.graph().Text(b.object(v.index())));
        return true;
    } else if constexpr (kind == MemberKind::Enum) {
        return ReadEnum(b, v, out, what);
    } else if constexpr (kind == MemberKind::NullableList) {
        // Null and an empty list stay distinct: null resets the optional, anything else engages it
        // with an empty vector that the List case then fills.
        if (v.kind == ValueKind::Null) {
            out.reset();
            return true;
        }
        return ReadValue(b, v, out.emplace(), what);
    } else {
        // A null class, plain list or dictionary ends here as a mismatch, since ObjectOfType takes
        // object values only.
        uint32_t index = 0;
        return ObjectOfType<M>(b, v, what, index) && ReadObject(b, index, out, what);
    }
}

template <SerialClass T>
bool ReadClass(Binder& b, uint32_t index, T& out, std::string_view what) {
    static constexpr auto kNames = MemberNames<T>();
    if (!b.Enter(index)) return false;
    bool ok = b.ExpectClass(index, NormalizedNameOf<T>(), what);
    const Object& o = b.object(index);
    // Null after a failed class check, but then never used, as `ok` stops the Require calls below.
    const int32_t* positions = ok ? b.Positions(o, kNames) : nullptr;
    size_t i = 0;
    // The comma fold runs left to right, so `i` stays in step with the tuple. After the first
    // failure the remaining members are skipped and only `i` moves on. Each member passes its own
    // name down, so an error names the member and not the class.
    std::apply(
        [&](const auto&... m) {
            const Value* v = nullptr;
            ((ok = ok && b.Require(o, positions, kNames, i, v) &&
                   ReadValue(b, *v, out.*(m.pointer), m.name),
              ++i),
             ...);
        },
        T::SerialMembers());
    b.Leave(index);
    return ok;
}

// Visits the first `count` elements of array `index`, null runs expanded.
template <class F>
bool ForElements(Binder& b, uint32_t index, int64_t count, F&& visit) {
    // A run stores just its length, so each null it covers is shown to the visitor as this one
    // value.
    const Value null{};
    for (const Value& v : b.graph().ValuesOf(b.object(index))) {
        // An array can be longer than the count asked for, as a list's spare capacity follows its
        // items.
        if (count == 0) break;
        if (v.kind != ValueKind::NullRun) {
            if (!visit(v)) return false;
            --count;
            continue;
        }
        // `v.id` is the length of the run. With count 4, one value and then a run of 6, the run
        // yields 3 nulls and stops, the rest being spare capacity.
        for (int32_t k = 0; k < v.id && count > 0; ++k, --count)
            if (!visit(null)) return false;
    }
    return true;
}

template <class E>
bool ReadList(Binder& b, uint32_t index, std::vector<E>& out, std::string_view what) {
    if (!b.Enter(index)) return false;
    const Value* items = nullptr;
    const Value* size = nullptr;
    int32_t count = 0;
    uint32_t array = 0;
    int64_t capacity = 0;
    // Two objects are involved, the list and the array behind `_items`. Each step uses what the
    // one before it found, and entering the array comes last.
    bool ok = b.ExpectClass(index, NormalizedNameOf<std::vector<E>>(), what) &&
              b.Require(b.object(index), b.Positions(b.object(index), kListMembers), kListMembers,
                        0, items) &&
              b.Require(b.object(index), b.Positions(b.object(index), kListMembers), kListMembers,
                        1, size) &&
              ReadPrimitive<int32_t>(b, *size, count, "_size") &&
              b.ObjectOf(*items, "_items", "an array", array) && b.Enter(array);
    // The array was not entered if anything in the chain failed, so only the list is left here.
    if (!ok) {
        b.Leave(index);
        return false;
    }
    ok = b.ExpectVector(array, "_items", capacity);
    // `_size` may be below the array length, as 5 of 8, but not above it. Ruling out negative
    // counts here also keeps the casts to size_t below from turning -1 into a huge number.
    if (ok && (count < 0 || count > capacity)) {
        ok = b.Fail(SerialErrorCode::BadValue,
                    Concat(Quoted(what), ": _size ", count, " with ", capacity, " items"));
    }
    // Comes before reserve, so that a count Spend refuses allocates nothing.
    ok = ok && b.Spend(static_cast<size_t>(count));
    if (ok) {
        out.clear();
        out.reserve(static_cast<size_t>(count));
        ok = ForElements(b, array, count, [&](const Value& v) {
            // The element is created first and filled in place; the reserve above keeps earlier
            // elements from moving.
            out.emplace_back();
            return ReadValue(b, v, out.back(), what);
        });
    }
    b.Leave(array);
    b.Leave(index);
    return ok;
}

template <class K, class V>
bool ReadPair(Binder& b, const Value& v, std::map<K, V>& out, std::string_view what) {
    // Built once for each K and V, not for each pair.
    static const std::string pairName = PairTypeName<K, V>(false, {});
    if (v.kind != ValueKind::Object) return b.Mismatch(what, Quoted(pairName), v);
    const uint32_t index = v.index();
    if (!b.Enter(index)) return false;
    const Value* key = nullptr;
    const Value* value = nullptr;
    // Key and value are read into locals, so a pair that fails halfway leaves the map as it was.
    K k{};
    V val{};
    const Object& o = b.object(index);
    bool ok = b.ExpectClass(index, pairName, what) &&
              b.Require(o, b.Positions(o, kPairMembers), kPairMembers, 0, key) &&
              b.Require(o, b.Positions(o, kPairMembers), kPairMembers, 1, value) &&
              ReadValue(b, *key, k, what) && ReadValue(b, *value, val, what);
    // Pairs usually come in key order (as we write them): hinting at the end saves the search.
    const size_t before = out.size();
    if (ok) out.emplace_hint(out.end(), std::move(k), std::move(val));
    // emplace_hint does not say whether it inserted, so an unchanged size is the sign of a
    // repeated key. That is an error, because the map would otherwise drop the second value
    // silently.
    if (ok && out.size() == before) {
        ok = b.Fail(SerialErrorCode::BadValue, Concat(Quoted(what), ": a key twice"));
    }
    b.Leave(index);
    return ok;
}

template <class K, class V>
bool ReadDictionary(Binder& b, uint32_t index, std::map<K, V>& out, std::string_view what) {
    if (!b.Enter(index)) return false;
    out.clear();
    bool ok = b.ExpectClass(index, NormalizedNameOf<std::map<K, V>>(), what);
    // A dictionary that never held an entry has no KeyValuePairs member at all.
    const Object& o = b.object(index);
    // Member is used in place of Require because absence is allowed here: a null pointer or a null
    // value leaves the map empty and the read successful.
    const Value* pairs = ok ? b.Member(o, b.Positions(o, kDictionaryMembers), 0) : nullptr;
    if (ok && pairs && pairs->kind != ValueKind::Null) {
        uint32_t array = 0;
        int64_t length = 0;
        ok = b.ObjectOf(*pairs, "KeyValuePairs", "an array", array) && b.Enter(array);
        if (ok) {
            // There is no separate count as in a list, so the whole array is visited and a null
            // element fails in ReadPair.
            ok = b.ExpectVector(array, "KeyValuePairs", length) &&
                 b.Spend(static_cast<size_t>(length)) &&
                 ForElements(b, array, length,
                             [&](const Value& v) { return ReadPair(b, v, out, what); });
            // Inside the `if`, since the array was entered only when `ok` held.
            b.Leave(array);
        }
    }
    b.Leave(index);
    return ok;
}

template <class T>
bool ReadObject(Binder& b, uint32_t index, T& out, std::string_view what) {
    // The kind is known at compile time, so just one branch is compiled for T. The assertion
    // depends on T and therefore fires only for a type that reaches it.
    constexpr MemberKind kind = SerialType<T>::kKind;
    if constexpr (kind == MemberKind::Class)
        return ReadClass(b, index, out, what);
    else if constexpr (kind == MemberKind::List)
        return ReadList(b, index, out, what);
    else if constexpr (kind == MemberKind::Dictionary)
        return ReadDictionary(b, index, out, what);
    else
        static_assert(sizeof(T) == 0, "serial: only classes, lists and dictionaries are objects");
}

// Every class name a stream of root type T may contain, normalized.
template <class T>
void CollectClassNames(std::vector<std::string>& names) {
    constexpr MemberKind kind = SerialType<T>::kKind;
    // Returns false for a name already listed, which callers use to stop descending. A class
    // holding a list of itself adds its own name, then the list's, and ends on meeting itself
    // again.
    const auto add = [&names](std::string name) {
        for (const auto& n : names)
            if (n == name) return false;
        names.push_back(std::move(name));
        return true;
    };
    if constexpr (kind == MemberKind::Enum) {
        add(NormalizedNameOf<T>());
    } else if constexpr (kind == MemberKind::Class) {
        if (!add(NormalizedNameOf<T>())) return;  // seen: also stops recursive descriptions
        std::apply(
            [&](const auto&... m) {
                (CollectClassNames<typename std::decay_t<decltype(m)>::Type>(names), ...);
            },
            T::SerialMembers());
    } else if constexpr (kind == MemberKind::List || kind == MemberKind::NullableList) {
        using L = typename detail::Unwrapped<T>::Type;
        // The optional is stripped first, so a nullable list and a plain one share a single name.
        if (!add(NormalizedNameOf<L>())) return;
        CollectClassNames<typename L::value_type>(names);
    } else if constexpr (kind == MemberKind::Dictionary) {
        using K = typename T::key_type;
        using V = typename T::mapped_type;
        if (!add(NormalizedNameOf<T>())) return;
        // The pairs are objects with a class name of their own, though no member description
        // mentions them.
        add(PairTypeName<K, V>(false, {}));
        // Whichever default comparer the writing runtime picked for the key.
        for (std::string_view comparer :
             {"EnumEqualityComparer", "GenericEqualityComparer", "ObjectEqualityComparer"}) {
            add(ComparerTypeName<K>(comparer, false, {}));
        }
        // Keys and values can bring in further classes; primitives and strings match no branch and
        // add nothing.
        CollectClassNames<K>(names);
        CollectClassNames<V>(names);
    }
}

template <class T>
const std::vector<std::string>& AllowedClassNames() {
    // Collected on the first call for each T and kept until the program ends, so the returned
    // reference stays valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        CollectClassNames<T>(all);
        return all;
    }();
    return names;
}

}  // namespace platform::serial::detail
