/*
 * Carries a sprite's corners into world space through its transform and queues the quad with
 * Graphics in LateUpdate.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/render/graphics.h"
#include "platform/render/sprite.h"
#include "platform/scene/transform.h"

namespace platform {

bool SpriteRenderer::BuildQuad(render::WorldQuad& out) const {
    if (!sprite || !sprite->texture()) return false;
    const glm::vec2 size = sprite->size();
    // Puts the pivot at the object's origin: a 2 × 1 sprite with pivot (0.5, 0) spans x −1..1 and
    // y 0..1.
    const glm::vec2 lo = -sprite->pivot() * size;
    const glm::vec2 hi = lo + size;
    const Transform& t = transform();
    out.corners[0] = t.TransformPoint({lo.x, lo.y, 0});
    out.corners[1] = t.TransformPoint({lo.x, hi.y, 0});
    out.corners[2] = t.TransformPoint({hi.x, hi.y, 0});
    out.corners[3] = t.TransformPoint({hi.x, lo.y, 0});
    out.color = {color.r, color.g, color.b, color.a};
    // The quad gets a raw pointer, so the texture must outlive its use.
    out.texture = sprite->texture().get();
    out.layer = layer;
    return true;
}

void SpriteRenderer::LateUpdate() {
    render::WorldQuad quad;
    if (BuildQuad(quad)) Graphics::DrawQuad(quad);
}

}  // namespace platform
