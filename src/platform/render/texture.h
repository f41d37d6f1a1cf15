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
#include <optional>
#include <vector>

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

    // What a renderer may take as given about a part of the pixels (x, y, width, height in
    // pixels, y down): one colour throughout (a plain fill such as a dimmer's white, the middle of
    // a panel), or no transparency. A software renderer fills a one-colour part as a rectangle and
    // copies an opaque part without blending, which is many times cheaper than a blended scaled
    // copy.
    struct RegionLook {
        std::optional<glm::u8vec4> uniform;
        bool opaque = false;
    };
    // Found on first use per part and version, for the last few parts asked (a nine-slice sprite
    // asks nine); a part outside the pixels is cut to them.
    RegionLook Look(int x, int y, int width, int height) const;
    RegionLook Look() const { return Look(0, 0, width(), height()); }

    // Unique for the process (never reused), so caches keyed by it cannot confuse two textures.
    uint64_t id() const { return id_; }
    uint32_t version() const { return version_; }

  private:
    mutable Image image_;
    mutable Painter paint_;
    int width_ = 0, height_ = 0;
    uint64_t id_;
    uint32_t version_ = 1;
    struct LookEntry {
        int x, y, w, h;
        uint32_t version;
        RegionLook look;
    };
    static constexpr size_t kLookEntries = 12;
    mutable std::vector<LookEntry> looks_;  // at most kLookEntries, replaced in turn
    mutable size_t nextLook_ = 0;
};

// Ids shared by every kind of cached image (textures, rendered text), so one cache can hold both.
uint64_t NextImageId();

}  // namespace platform::render
