/*
 * Collects what the enabled cameras see and passes it to a render::Renderer, one camera after
 * another. Draw reuses a cached renderer for each SDL_Renderer, while RenderToPng builds a
 * temporary one on a software canvas; both then run DrawWith. The cache also holds the text
 * renderer, the item list, the two switches and the last frame's statistics, all shared through
 * one static object.
 */
#include "platform/render/frame_renderer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/software_canvas.h"
#include "platform/render/text_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

struct Cache {
    std::unique_ptr<render::TextRenderer> text;
    // Keyed by the raw SDL pointer, which is not owned. Release must run when an SDL renderer
    // goes, or its entry stays behind under that address.
    std::map<SDL_Renderer*, std::unique_ptr<render::Renderer>> renderers;
    std::vector<render::RenderItem> items;
    bool leaveOutCovered = true;
    bool plainThroughTexture = true;
    render::FrameStats last;
};

Cache& C() {
    static Cache c;
    return c;
}

render::TextRenderer& Text() {
    auto& c = C();
    // Created on first use and shared by the window and screenshot renderers, which hold its
    // address.
    if (!c.text) c.text = std::make_unique<render::TextRenderer>();
    return *c.text;
}

render::Renderer& RendererFor(SDL_Renderer* sdl) {
    auto& slot = C().renderers[sdl];
    // The switches are read only at creation, which is why both setters empty the cache.
    if (!slot)
        slot = std::make_unique<render::Renderer>(
            render::RendererDef{.sdl = sdl,
                                .text = &Text(),
                                .leaveOutCovered = C().leaveOutCovered,
                                .plainThroughTexture = C().plainThroughTexture});
    return *slot;
}

void DrawWith(World& world, render::Renderer& r) {
    r.BeginFrame(glm::vec4(0.06f, 0.07f, 0.12f, 1));
    // The UI is recorded first, so the cameras know what it covers; it is drawn last, on top.
    Graphics::DrawOverlays(r.overlay());
    // One list serves all cameras; clearing it keeps its storage, so later cameras and frames
    // seldom allocate.
    auto& items = C().items;
    for (Camera* cam : Camera::allCameras()) {
        const render::CameraState state = cam->state();
        items.clear();
        for (MeshRenderer* mr : MeshRenderer::enabledRenderers()) {
            // The layer picks one bit of the mask: layer 3 is drawn when bit 3 is set.
            if (!mr->mesh || !(state.cullingMask & (1u << (mr->layer & 31)))) continue;
            items.push_back({mr->mesh.get(), mr->transform().localToWorldMatrix(),
                             mr->sharedMaterial(), mr->layer});
        }
        render::CameraFrame frame{state, items, Graphics::queuedQuads(), cam->passes(),
                                  cam->sky.get()};
        r.DrawCamera(frame, Graphics::lighting());
    }
    if (Camera::allCameras().empty() && !Graphics::hasOverlayDrawers()) {
        render::TextStyle style;
        style.size = 40;
        style.align = render::TextAlign::Center;
        const glm::ivec2 size = r.targetSize();
        r.overlay().DrawText(world.activeSceneName(), style,
                             glm::vec2(size.x * 0.5f, size.y * 0.5f), glm::vec2(0.5f, 0.5f));
    }
    r.EndFrame();
    // Copied after EndFrame, because RenderToPng's renderer is gone by the time lastStats is
    // called.
    C().last = r.stats();
    // Quads last one frame and go only after the camera loop, so each camera is offered the same
    // ones.
    Graphics::ClearQueuedQuads();
}

}  // namespace

void FrameRenderer::Draw(World& world, SDL_Renderer* renderer, int, int) {
    DrawWith(world, RendererFor(renderer));
}

bool FrameRenderer::RenderToPng(World& world, const std::filesystem::path& file) {
    render::SoftwareCanvas canvas(Screen::width(), Screen::height());
    if (!canvas.IsValid()) return false;
    {
        // The inner scope destroys this renderer before the canvas is saved, and well before the
        // canvas it draws on is destroyed.
        render::Renderer r(render::RendererDef{.sdl = canvas.renderer(),
                                               .text = &Text(),
                                               .leaveOutCovered = C().leaveOutCovered,
                                               .plainThroughTexture = C().plainThroughTexture});
        DrawWith(world, r);
    }
    if (file.has_parent_path()) {
        std::error_code ec;
        // The error is not reported here: if the folder is really missing, SavePng fails below and
        // that is logged.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (!canvas.SavePng(file)) {
        Debug::LogError("render: cannot write the screenshot " + file.string());
        return false;
    }
    return true;
}

void FrameRenderer::Release() {
    // Renderers go first because they hold a pointer to the text renderer released next.
    C().renderers.clear();
    C().text.reset();
}

void FrameRenderer::SetPlainThroughTexture(bool on) {
    C().plainThroughTexture = on;
    // The next Draw rebuilds its renderer with the new setting.
    C().renderers.clear();
}

void FrameRenderer::SetLeaveOutCovered(bool on) {
    C().leaveOutCovered = on;
    C().renderers.clear();
}

const render::FrameStats& FrameRenderer::lastStats() {
    return C().last;
}

}  // namespace platform
