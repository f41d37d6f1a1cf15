/*
 * Hands out image ids and holds a texture's pixels, either given or painted on the first request.
 * Look reads the pixels through image(), so asking about a region also runs a pending painter.
 * SetImage bumps the version, which makes remembered region answers stale while the id stays the
 * same.
 */
#include "platform/render/texture.h"

#include <algorithm>

#include "platform/app/debug.h"

namespace platform::render {

uint64_t NextImageId() {
    // Rendering runs on the main thread only.
    static uint64_t next = 1;
    return next++;
}

Texture::Texture(Image image)
    : image_(std::move(image)),
      width_(image_.width()),
      height_(image_.height()),
      id_(NextImageId()) {}

Texture::Texture(int width, int height, Painter paint)
    : paint_(std::move(paint)), width_(width), height_(height), id_(NextImageId()) {
    DASH_ASSERT(paint_ != nullptr, "a painted texture needs its painter");
}

const Image& Texture::image() const {
    if (paint_) {
        // Cleared first: a painter that throws is not run again on every draw.
        Painter paint = std::move(paint_);
        // A moved-from std::function has no guaranteed value, so this assignment is what makes
        // painted() report true.
        paint_ = nullptr;
        image_ = paint();
        DASH_ASSERT(image_.width() == width_ && image_.height() == height_,
                    "a painted texture must keep the size it was made with");
    }
    return image_;
}

Texture::RegionLook Texture::Look(int x, int y, int width, int height) const {
    const Image& pixels = image();
    // Both corners are clamped before the lookup: in an image 20 pixels wide, x = -4 with width 10
    // is remembered as x0 = 0 and width 6. A part wholly outside scans nothing and is neither
    // uniform nor opaque.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(pixels.width(), x + width), y1 = std::min(pixels.height(), y + height);
    for (const LookEntry& e : looks_)
        if (e.x == x0 && e.y == y0 && e.w == x1 - x0 && e.h == y1 - y0 && e.version == version_)
            return e.look;
    RegionLook look;
    if (x1 > x0 && y1 > y0) {
        const glm::u8vec4 first = pixels.At(x0, y0);
        bool uniform = true, opaque = true;
        for (int py = y0; py < y1 && (uniform || opaque); ++py)
            for (int px = x0; px < x1; ++px) {
                const glm::u8vec4 c = pixels.At(px, py);
                uniform = uniform && c == first;
                opaque = opaque && c.a == 255;
            }
        if (uniform) look.uniform = first;
        look.opaque = opaque;
    }
    const LookEntry entry{x0, y0, x1 - x0, y1 - y0, version_, look};
    if (looks_.size() < kLookEntries) {
        if (looks_.capacity() < kLookEntries) looks_.reserve(kLookEntries);
        looks_.push_back(entry);
    } else {
        // Once 12 entries exist, slots are overwritten in turn, whether or not their version is
        // still current.
        looks_[nextLook_] = entry;
        nextLook_ = (nextLook_ + 1) % kLookEntries;
    }
    return look;
}

void Texture::SetImage(Image image) {
    // A painter left pending would overwrite the new pixels on the next image() call.
    paint_ = nullptr;
    image_ = std::move(image);
    width_ = image_.width();
    height_ = image_.height();
    ++version_;
}

}  // namespace platform::render
