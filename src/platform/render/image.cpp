/*
 * Stores pixels in one flat byte array, row after row, and finds each by its offset.
 */
#include "platform/render/image.h"

#include <cstring>

namespace platform::render {

Image::Image(int width, int height) {
    // Returning early leaves both sizes at 0, in step with the empty buffer.
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * height * 4, 0);
}

glm::u8vec4 Image::At(int x, int y) const {
    // In an image 4 wide, pixel (2, 1) starts at byte (1 * 4 + 2) * 4 = 24.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, const glm::u8vec4& rgba) {
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = rgba.r;
    p[1] = rgba.g;
    p[2] = rgba.b;
    p[3] = rgba.a;
}

void Image::Fill(const glm::u8vec4& rgba) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = rgba.r;
        pixels_[i + 1] = rgba.g;
        pixels_[i + 2] = rgba.b;
        pixels_[i + 3] = rgba.a;
    }
}

Image Image::FromRgba(const uint8_t* pixels, int width, int height, int pitch) {
    Image img(width, height);
    // Null pixels still give an image of the requested size, all transparent black.
    if (img.empty() || pixels == nullptr) return img;
    for (int y = 0; y < height; ++y) {
        // Copied row by row because the source pitch, in bytes, may exceed width * 4.
        std::memcpy(img.data() + static_cast<size_t>(y) * img.pitch(),
                    pixels + static_cast<size_t>(y) * pitch, static_cast<size_t>(img.pitch()));
    }
    return img;
}

}  // namespace platform::render
