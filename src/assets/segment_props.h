#pragma once
// The dressing of a track piece, on the piece's object root.
//
// Props: the streaming mirrors pieces at random and counter-scales the object root, so props
// keep their true shape but would stand where the unmirrored road runs. This component holds the
// props built for both sides and, once the piece is placed, shows the set for the side the road
// actually bends to; spinning parts hung below are moved across with it.
//
// Culling: a race keeps every piece it has laid until the scene ends, so late in a long race most
// of the track lies behind the camera. Once the camera has left the piece behind, its renderers
// are switched off (and on again should the camera turn back to it), sparing the renderer the
// work of transforming and discarding them every frame.

#include <memory>
#include <vector>

#include "platform/scene/block_pool.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace platform {
class MeshRenderer;
namespace render {
class Mesh;
}
}  // namespace platform

namespace assets {

class SegmentProps : public platform::Component {
  public:
    // How far behind the camera (along its heading) the piece's far end must be to be hidden.
    static constexpr float kMarginBehind = 6;

    // [0]: unmirrored piece, [1]: mirrored piece.
    std::shared_ptr<const platform::render::Mesh> lit[2], glow[2];
    platform::Ref<platform::MeshRenderer> litRenderer, glowRenderer;
    // Every renderer of the piece (surfaces, props, spinning parts), and the piece's length.
    // From the scene's block pool, as the piece itself: streamed pieces reuse the memory.
    std::vector<platform::Ref<platform::MeshRenderer>,
                platform::PoolAllocator<platform::Ref<platform::MeshRenderer>>>
        renderers;
    float length = 12;

    // True when the props for the mirrored side are shown.
    bool mirrored() const { return mirrored_; }
    bool hidden() const { return hidden_; }
    // Matches the props to the piece's current mirror side (the piece is its parent).
    void Refresh();

    void Start() override { Refresh(); }
    void LateUpdate() override;

  private:
    bool mirrored_ = false;
    bool hidden_ = false;
};

}  // namespace assets
