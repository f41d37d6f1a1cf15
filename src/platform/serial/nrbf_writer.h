#pragma once
// NrbfWriter: the record-level half of the writer, shared by every typed write.
//
// It lays a stream out the way the reference formatter does: header (root id 1), the objects
// in the order the formatter visits them (the root, then every referenced object first in
// first out, each written after the object that references it), a class's full layout the first
// time and ClassWithId after, strings once (MemberReference on repeats), value types (enum
// values, key-value pairs) inline with negative ids, and our library record just before the
// first record that names it. The typed templates (object_writer.h) drive it.

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/serial/byte_writer.h"

namespace platform::serial {

class NrbfWriter {
  public:
    // Writes the object at `object` as the record with `id`.
    using DeferFn = void (*)(NrbfWriter& writer, int32_t id, const void* object);

    // `library`: the library record's name for our classes. Must outlive the writer, as must
    // every object handed to Defer and every string written (they are referenced, not copied).
    explicit NrbfWriter(std::string_view library);

    ByteWriter& out() { return out_; }
    std::string_view library() const { return library_; }

    int32_t NewId() { return nextId_++; }
    // Writes our library record here unless it is out already; call between records only.
    void EnsureLibrary();
    int32_t libraryId() const;

    void Header();
    void End();
    void String(std::string_view text);
    void Reference(int32_t id);
    void Null();
    void NullRun(int64_t count);

    // Id of the record that first wrote the layout under `key`, or 0.
    int32_t FindLayout(const void* key);
    void AddLayout(const void* key, int32_t id);
    // Objects written once per stream and shared (the runtime's default comparers).
    int32_t FindShared(const void* key) const;
    void AddShared(const void* key, int32_t id);

    void Defer(int32_t id, const void* object, DeferFn write);
    // Writes every deferred object, including those deferred meanwhile.
    void WriteDeferred();

  private:
    struct Pending {
        int32_t id;
        const void* object;
        DeferFn write;
    };

    ByteWriter out_;
    std::string_view library_;
    int32_t nextId_ = 1;
    int32_t libraryId_ = 0;
    std::vector<std::pair<const void*, int32_t>> layouts_;
    std::vector<std::pair<const void*, int32_t>> shared_;
    // Written strings by text, open addressing (id 0: empty slot).
    struct StringSlot {
        std::string_view text;
        uint32_t hash = 0;
        int32_t id = 0;
    };
    void GrowStrings();
    std::vector<StringSlot> strings_;
    size_t stringCount_ = 0;
    const void* lastLayoutKey_ = nullptr;  // objects of one type tend to come in a row
    int32_t lastLayoutId_ = 0;
    std::vector<Pending> pending_;
};

// Capacity of a runtime list grown by adding its items one by one (0, 4, 8, 16, ...).
int32_t ListCapacity(size_t count);
// Bucket count of a runtime dictionary grown by adding `count` entries (0 when empty).
int32_t DictionaryHashSize(size_t count);

}  // namespace platform::serial
