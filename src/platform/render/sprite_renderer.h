#pragma once
// Draws a sprite as a textured quad in the x-y plane of its object (facing a camera that looks
// along +z), tinted by `color`. The quad is queued for the coming render in LateUpdate, so a
// sprite changed during Update shows in the same frame. A renderer without a sprite, or a
// disabled one, draws nothing.

#include <memory>
#include <string>

#include "platform/render/render_list.h"
#include "platform/scene/component.h"
#include "platform/scene/math_types.h"

namespace platform {

namespace render {
class Sprite;
}

class SpriteRenderer : public Component {
  public:
    std::shared_ptr<const render::Sprite> sprite;
    Color color;
    int layer = 0;
    // Kept for templates that sort their sprites by hand; quads are depth-sorted with meshes.
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";

    // The world-space quad LateUpdate queues; false without a sprite.
    bool BuildQuad(render::WorldQuad& out) const;
    void LateUpdate() override;
};

}  // namespace platform
