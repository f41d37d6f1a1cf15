#pragma once
// Draws a mesh with a material at its scene object's world placement. The material is shared
// until material() is asked for, which gives the renderer its own copy (per-object parameters
// such as a ghost's fade); sharedMaterial() never copies. The copy reuses the material of a
// renderer gone before (a streamed cloud takes that of one removed), so a renderer made again
// and again does not allocate a material each time.

#include <memory>
#include <vector>

#include "platform/scene/component.h"

namespace platform {

namespace render {
class Material;
class Mesh;
}  // namespace render

class MeshRenderer : public Component {
  public:
    ~MeshRenderer() override;
    std::shared_ptr<const render::Mesh> mesh;
    int layer = 0;  // 0..31, matched against a camera's culling mask

    void SetSharedMaterial(std::shared_ptr<render::Material> material);
    const render::Material* sharedMaterial() const { return material_.get(); }
    render::Material& material();

    // Enabled renderers of active objects. Valid until a renderer is enabled or disabled.
    static const std::vector<MeshRenderer*>& enabledRenderers();

    void OnEnable() override;
    void OnDisable() override;

  private:
    std::shared_ptr<render::Material> material_;
    bool ownMaterial_ = false;
};

}  // namespace platform
