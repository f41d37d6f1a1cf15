#include "platform/render/texture.h"

#include "platform/app/debug.h"

namespace platform::render {

uint64_t NextImageId() {
    // Rendering runs on the main thread only.
    static uint64_t next = 1;
    return next++;
}

Texture::Texture(Image image)
    : image_(std::move(image)), width_(image_.width()), height_(image_.height()), id_(NextImageId()) {}

Texture::Texture(int width, int height, Painter paint)
    : paint_(std::move(paint)), width_(width), height_(height), id_(NextImageId()) {
    DASH_ASSERT(paint_ != nullptr, "a painted texture needs its painter");
}

const Image& Texture::image() const {
    if (paint_) {
        // Cleared first: a painter that throws is not run again on every draw.
        Painter paint = std::move(paint_);
        paint_ = nullptr;
        image_ = paint();
        DASH_ASSERT(image_.width() == width_ && image_.height() == height_,
                    "a painted texture must keep the size it was made with");
    }
    return image_;
}

void Texture::SetImage(Image image) {
    paint_ = nullptr;
    image_ = std::move(image);
    width_ = image_.width();
    height_ = image_.height();
    ++version_;
}

}  // namespace platform::render
