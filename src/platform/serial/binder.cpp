/*
 * Checks the records of a parsed graph for code that builds typed objects from them. ObjectOf
 * turns a value into an object index, which Enter, ExpectClass and ExpectVector then take;
 * Positions yields the table Require looks members up in. Failures go into one error slot and are
 * signalled by false. Open flags are kept per object, matched names and member positions per class
 * layout.
 */
#include "platform/serial/binder.h"

namespace platform::serial {

Binder::Binder(const RecordGraph& graph, size_t streamBytes)
    : g_(graph),
      open_(graph.objects.size(), 0),
      matched_(graph.metas.size(), nullptr),
      positions_(graph.metas.size()),
      budget_(16 * streamBytes + 1024) {}

bool Binder::Fail(SerialErrorCode code, std::string message) {
    // Overwrites an earlier error, so the first one survives only if callers stop at the first
    // false.
    error_ = SerialError{code, std::move(message), SerialError::kNoOffset};
    return false;
}

bool Binder::Mismatch(std::string_view what, std::string_view expected, const Value& found) {
    return Fail(SerialErrorCode::TypeMismatch,
                Concat(Quoted(what), ": expected ", expected, ", found ", Describe(found)));
}

bool Binder::Spend(size_t units) {
    // Comparing before subtracting keeps the unsigned budget from wrapping; a refused request
    // leaves it unchanged.
    if (units <= budget_) {
        budget_ -= units;
        return true;
    }
    return Fail(SerialErrorCode::TooLarge, "the stream expands to more objects than it could hold");
}

bool Binder::ObjectOf(const Value& v, std::string_view what, std::string_view expected,
                      uint32_t& index) {
    if (v.kind != ValueKind::Object) return Mismatch(what, expected, v);
    index = v.index();
    return true;
}

bool Binder::Enter(uint32_t index) {
    // The flag is set only between Enter and Leave, so siblings may share an object but it cannot
    // contain itself. After a false return from here, no Leave is due.
    if (open_[index]) {
        return Fail(SerialErrorCode::Cycle,
                    Concat("object ", g_.objects[index].id, " contains itself"));
    }
    if (!Spend(1)) return false;
    open_[index] = 1;
    return true;
}

bool Binder::ExpectClass(uint32_t index, const std::string& name, std::string_view what) {
    const Object& o = g_.objects[index];
    // Compares addresses, not text: a hit means this same string object matched the layout before.
    if (o.kind == ObjectKind::Class && matched_[o.info] == &name) return true;
    if (o.kind == ObjectKind::Class && g_.metas[o.info].normalizedName == name) {
        matched_[o.info] = &name;
        return true;
    }
    const Value v = Value::ObjectAt(o.id, index);
    return Mismatch(what, Quoted(name), v);
}

bool Binder::ExpectVector(uint32_t index, std::string_view what, int64_t& length) {
    const Object& o = g_.objects[index];
    if (o.kind == ObjectKind::Array) {
        const ArrayInfo& info = g_.arrays[o.info];
        // A SingleOffset array also passes when its lower bound, stored one entry after firstDim,
        // is 0.
        const bool zeroBased =
            info.shape == BinaryArrayType::Single ||
            (info.shape == BinaryArrayType::SingleOffset && g_.dims[info.firstDim + 1] == 0);
        if (zeroBased) {
            length = info.length;
            return true;
        }
    }
    const Value v = Value::ObjectAt(o.id, index);
    return Mismatch(what, "a one-dimensional array", v);
}

const int32_t* Binder::Positions(const Object& o, std::span<const std::string_view> names) {
    LayoutPositions& cached = positions_[o.info];
    // One list is cached per layout, keyed by its address. Asking with another list refills the
    // same vector, so pointers returned earlier must not be used after that. Members a, b, c with
    // names c, x give 2, -1.
    if (cached.names != names.data()) {
        const ClassMeta& meta = g_.metas[o.info];
        cached.names = names.data();
        cached.positions.assign(names.size(), -1);
        for (size_t i = 0; i < names.size(); ++i) {
            for (size_t k = 0; k < meta.memberNames.size(); ++k) {
                if (meta.memberNames[k] == names[i]) {
                    cached.positions[i] = static_cast<int32_t>(k);
                    break;
                }
            }
        }
    }
    return cached.positions.data();
}

bool Binder::Require(const Object& o, const int32_t* positions,
                     std::span<const std::string_view> names, size_t i, const Value*& out) {
    out = Member(o, positions, i);
    if (out) return true;
    return Fail(SerialErrorCode::MissingMember,
                Concat(Quoted(g_.metas[o.info].name), " has no member ", Quoted(names[i])));
}

std::string Binder::Describe(const Value& v) const {
    switch (v.kind) {
        case ValueKind::Null:
        case ValueKind::NullRun:
        case ValueKind::Failed:
            return "null";
        case ValueKind::Primitive:
            return std::string(PrimitiveName(v.primitive));
        case ValueKind::Object:
            break;
    }
    const Object& o = g_.objects[v.index()];
    switch (o.kind) {
        case ObjectKind::String:
            return "a string";
        case ObjectKind::Array:
            return "an array";
        case ObjectKind::Class:
            return Quoted(g_.metas[o.info].name);
    }
    return "?";
}

}  // namespace platform::serial
