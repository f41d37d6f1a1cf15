#pragma once
// Binder: the record-level half of the typed reader. The templates of object_reader.h ask it
// for objects, members and arrays of a RecordGraph; it checks kinds, class names, cycles and
// the work budget, and keeps the first error.
//
// The budget bounds what a stream can make us build: shared references let a small stream
// name one big array from many places, so every element and object bound costs one unit of a
// budget proportional to the stream's size.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial/record_graph.h"
#include "platform/serial/serial_error.h"

namespace platform::serial {

class Binder {
  public:
    Binder(const RecordGraph& graph, size_t streamBytes);

    const RecordGraph& graph() const { return g_; }
    const Object& object(uint32_t index) const { return g_.objects[index]; }

    bool Fail(SerialErrorCode code, std::string message);
    bool Mismatch(std::string_view what, std::string_view expected, const Value& found);
    SerialError& error() { return error_; }

    bool Spend(size_t units);
    // The object `v` stands for; fails (naming `what`) for nulls and primitives.
    bool ObjectOf(const Value& v, std::string_view what, std::string_view expected,
                  uint32_t& index);
    // Marks `index` open while its contents are bound: meeting it again is a cycle.
    bool Enter(uint32_t index);
    void Leave(uint32_t index) { open_[index] = 0; }
    // `index` is a class object whose normalized name is `name`. `name` must stay put (the
    // callers pass per-type statics): a layout that matched it once is not compared again.
    bool ExpectClass(uint32_t index, const std::string& name, std::string_view what);
    // `index` is a one-dimensional, zero-based array.
    bool ExpectVector(uint32_t index, std::string_view what, int64_t& length);
    // Where each of `names` sits in the layout of class object `o` (-1: absent), worked out
    // once per layout. `names` must be a per-type static: it identifies the cached answer.
    const int32_t* Positions(const Object& o, std::span<const std::string_view> names);
    // Member `i` of `names` (as passed to Positions); null, or an error, when it is absent.
    const Value* Member(const Object& o, const int32_t* positions, size_t i) const {
        return positions[i] < 0 ? nullptr
                                : &g_.values[o.first + static_cast<uint32_t>(positions[i])];
    }
    bool Require(const Object& o, const int32_t* positions, std::span<const std::string_view> names,
                 size_t i, const Value*& out);

    std::string Describe(const Value& v) const;

  private:
    const RecordGraph& g_;
    std::vector<uint8_t> open_;
    std::vector<const std::string*> matched_;  // per class layout
    struct LayoutPositions {
        const std::string_view* names = nullptr;
        std::vector<int32_t> positions;
    };
    std::vector<LayoutPositions> positions_;  // per class layout
    size_t budget_;
    SerialError error_;
};

}  // namespace platform::serial
