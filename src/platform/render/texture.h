#pragma once
// A texture as an asset: its pixels live in memory, and each renderer uploads its own copy when it
// first draws it (and again after the pixels change). Materials hold textures by shared pointer.

#include <cstdint>
#include <memory>

#include "platform/render/image.h"
#include "platform/resources/asset.h"

namespace platform::render {

class Texture : public Asset {
public:
    explicit Texture(Image image);

    const Image& image() const { return image_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    // Replaces the pixels; renderers notice the new version and upload again.
    void SetImage(Image image);

    // Unique for the process (never reused), so caches keyed by it cannot confuse two textures.
    uint64_t id() const { return id_; }
    uint32_t version() const { return version_; }

private:
    Image image_;
    uint64_t id_;
    uint32_t version_ = 1;
};

// Ids shared by every kind of cached image (textures, rendered text), so one cache can hold both.
uint64_t NextImageId();

}  // namespace platform::render
