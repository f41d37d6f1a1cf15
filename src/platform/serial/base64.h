#pragma once
// Base64 of RFC 4648: the standard alphabet, `=` padding, no line breaks.
//
// Decoding is strict so that a damaged save text is noticed rather than half read: any character
// outside the alphabet (whitespace included), a length that is not a multiple of four, padding
// anywhere but at the end, or non-zero bits under the padding is an error.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial/result.h"

namespace platform::serial {

class Base64 {
  public:
    static std::string Encode(std::span<const uint8_t> bytes);
    static Result<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace platform::serial
