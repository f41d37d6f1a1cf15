#pragma once
// The props of a track piece, on the piece's object root. The streaming mirrors pieces at random
// and counter-scales the object root, so props keep their true shape but would stand where the
// unmirrored road runs. This component holds the props built for both sides and, once the piece
// is placed, shows the set for the side the road actually bends to; spinning parts hung below are
// moved across with it.

#include <memory>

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
    // [0]: unmirrored piece, [1]: mirrored piece.
    std::shared_ptr<const platform::render::Mesh> lit[2], glow[2];
    platform::Ref<platform::MeshRenderer> litRenderer, glowRenderer;

    // True when the props for the mirrored side are shown.
    bool mirrored() const { return mirrored_; }
    // Matches the props to the piece's current mirror side (the piece is its parent).
    void Refresh();

    void Start() override;

private:
    bool mirrored_ = false;
};

}  // namespace assets
