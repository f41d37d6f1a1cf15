/*
 * Tracks enabled renderers in one shared list and copies a shared material on the first request
 * for a mutable one. The ownMaterial_ flag records whether that copy has been made.
 */
#include "platform/render/mesh_renderer.h"

#include <algorithm>

#include "platform/render/material.h"

namespace platform {
namespace {

// Built on first use, so it exists before the first renderer registers.
std::vector<MeshRenderer*>& Enabled() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}

}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::enabledRenderers() { return Enabled(); }

void MeshRenderer::SetSharedMaterial(std::shared_ptr<render::Material> material) {
    material_ = std::move(material);
    // Makes the next material() call copy, so edits don't reach other users of this material.
    ownMaterial_ = false;
}

render::Material& MeshRenderer::material() {
    if (!material_) {
        material_ = std::make_shared<render::Material>("Lit/VertexColor");
        ownMaterial_ = true;
    } else if (!ownMaterial_) {
        material_ = std::make_shared<render::Material>(*material_);
        ownMaterial_ = true;
    }
    return *material_;
}

void MeshRenderer::OnEnable() { Enabled().push_back(this); }

void MeshRenderer::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace platform
