/*
 * Shows a pixel rectangle of a texture by giving the object's renderer a quad with matching
 * texture coordinates. Start applies sorting, texture and mesh once; after that, a direct change
 * to rect or texture shows only when UpdateMesh or UpdateTexture is called. UpdateMesh looks the
 * quad up in a static map shared by all instances and builds it on the first request.
 */
#include "fx/texture_sprite.h"

#include "platform/app/debug.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/scene_object.h"

namespace game {

using platform::render::Mesh;

std::shared_ptr<const Mesh> TextureSprite::DefaultQuad() {
    // Built on the first call and shared from then on, which is why it is handed out as const.
    static const std::shared_ptr<const Mesh> quad = [] {
        auto m = std::make_shared<Mesh>();
        m->positions = {{-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}};
        m->normals.assign(4, glm::vec3(0, 0, -1));
        m->uvs = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
        // Fronts face a camera looking along +z.
        m->indices = {0, 3, 1, 0, 1, 2};
        return m;
    }();
    return quad;
}

// Adds the renderer and its material on demand, so the update methods can run in any order, even
// before Start.
platform::MeshRenderer* TextureSprite::Renderer() {
    auto* r = GetComponent<platform::MeshRenderer>();
    if (!r) r = sceneObject().AddComponent<platform::MeshRenderer>();
    if (!r->sharedMaterial())
        r->SetSharedMaterial(std::make_shared<platform::render::Material>("Unlit/Texture"));
    return r;
}

void TextureSprite::Start() {
    UpdateSortingSetting();
    UpdateTexture();
    UpdateMesh();
}

void TextureSprite::UpdateTexture() {
    if (!texture) return;
    Renderer()->material().SetTexture("_MainTex", texture);
}

void TextureSprite::UpdateMesh() {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return;
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    // Pixels become 0..1 coordinates: a 64 × 64 rect at (64, 0) in a 256 × 128 texture gives x
    // 0.25 to 0.5 and y 0 to 0.5.
    const float x0 = rect.x / w, y0 = rect.y / h;
    const float x1 = x0 + rect.width / w, y1 = y0 + rect.height / h;
    const UvKey key{x0, y0, x1, y1};

    auto it = storedMeshes_.find(key);
    if (it == storedMeshes_.end()) {
        const std::shared_ptr<const Mesh> tpl = quadMesh ? quadMesh : DefaultQuad();
        // Exactly four coordinates are written below, one per vertex, so a template with another
        // count is refused and the renderer keeps its current mesh.
        if (tpl->VertexCount() != 4) {
            platform::Debug::LogWarning("sprite: quad template of " + sceneObject().name() +
                                        " has " + std::to_string(tpl->VertexCount()) +
                                        " corners, not 4");
            return;
        }
        // A copy, because the template may serve other rectangles and must keep its own
        // coordinates.
        auto mesh = std::make_shared<Mesh>(*tpl);
        mesh->uvs = {{x0, y0}, {x1, y1}, {x1, y0}, {x0, y1}};
        it = storedMeshes_.emplace(key, std::move(mesh)).first;
    }
    Renderer()->mesh = it->second;
}

void TextureSprite::UpdateSortingSetting() {
    Renderer()->material().renderQueue = kSortingQueueBase + sortingOrder;
}

void TextureSprite::ClearStoredMesh() {
    storedMeshes_.clear();
}
size_t TextureSprite::storedMeshCount() {
    return storedMeshes_.size();
}

void TextureSprite::SetOrderInLayer(int order) {
    sortingOrder = order;
    UpdateSortingSetting();
}

void TextureSprite::SetSortingLayerName(std::string name) {
    sortingLayerName = std::move(name);
    UpdateSortingSetting();
}

// Changes only rect; UpdateMesh has to follow for the quad to show it.
void TextureSprite::FitRectToTexture() {
    if (!texture) return;
    rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}

void TextureSprite::MatchScaleToRect() {
    if (rect.height <= 0) return;
    platform::Vector3 s = transform().localScale();
    // A 128 × 64 rect with y scale 2 gets x scale 4. The check above keeps a zero height out of
    // the division.
    s.x = rect.width / rect.height * s.y;
    transform().SetLocalScale(s);
}

}  // namespace game
