#pragma once
// Draws one frame of the world into an SDL renderer: the window's, or SDL's software renderer
// on a surface for screenshots. Both backends go through here, so a screenshot shows what the
// window shows: every enabled camera by depth (its mesh renderers, queued quads, sky and
// passes), then the overlay drawers (the UI). With no camera and no overlay the scene's name is
// drawn, so even an empty scene shows where the game is.

#include <SDL.h>

#include <filesystem>

namespace platform {

class World;
namespace render {
struct FrameStats;
}

class FrameRenderer {
  public:
    static void Draw(World& world, SDL_Renderer* renderer, int width, int height);
    // Renders at the Screen size on the software renderer and writes a PNG.
    static bool RenderToPng(World& world, const std::filesystem::path& file);
    // Drops the cached renderers and text (a window closing, the end of a test).
    static void Release();
    // Whether frames leave out the pixels an opaque UI panel covers (on unless set; for checks
    // that a frame looks the same either way).
    static void SetLeaveOutCovered(bool on);
    // Whether blended geometry without a texture goes through a white texture on the software
    // renderer (on unless set; off for checks that a frame looks the same either way).
    static void SetPlainThroughTexture(bool on);
    // What the last frame drawn through Draw or RenderToPng did.
    static const render::FrameStats& lastStats();
};

}  // namespace platform
