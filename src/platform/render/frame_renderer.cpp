#include "platform/render/frame_renderer.h"

#include <stb_image_write.h>

#include <memory>
#include <string>

#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/scene/world.h"

namespace platform {

void FrameRenderer::Draw(World&, SDL_Renderer* renderer, int, int) {
    SDL_SetRenderDrawColor(renderer, 24, 28, 48, 255);
    SDL_RenderClear(renderer);
}

bool FrameRenderer::RenderToPng(World& world, const std::filesystem::path& file) {
    const int w = Screen::width(), h = Screen::height();
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888), SDL_FreeSurface);
    if (!surface) {
        Debug::LogError(std::string("render: cannot create a frame surface: ") + SDL_GetError());
        return false;
    }
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
        SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer);
    if (!renderer) {
        Debug::LogError(std::string("render: cannot create the software renderer: ") + SDL_GetError());
        return false;
    }
    Draw(world, renderer.get(), w, h);
    SDL_RenderPresent(renderer.get());
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (!stbi_write_png(file.string().c_str(), w, h, 4, surface->pixels, surface->pitch)) {
        Debug::LogError("render: cannot write the screenshot " + file.string());
        return false;
    }
    return true;
}

}  // namespace platform
