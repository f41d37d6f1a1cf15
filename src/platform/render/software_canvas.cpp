/*
 * Owns a surface and the software renderer that draws into it. A failed step in the constructor
 * logs and leaves the renderer null, which is what IsValid tests. Capture flushes the drawing and
 * copies the pixels out as RGBA; SavePng writes such a copy.
 */
#include "platform/render/software_canvas.h"

#include <string>

#include "platform/app/debug.h"
#include "platform/render/png_file.h"

namespace platform::render {

SoftwareCanvas::SoftwareCanvas(int width, int height) {
    if (width <= 0 || height <= 0) {
        Debug::LogError("render: canvas size must be positive, got " + std::to_string(width) + "x" +
                        std::to_string(height));
        return;
    }
    // ARGB8888 is the format SDL's software blitters and fills are fastest on (twice as fast as
    // RGBA for triangles and tinted copies); captures convert to RGBA.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ == nullptr) {
        Debug::LogError(std::string("render: cannot make a canvas surface: ") + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_ == nullptr) {
        Debug::LogError(std::string("render: cannot make a software renderer: ") + SDL_GetError());
    }
}

SoftwareCanvas::~SoftwareCanvas() {
    // The renderer goes first because it draws into the surface.
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

Image SoftwareCanvas::Capture() const {
    if (surface_ == nullptr) return {};
    // SDL may hold draw calls in a batch; without the flush the copy could lack the latest ones.
    SDL_RenderFlush(renderer_);
    Image img(surface_->w, surface_->h);
    if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
    SDL_ConvertPixels(surface_->w, surface_->h, surface_->format->format, surface_->pixels,
                      surface_->pitch, SDL_PIXELFORMAT_RGBA32, img.data(), img.pitch());
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    return img;
}

bool SoftwareCanvas::SavePng(const std::filesystem::path& path) const {
    // Without a renderer nothing was drawn, so this returns before the file is touched.
    if (!IsValid()) return false;
    return PngFile::Write(path, Capture());
}

}  // namespace platform::render
