#pragma once
// A rectangle of a texture shown on a quad through this object's MeshRenderer. Quads for the
// same texture-coordinate rectangle are shared by every TextureSprite (one mesh per
// rectangle), so a sheet of icons costs one mesh per icon, not one per object.
//
// The texture goes to the renderer's material under "_MainTex" (a renderer without a material
// gets an "Unlit/Texture" one). Sorting: OrderInLayer becomes the material's render queue
// (3000 + order, drawn above opaque geometry, higher orders on top); SortingLayerName is kept
// for the templates that name one.

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/render/camera_state.h"
#include "platform/scene/component.h"

namespace platform {
class MeshRenderer;
namespace render {
class Mesh;
class Texture;
}  // namespace render
}  // namespace platform

namespace game {

class TextureSprite : public platform::Component {
  public:
    static constexpr int kSortingQueueBase = 3000;

    platform::render::PixelRect rect;  // in texture pixels, from the bottom-left
    std::shared_ptr<platform::render::Texture> texture;
    // Four corners: bottom-left, top-right, bottom-right, top-left (the order the texture
    // coordinates are written in). Null uses a unit quad in the x-y plane.
    std::shared_ptr<const platform::render::Mesh> quadMesh;

    void Start() override;

    void UpdateTexture();
    void UpdateMesh();
    void UpdateSortingSetting();
    static void ClearStoredMesh();
    static size_t storedMeshCount();

    int OrderInLayer() const { return sortingOrder; }
    void SetOrderInLayer(int order);
    const std::string& SortingLayerName() const { return sortingLayerName; }
    void SetSortingLayerName(std::string name);

    // Editing helpers: rect covers the whole texture; the x scale follows the rect's aspect.
    void FitRectToTexture();
    void MatchScaleToRect();

    // The unit quad used when quadMesh is null.
    static std::shared_ptr<const platform::render::Mesh> DefaultQuad();

  private:
    using UvKey = std::tuple<float, float, float, float>;
    platform::MeshRenderer* Renderer();

    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
    static inline std::map<UvKey, std::shared_ptr<platform::render::Mesh>> storedMeshes_;
};

}  // namespace game
