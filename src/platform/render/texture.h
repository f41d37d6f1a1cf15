#pragma once
// A texture as an asset: its pixels live in memory, and each renderer uploads its own copy when it
// first draws it (and again after the pixels change). Materials hold textures by shared pointer.
//
// A texture may be given a painter instead of pixels: its size is known at once (layout reads it),
// and the pixels are painted the first time anything asks for them, usually a renderer's first
// draw. Content that is never drawn (a headless run, a shop never opened) then costs nothing.
// Painting happens on the thread that asks, which is the main thread (rendering runs there).

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/render/image.h"
#include "platform/resources/asset.h"

namespace platform::render {

class Texture : public Asset {
public:
    using Painter = std::function<Image()>;

    explicit Texture(Image image);
    // `paint` must return an image of width x height; it runs at most once.
    Texture(int width, int height, Painter paint);

    // Paints a pending texture first.
    const Image& image() const;
    int width() const { return width_; }
    int height() const { return height_; }
    // False while a painter has not run yet.
    bool painted() const { return !paint_; }
    // Replaces the pixels (and any pending painter); renderers notice the new version and upload
    // again.
    void SetImage(Image image);

    // Unique for the process (never reused), so caches keyed by it cannot confuse two textures.
    uint64_t id() const { return id_; }
    uint32_t version() const { return version_; }

private:
    mutable Image image_;
    mutable Painter paint_;
    int width_ = 0, height_ = 0;
    uint64_t id_;
    uint32_t version_ = 1;
};

// Ids shared by every kind of cached image (textures, rendered text), so one cache can hold both.
uint64_t NextImageId();

}  // namespace platform::render
