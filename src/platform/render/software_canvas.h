#pragma once
// A 32-bit surface with SDL's software renderer on it: frames drawn without a display, for
// screenshots and image checks. Needs no SDL_Init.

#include <SDL.h>

#include <filesystem>

#include "platform/render/image.h"

namespace platform::render {

class SoftwareCanvas {
  public:
    SoftwareCanvas(int width, int height);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    // False when the surface or renderer could not be made (logged).
    bool IsValid() const { return renderer_ != nullptr; }
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface* surface() const { return surface_; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }

    // A copy of what has been drawn so far.
    Image Capture() const;
    bool SavePng(const std::filesystem::path& path) const;

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace platform::render
