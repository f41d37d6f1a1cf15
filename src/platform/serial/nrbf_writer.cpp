/*
 * Appends binary records to one buffer and remembers the ids it has given out, so that a later
 * record can point back to an earlier one. Ids come from a single counter shared by the library,
 * strings and objects. Repeated text becomes a reference through a hash table, while layouts and
 * shared objects are found by key in plain lists. Objects queued by Defer are written by
 * WriteDeferred, so Header and the root come before that call and End after it. The size functions
 * at the end replay how a runtime list or dictionary grows.
 */
#include "platform/serial/nrbf_writer.h"

#include "platform/app/debug.h"
#include "platform/serial/nrbf_format.h"

namespace platform::serial {

NrbfWriter::NrbfWriter(std::string_view library) : library_(library) {
    // Enough for a grown inventory, so a save is written without moving its bytes.
    out_.Reserve(16384);
    pending_.reserve(256);
}

void NrbfWriter::EnsureLibrary() {
    // Id 0 means not written yet, which works because NewId starts at 1.
    if (libraryId_ != 0) return;
    libraryId_ = NewId();
    out_.U8(static_cast<uint8_t>(RecordType::BinaryLibrary));
    out_.I32(libraryId_);
    out_.String(library_);
}

int32_t NrbfWriter::libraryId() const {
    DASH_ASSERT(libraryId_ != 0, "serial: a record names our library before its record");
    return libraryId_;
}

void NrbfWriter::Header() {
    out_.U8(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
    // The first NewId call returns 1, so the root has to take its id before the library or a
    // string does.
    out_.I32(1);   // root id
    out_.I32(-1);  // header id
    out_.I32(1);   // major version
    out_.I32(0);   // minor version
}

void NrbfWriter::End() {
    out_.U8(static_cast<uint8_t>(RecordType::MessageEnd));
}

namespace {

uint32_t HashText(std::string_view text) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (const char c : text) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

}  // namespace

void NrbfWriter::GrowStrings() {
    auto old = std::move(strings_);
    // Sizes stay powers of two, so that `& mask` can wrap a probe. Entries keep their hash, so
    // moving them does not read the text again.
    strings_.assign(old.empty() ? 256 : old.size() * 2, StringSlot{});
    const size_t mask = strings_.size() - 1;
    for (const auto& entry : old) {
        if (entry.id == 0) continue;
        size_t i = entry.hash & mask;
        while (strings_[i].id != 0) i = (i + 1) & mask;
        strings_[i] = entry;
    }
}

void NrbfWriter::String(std::string_view text) {
    // At most half the slots are filled, so a probe always meets an empty one. With 256 slots the
    // 129th string gives 258 > 256 and doubles the table; this comes before the mask is taken, as
    // growing moves the slots.
    if ((stringCount_ + 1) * 2 > strings_.size()) GrowStrings();
    const uint32_t hash = HashText(text);
    const size_t mask = strings_.size() - 1;
    size_t i = hash & mask;
    for (; strings_[i].id != 0; i = (i + 1) & mask) {
        // The text still decides after the hash, since two strings can share one.
        if (strings_[i].hash == hash && strings_[i].text == text) {
            Reference(strings_[i].id);
            return;
        }
    }
    const int32_t id = NewId();
    strings_[i] = StringSlot{text, hash, id};
    ++stringCount_;
    out_.U8(static_cast<uint8_t>(RecordType::BinaryObjectString));
    out_.I32(id);
    out_.String(text);
}

void NrbfWriter::Reference(int32_t id) {
    out_.U8(static_cast<uint8_t>(RecordType::MemberReference));
    out_.I32(id);
}

void NrbfWriter::Null() {
    out_.U8(static_cast<uint8_t>(RecordType::ObjectNull));
}

void NrbfWriter::NullRun(int64_t count) {
    // As the formatter does: a lone null plainly, short runs with a byte count.
    if (count <= 0) return;
    if (count == 1) {
        Null();
    } else if (count < 256) {
        out_.U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple256));
        out_.U8(static_cast<uint8_t>(count));
    } else {
        // 255 still fits the byte above; 256 would wrap to 0, so it takes the 32-bit form.
        out_.U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple));
        out_.I32(static_cast<int32_t>(count));
    }
}

int32_t NrbfWriter::FindLayout(const void* key) {
    // Only hits are cached, so a layout added after a miss is found by the next search.
    if (key == lastLayoutKey_) return lastLayoutId_;
    for (const auto& [k, id] : layouts_) {
        if (k == key) {
            lastLayoutKey_ = key;
            lastLayoutId_ = id;
            return id;
        }
    }
    return 0;
}

void NrbfWriter::AddLayout(const void* key, int32_t id) {
    layouts_.emplace_back(key, id);
}

int32_t NrbfWriter::FindShared(const void* key) const {
    for (const auto& [k, id] : shared_)
        if (k == key) return id;
    return 0;
}

void NrbfWriter::AddShared(const void* key, int32_t id) {
    shared_.emplace_back(key, id);
}

void NrbfWriter::Defer(int32_t id, const void* object, DeferFn write) {
    pending_.push_back(Pending{id, object, write});
}

void NrbfWriter::WriteDeferred() {
    // By index: writing one entry defers more.
    for (size_t i = 0; i < pending_.size(); ++i) {
        // Copied, since write may call Defer, and growing pending_ would leave a reference into it
        // dangling.
        const Pending p = pending_[i];
        p.write(*this, p.id, p.object);
    }
    pending_.clear();
}

int32_t ListCapacity(size_t count) {
    if (count == 0) return 0;
    size_t capacity = 4;
    while (capacity < count) capacity *= 2;
    // Counts above 2^30 double to 2^31, which int32_t cannot hold, so the count itself is
    // returned.
    return capacity > 0x7FFFFFC7 ? static_cast<int32_t>(count) : static_cast<int32_t>(capacity);
}

namespace {

// The runtime's table of bucket counts; past it, the next prime not of the form 101k + 1.
constexpr int32_t kPrimes[] = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,
    71,      89,      107,     131,     163,     197,     239,     293,     353,
    431,     521,     631,     761,     919,     1103,    1327,    1597,    1931,
    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,
    62851,   75431,   90523,   108631,  130363,  156437,  187751,  225307,  270371,
    324449,  389357,  467237,  560689,  672827,  807403,  968897,  1162687, 1395263,
    1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

bool IsPrime(int64_t n) {
    if (n < 2) return false;
    if (n % 2 == 0) return n == 2;
    for (int64_t d = 3; d * d <= n; d += 2)
        if (n % d == 0) return false;
    return true;
}

int64_t GetPrime(int64_t min) {
    for (int32_t p : kPrimes)
        if (p >= min) return p;
    for (int64_t i = min | 1; i < 0x7FFFFFFF; i += 2)
        if (IsPrime(i) && (i - 1) % 101 != 0) return i;
    return min;
}

}  // namespace

int32_t DictionaryHashSize(size_t count) {
    if (count == 0) return 0;
    // Growth is replayed step by step because the result depends on the path: 11 entries go 3, 7,
    // 17, although 11 is itself in the table.
    int64_t size = GetPrime(0);
    while (size < static_cast<int64_t>(count)) size = GetPrime(2 * size);
    return static_cast<int32_t>(size);
}

}  // namespace platform::serial
