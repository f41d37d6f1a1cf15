#pragma once
// A colour channel of 0..1 as a byte of 0..255, rounded and clamped.

#include <SDL.h>

#include <algorithm>

namespace platform::render {

inline Uint8 ColorByte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace platform::render
