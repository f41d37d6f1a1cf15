/*
 * Walks a scene subtree depth first and appends each drawable mesh to a single output mesh, moved
 * by its world matrix and then into the requested space.
 */
#include "platform/render/mesh_baker.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"

namespace platform::render {
namespace {

int BakeTree(const SceneObject& object, const glm::mat4& toSpace, Mesh& out) {
    // An inactive object ends the walk for its whole subtree.
    if (!object.activeSelf()) return 0;
    int merged = 0;
    for (const auto& c : object.components()) {
        const auto* renderer = dynamic_cast<const MeshRenderer*>(c.get());
        if (!renderer || !renderer->enabled() || !renderer->mesh || !renderer->mesh->IsValid())
            continue;
        out.Append(*renderer->mesh, toSpace * object.transform().localToWorldMatrix());
        ++merged;
    }
    for (const Transform* child : object.transform().children())
        merged += BakeTree(child->sceneObject(), toSpace, out);
    return merged;
}

}  // namespace

int BakeMesh(const SceneObject& root, Mesh& out, BakeSpace space) {
    out.Clear();
    // BakeTree tests only each object's own flag, so inactive ancestors of the root must be caught
    // here.
    if (!root.activeInHierarchy()) return 0;
    glm::mat4 toSpace(1);
    if (space == BakeSpace::Root) {
        const Transform& t = root.transform();
        // Scale is left out on purpose: with an unrotated root at (10, 0, 0) and scale 2, local
        // (1, 0, 0) is (12, 0, 0) in the world and bakes to (2, 0, 0).
        const glm::mat4 placement =
            glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
        toSpace = glm::inverse(placement);
    }
    return BakeTree(root, toSpace, out);
}

}  // namespace platform::render
