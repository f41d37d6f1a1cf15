#pragma once
// Frame-wide drawing state beside the cameras and renderers: the scene's lighting, immediate-mode
// world quads (queued for the coming render, dropped after it) and overlay drawers (the UI layer,
// drawn above every camera in the order of their `order`).

#include <functional>
#include <span>
#include <vector>

#include "platform/render/render_list.h"

namespace platform::render {
class Overlay;
}

namespace platform {

class Graphics {
  public:
    static render::SceneLighting& lighting();
    static void ResetLighting();

    // Queues a quad for the next render only.
    static void DrawQuad(const render::WorldQuad& quad);
    static std::span<const render::WorldQuad> queuedQuads();
    static void ClearQueuedQuads();

    using OverlayDrawer = std::function<void(render::Overlay&)>;
    // Returns an id for RemoveOverlayDrawer. Lower order draws first (underneath).
    static int AddOverlayDrawer(int order, OverlayDrawer drawer);
    static void RemoveOverlayDrawer(int id);
    static void DrawOverlays(render::Overlay& overlay);
    static bool hasOverlayDrawers();
};

}  // namespace platform
