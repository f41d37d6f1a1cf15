/*
 * Keeps one list of enabled renderers and gives a renderer its own material when material() is
 * first called. A material owned this way goes to a spare list when its renderer is destroyed, and
 * a later material() call assigns over it. Both lists are unlocked statics, so calls must not
 * overlap between threads.
 */
#include "platform/render/mesh_renderer.h"

#include <algorithm>

#include "platform/render/material.h"

namespace platform {
namespace {

std::vector<MeshRenderer*>& EnabledMeshRenderers() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}

// Materials of renderers that had their own and are gone, held by nothing else.
constexpr size_t kSpareMaterials = 64;
std::vector<std::shared_ptr<render::Material>>& SpareMaterials() {
    static std::vector<std::shared_ptr<render::Material>> spare;
    return spare;
}

}  // namespace

MeshRenderer::~MeshRenderer() {
    auto& spare = SpareMaterials();
    // A use count of 1 means no one else still holds this material, so reusing it cannot change
    // another's look.
    if (ownMaterial_ && material_ && material_.use_count() == 1 && spare.size() < kSpareMaterials) {
        if (spare.capacity() < kSpareMaterials) spare.reserve(kSpareMaterials);
        spare.push_back(std::move(material_));
    }
}

const std::vector<MeshRenderer*>& MeshRenderer::enabledRenderers() {
    return EnabledMeshRenderers();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<render::Material> material) {
    material_ = std::move(material);
    // Makes the next material() call copy this material instead of handing out the shared one.
    ownMaterial_ = false;
}

render::Material& MeshRenderer::material() {
    if (!material_) {
        material_ = std::make_shared<render::Material>("Lit/VertexColor");
        ownMaterial_ = true;
    } else if (!ownMaterial_) {
        auto& spare = SpareMaterials();
        if (spare.empty()) {
            material_ = std::make_shared<render::Material>(*material_);
        } else {
            // Assigned over, a spare's maps reuse their nodes for the same names.
            std::shared_ptr<render::Material> mine = std::move(spare.back());
            spare.pop_back();
            *mine = *material_;
            // Replaced only after the copy, as this may drop the last reference to the shared
            // material.
            material_ = std::move(mine);
        }
        ownMaterial_ = true;
    }
    return *material_;
}

void MeshRenderer::OnEnable() {
    EnabledMeshRenderers().push_back(this);
}

void MeshRenderer::OnDisable() {
    auto& list = EnabledMeshRenderers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace platform
