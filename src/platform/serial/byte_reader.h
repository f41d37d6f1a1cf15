/*
 * Walks a borrowed byte span with one forward-moving cursor. Each read checks the remaining length
 * first, so a failed read leaves both the cursor and the output untouched. Bytes returns a view
 * into the span, not a copy, so the underlying memory must outlive the reader and those views.
 */
#pragma once
// Bounds-checked little-endian input for the record reader: every read reports false instead of
// running past the end, and nothing is read partially.

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace platform::serial {

class ByteReader {
  public:
    explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}

    size_t offset() const { return pos_; }
    // The cursor never passes the end, so this subtraction cannot wrap.
    size_t remaining() const { return data_.size() - pos_; }
    bool AtEnd() const { return pos_ == data_.size(); }

    bool U8(uint8_t& v) {
        if (remaining() < 1) return false;
        v = data_[pos_++];
        return true;
    }
    bool Peek(uint8_t& v) const {
        if (remaining() < 1) return false;
        v = data_[pos_];
        return true;
    }
    // Little-endian unsigned of `size` bytes (1..8).
    bool Raw(int size, uint64_t& v) {
        if (remaining() < static_cast<size_t>(size)) return false;
        const uint8_t* p = data_.data() + pos_;
        pos_ += static_cast<size_t>(size);
        // Copying with memcpy allows unaligned input; other sizes take the loop below.
        if constexpr (std::endian::native == std::endian::little) {
            if (size == 8) {
                std::memcpy(&v, p, 8);
                return true;
            }
            if (size == 4) {
                uint32_t u;
                std::memcpy(&u, p, 4);
                v = u;
                return true;
            }
        }
        v = 0;
        // For size 2, bytes 0x34 0x12 give 0x1234.
        for (int i = 0; i < size; ++i) v |= uint64_t{p[i]} << (8 * i);
        return true;
    }
    bool I32(int32_t& v) {
        uint64_t raw = 0;
        if (!Raw(4, raw)) return false;
        // Narrowing to 32 bits first preserves the sign: four 0xFF bytes become -1.
        v = static_cast<int32_t>(static_cast<uint32_t>(raw));
        return true;
    }
    bool Bytes(size_t n, std::string_view& out) {
        // Testing against what remains avoids adding a huge n to the cursor, which could overflow.
        if (remaining() < n) return false;
        out = std::string_view(reinterpret_cast<const char*>(data_.data() + pos_), n);
        pos_ += n;
        return true;
    }

  private:
    std::span<const uint8_t> data_;
    size_t pos_ = 0;
};

}  // namespace platform::serial
