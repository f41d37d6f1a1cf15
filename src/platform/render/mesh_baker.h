#pragma once
// Freezes a posed model into one mesh: every enabled MeshRenderer with a valid mesh on an active
// object under `root` (the root included), at the placement its transform has now. Animated
// models pose their parts through their transforms, so this captures the current frame of the
// animation (the motion trail's ghosts are made this way).
//
// Space:
// - World: vertices in world space.
// - Root: relative to the root's world position and rotation; the root's (and its parts')
//   scale stays in the vertices. An object with unit scale placed at the root's world position
//   and rotation shows the baked mesh exactly where the model stands.
// `out` is cleared first and keeps its capacity, so a reused mesh does not reallocate once it
// has grown to the model's size. Materials are not merged: vertex colours are kept, the rest is
// the caller's material.

#include "platform/render/mesh.h"

namespace platform {
class SceneObject;
}

namespace platform::render {

enum class BakeSpace { World, Root };

// Returns the number of renderers merged.
int BakeMesh(const SceneObject& root, Mesh& out, BakeSpace space = BakeSpace::Root);

}  // namespace platform::render
