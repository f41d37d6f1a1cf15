#pragma once
// Builds track piece templates: a TrackSegment whose path runs straight or as an S-bend (the
// heading swings out and back, so the track wanders sideways but keeps running along z and the
// formation offsets of the figures stay meaningful), the ground and road surfaces following the
// path, and the props standing beside it.
//
//   <name>          TrackSegment
//   ├ Path          path points P0..Pn (entry first, exit last), each facing along the track
//   ├ Ground, Marks flat surfaces: ground and road, then the markings (under everything else)
//   └ ObjectRoot    SegmentProps: the props, placed for either mirror side of the piece, and
//                   the culling of the whole piece once the camera has passed it
//
// Surfaces are flat and carry no normals, so they light correctly on a mirrored piece (the
// streaming mirrors pieces at random) and are drawn from both sides.

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "assets/prop_kit.h"
#include "platform/render/mesh.h"
#include "platform/scene/object_template.h"

namespace assets {

// One band of the cross-section, x measured from the path's centre line.
struct Band {
    float x0 = 0, x1 = 0;
    glm::vec4 color{1};
    int layer = 0;          // 0 ground, 1 road (side by side), 2 markings painted over the road
    float jitter = 0;       // random brightness change per cell
    float dash = 0;         // > 0: painted dashes this long with equal gaps
    float y = 0;            // lift above the ground plane
    int cells = 0;          // cells along the piece (0: as the path needs); planks, lawn stripes
    glm::vec4 altColor{0};  // alpha > 0: every other cell takes this colour
};

// Props placed around the path; At() takes x from the centre line at z and applies the mirror
// side the layout is being built for.
struct PieceLayout {
    PropSink sink;
    float mirror = 1;
    std::function<float(float)> centre;  // centre line x at z (unmirrored)
    // A spinning part (windmill sails) hung under the object root: mesh, placement, degrees per
    // fixed step.
    struct Spinner {
        std::shared_ptr<const platform::render::Mesh> mesh;
        glm::vec3 position{0};
        float yawDeg = 0;
        float speed = 0;
    };
    std::vector<Spinner> spinners;

    glm::mat4 At(float x, float z, float yawDeg = 0, float scale = 1) const;
    // Local +x points at the road (lamp arms, signs).
    glm::mat4 FacingRoad(float x, float z, float scale = 1) const;
    // Local +x points away from the road (grandstands rise that way).
    glm::mat4 AwayFromRoad(float x, float z, float scale = 1) const;
    glm::vec3 Point(float x, float z, float y = 0) const;
};

struct PieceRecipe {
    std::string name;
    float length = 12;
    float bend = 0;  // sideways shift of an S-bend (0: straight)
    int points = 3;  // path points
    std::vector<Band> bands;
    std::function<void(PieceLayout&)> layout;
};

class PieceBuilder {
  public:
    static std::shared_ptr<platform::ObjectTemplate> Template(const PieceRecipe& recipe);
    // Centre line of a piece: x at z, and the heading there (degrees, positive to the right).
    static float CentreX(const PieceRecipe& recipe, float z);
    static float HeadingDeg(const PieceRecipe& recipe, float z);
};

}  // namespace assets
