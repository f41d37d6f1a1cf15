#pragma once
// Scrolls a cloud's texture sideways at a constant rate.
//
// The offset goes to the material as "_MainTex_ST" (x, y: tiling, kept at 1; z, w: offset), the
// usual packing of a main texture's scale and offset.

#include "platform/render/mesh_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/live_counted.h"
#include "platform/scene/object.h"

namespace game {

class Cloud : public platform::Component, public platform::LiveCounted<Cloud> {
  public:
    platform::Ref<platform::MeshRenderer> _renderer;
    float _scrollSpd = 0.5f;
    float _offset = 0;

    // The renderer gets its own material and parameter here, so scrolling allocates nothing.
    void Awake() override;
    void Update() override;
};

}  // namespace game
