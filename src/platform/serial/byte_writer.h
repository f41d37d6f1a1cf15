#pragma once
// Little-endian output buffer for the record writer.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace platform::serial {

class ByteWriter {
public:
    void U8(uint8_t v) { bytes_.push_back(v); }
    void I32(int32_t v) { Raw(static_cast<uint32_t>(v), 4); }
    void I64(int64_t v) { Raw(static_cast<uint64_t>(v), 8); }
    void F64(double v) { Raw(std::bit_cast<uint64_t>(v), 8); }
    void F32(float v) { Raw(std::bit_cast<uint32_t>(v), 4); }
    // Little-endian, `size` low bytes of `v`.
    void Raw(uint64_t v, int size) {
        uint8_t tmp[8];
        for (int i = 0; i < size; ++i) tmp[i] = static_cast<uint8_t>(v >> (8 * i));
        bytes_.insert(bytes_.end(), tmp, tmp + size);
    }
    void Zeros(size_t count) { bytes_.insert(bytes_.end(), count, uint8_t{0}); }
    // The format's LengthPrefixedString: a 7-bit variable-length byte count, then UTF-8.
    void String(std::string_view text) {
        auto n = static_cast<uint32_t>(text.size());
        while (n >= 0x80) {
            bytes_.push_back(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        bytes_.push_back(static_cast<uint8_t>(n));
        const auto* p = reinterpret_cast<const uint8_t*>(text.data());
        bytes_.insert(bytes_.end(), p, p + text.size());
    }

    void Reserve(size_t n) { bytes_.reserve(n); }
    size_t size() const { return bytes_.size(); }
    std::vector<uint8_t>& bytes() { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace platform::serial
