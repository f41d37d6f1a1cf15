#pragma once
// Switches a track piece's renderers off once the camera has left it behind. A race keeps every
// piece it has laid until the scene ends, so late in a long race most of the track lies behind
// the camera; skipping those pieces saves the renderer the work of transforming and discarding
// them every frame. The piece comes back should the camera turn round to it.

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace platform {
class MeshRenderer;
}

namespace assets {

class PieceCuller : public platform::Component {
public:
    // How far behind the camera (along its heading) the piece's far end must be.
    static constexpr float kMarginBehind = 6;
    float length = 12;
    std::vector<platform::Ref<platform::MeshRenderer>> renderers;

    bool hidden() const { return hidden_; }
    void LateUpdate() override;

private:
    bool hidden_ = false;
};

}  // namespace assets
