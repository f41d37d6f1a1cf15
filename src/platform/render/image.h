#pragma once
// An RGBA image in memory, 8 bits per channel, rows from the top, no padding between rows: what
// post-process passes work on, what screenshots and PNG files hold, what textures are made of.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace platform::render {

class Image {
  public:
    Image() = default;
    // Transparent black, or empty when a size is not positive.
    Image(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    int pitch() const { return width_ * 4; }

    uint8_t* data() { return pixels_.data(); }
    const uint8_t* data() const { return pixels_.data(); }

    // Callers keep x and y inside the image.
    glm::u8vec4 At(int x, int y) const;
    void Set(int x, int y, const glm::u8vec4& rgba);
    void Fill(const glm::u8vec4& rgba);

    // Copies `height` rows of `width` pixels in RGBA byte order from memory with the given pitch.
    static Image FromRgba(const uint8_t* pixels, int width, int height, int pitch);

  private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace platform::render
