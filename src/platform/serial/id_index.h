#pragma once
// Object id -> object index, for the reader: open addressing in one array, because a save has
// hundreds of objects and a node per entry would cost more than the rest of the parse.
// Id 0 is never stored (the reader refuses it), so it marks an empty slot.

#include <cstdint>
#include <utility>
#include <vector>

namespace platform::serial {

class IdIndex {
  public:
    void Reserve(size_t count) {
        size_t capacity = 16;
        while (capacity < count * 2) capacity *= 2;
        if (capacity > slots_.size()) Rehash(capacity);
    }

    // False when `id` is present already.
    bool Insert(int32_t id, uint32_t index) {
        if ((count_ + 1) * 2 > slots_.size()) Rehash(slots_.empty() ? 16 : slots_.size() * 2);
        for (size_t i = Slot(id);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i].first == id) return false;
            if (slots_[i].first == 0) {
                slots_[i] = {id, index};
                ++count_;
                return true;
            }
        }
    }

    bool Find(int32_t id, uint32_t& index) const {
        if (slots_.empty() || id == 0) return false;
        for (size_t i = Slot(id);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i].first == id) {
                index = slots_[i].second;
                return true;
            }
            if (slots_[i].first == 0) return false;
        }
    }

  private:
    size_t Slot(int32_t id) const {
        return (static_cast<uint32_t>(id) * 0x9E3779B1u) & (slots_.size() - 1);
    }
    void Rehash(size_t capacity) {
        std::vector<std::pair<int32_t, uint32_t>> old = std::move(slots_);
        slots_.assign(capacity, {0, 0});
        count_ = 0;
        for (const auto& [id, index] : old)
            if (id != 0) Insert(id, index);
    }

    std::vector<std::pair<int32_t, uint32_t>> slots_;
    size_t count_ = 0;
};

}  // namespace platform::serial
