/*
 * Keeps frame-wide drawing state in one static object that the methods reach through S(). Quads
 * pile up until ClearQueuedQuads is called, and the span from queuedQuads views that live vector,
 * so a later DrawQuad can invalidate it. Overlay drawers stay registered until removed by id.
 */
#include "platform/render/graphics.h"

#include <algorithm>

namespace platform {
namespace {

struct Drawer {
    int id;
    int order;
    Graphics::OverlayDrawer fn;
};

struct State {
    render::SceneLighting lighting;
    std::vector<render::WorldQuad> quads;
    std::vector<Drawer> drawers;
    int nextId = 1;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

render::SceneLighting& Graphics::lighting() {
    return S().lighting;
}
void Graphics::ResetLighting() {
    S().lighting = {};
}

void Graphics::DrawQuad(const render::WorldQuad& quad) {
    S().quads.push_back(quad);
}
std::span<const render::WorldQuad> Graphics::queuedQuads() {
    return S().quads;
}
void Graphics::ClearQueuedQuads() {
    S().quads.clear();
}

int Graphics::AddOverlayDrawer(int order, OverlayDrawer drawer) {
    auto& s = S();
    const int id = s.nextId++;
    s.drawers.push_back({id, order, std::move(drawer)});
    // The sort is stable, so drawers of equal order keep their order of registration: orders 10,
    // 0, 10 with ids 1, 2, 3 run as 2, 1, 3.
    std::stable_sort(s.drawers.begin(), s.drawers.end(),
                     [](const Drawer& a, const Drawer& b) { return a.order < b.order; });
    return id;
}

void Graphics::RemoveOverlayDrawer(int id) {
    std::erase_if(S().drawers, [id](const Drawer& d) { return d.id == id; });
}

void Graphics::DrawOverlays(render::Overlay& overlay) {
    // A drawer may remove itself; walk a copy, kept between frames so that a steady frame
    // allocates nothing (drawers capture little enough to live inside std::function).
    static std::vector<Drawer> drawers;
    // A drawer removed by an earlier one during the walk still runs this time.
    drawers = S().drawers;
    for (const auto& d : drawers)
        if (d.fn) d.fn(overlay);
    // Releases whatever the copied functions captured; the vector keeps its capacity.
    drawers.clear();
}

bool Graphics::hasOverlayDrawers() {
    return !S().drawers.empty();
}

}  // namespace platform
