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
    // RGBA32 keeps the bytes in PNG order on every platform, so captures are plain copies.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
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
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

Image SoftwareCanvas::Capture() const {
    if (surface_ == nullptr) return {};
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
    Image img = Image::FromRgba(static_cast<const uint8_t*>(surface_->pixels), surface_->w, surface_->h,
                                surface_->pitch);
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    return img;
}

bool SoftwareCanvas::SavePng(const std::filesystem::path& path) const {
    if (!IsValid()) return false;
    return PngFile::Write(path, Capture());
}

}  // namespace platform::render
