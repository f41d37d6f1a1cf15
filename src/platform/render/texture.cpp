#include "platform/render/texture.h"

namespace platform::render {

uint64_t NextImageId() {
    // Rendering runs on the main thread only.
    static uint64_t next = 1;
    return next++;
}

Texture::Texture(Image image) : image_(std::move(image)), id_(NextImageId()) {}

void Texture::SetImage(Image image) {
    image_ = std::move(image);
    ++version_;
}

}  // namespace platform::render
