#pragma once
// Little-endian output buffer for the record writer. Writes go straight into a buffer kept
// larger than what is written (no per-write container bookkeeping: a save is thousands of tiny
// writes), and the finished bytes are handed over without a copy.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace platform::serial {

class ByteWriter {
  public:
    void U8(uint8_t v) {
        Ensure(1);
        data_[size_++] = v;
    }
    void I32(int32_t v) { Raw(static_cast<uint32_t>(v), 4); }
    void I64(int64_t v) { Raw(static_cast<uint64_t>(v), 8); }
    void F64(double v) { Raw(std::bit_cast<uint64_t>(v), 8); }
    void F32(float v) { Raw(std::bit_cast<uint32_t>(v), 4); }
    // Little-endian, `size` low bytes of `v`.
    void Raw(uint64_t v, int size) {
        Ensure(8);
        uint8_t* p = data_.data() + size_;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(p, &v, 8);  // the bytes past `size` are overwritten by what follows
        } else {
            for (int i = 0; i < size; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
        }
        size_ += static_cast<size_t>(size);
    }
    void Zeros(size_t count) {
        Ensure(count);
        std::memset(data_.data() + size_, 0, count);
        size_ += count;
    }
    // The format's LengthPrefixedString: a 7-bit variable-length byte count, then UTF-8.
    void String(std::string_view text) {
        Ensure(5 + text.size());
        auto n = static_cast<uint32_t>(text.size());
        while (n >= 0x80) {
            data_[size_++] = static_cast<uint8_t>(n | 0x80);
            n >>= 7;
        }
        data_[size_++] = static_cast<uint8_t>(n);
        if (!text.empty()) std::memcpy(data_.data() + size_, text.data(), text.size());
        size_ += text.size();
    }

    void Reserve(size_t n) {
        if (n > data_.size()) data_.resize(n);
    }
    size_t size() const { return size_; }
    // Valid until the next write.
    std::span<const uint8_t> bytes() const { return {data_.data(), size_}; }
    // The bytes written; the writer is empty afterwards.
    std::vector<uint8_t> Take() {
        data_.resize(size_);
        size_ = 0;
        return std::move(data_);
    }

  private:
    void Ensure(size_t n) {
        if (size_ + n > data_.size()) [[unlikely]]
            Grow(size_ + n);
    }
    [[gnu::noinline]] void Grow(size_t needed) {
        data_.resize(std::max({needed, 2 * data_.size(), size_t{256}}));
    }

    std::vector<uint8_t> data_;  // its size is the capacity in use
    size_t size_ = 0;
};

}  // namespace platform::serial
