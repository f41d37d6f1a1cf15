/*
 * Changes the look of a character's model by hiding its accessories or repainting the vertices
 * that match kitColor.
 */
#include "sim/character.h"

#include <memory>
#include <vector>

#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"

namespace game {

void Character::SetupAccesory(int32_t) {
    for (const auto& acc : accessories)
        if (auto* a = acc.Get()) a->sceneObject().SetActive(false);
}

void Character::RecolourKit(const glm::vec4& color) {
    if (kitColor.a <= 0) return;
    // The distance covers alpha too; the small tolerance lets 0.5 match 0.5005 in one channel.
    const auto sameColour = [](const glm::vec4& a, const glm::vec4& b) {
        return glm::length(a - b) < 1e-3f;
    };
    std::vector<platform::MeshRenderer*> renderers;
    sceneObject().GetComponentsInChildren<platform::MeshRenderer>(renderers, true);
    for (platform::MeshRenderer* r : renderers) {
        if (!r->mesh) continue;
        bool wears = false;
        for (const glm::vec4& c : r->mesh->colors) wears = wears || sameColour(c, kitColor);
        if (!wears) continue;
        auto copy = std::make_shared<platform::render::Mesh>(*r->mesh);
        for (glm::vec4& c : copy->colors)
            if (sameColour(c, kitColor)) c = glm::vec4(glm::vec3(color), c.a);
        r->mesh = std::move(copy);
    }
    // Storing the new colour lets a later repaint find these vertices again; alpha is kept because
    // the vertices kept theirs.
    kitColor = glm::vec4(glm::vec3(color), kitColor.a);
}

}  // namespace game
