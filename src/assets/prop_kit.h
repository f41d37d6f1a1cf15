#pragma once
// Low-poly scenery props, appended into a piece's prop mesh at a placement. Every prop stands
// on y = 0 at its origin and faces +z. Shaded parts go to `lit`; parts that glow (lamp heads,
// lit windows, neon) go to `glow`, drawn unlit so they stay bright at night.

#include <glm/glm.hpp>

#include "platform/render/mesh.h"

namespace assets {

struct PropSink {
    platform::render::Mesh lit;
    platform::render::Mesh glow;
};

class PropKit {
  public:
    using Mesh = platform::render::Mesh;
    using M = glm::mat4;
    using C = glm::vec4;

    static M Place(float x, float z, float yawDeg = 0, float scale = 1);

    static void RoundTree(PropSink& s, const M& at, const C& leaves, float height = 1);
    static void Pine(PropSink& s, const M& at, const C& needles, bool snow = false,
                     float height = 1);
    static void Bush(PropSink& s, const M& at, const C& color);
    static void Rock(PropSink& s, const M& at, const C& color, float size = 1);
    static void Flowers(PropSink& s, const M& at, const C& a, const C& b);
    // A run of fence along z, `length` long.
    static void Fence(PropSink& s, const M& at, float length, const C& wood);
    static void HayBale(PropSink& s, const M& at);
    static void Windmill(PropSink& s, const M& at, const C& body, const C& roof);
    static void Lamp(PropSink& s, const M& at, const C& pole, const C& light);
    static void Cactus(PropSink& s, const M& at, const C& color, float height = 1);
    static void Boulder(PropSink& s, const M& at, const C& color, float size = 1);
    static void Crate(PropSink& s, const M& at, const C& color, float size = 1);
    static void Bollard(PropSink& s, const M& at);
    static void Container(PropSink& s, const M& at, const C& color);
    static void Building(PropSink& s, const M& at, const glm::vec3& size, const C& wall,
                         const C& window, bool litWindows);
    static void Bench(PropSink& s, const M& at, const C& wood);
    static void Banner(PropSink& s, const M& at, const C& cloth, const C& pole);
    // A flag on a pole; `pennant` picks a triangle instead of a square.
    static void Flag(PropSink& s, const M& at, const C& cloth, bool pennant = false);
    static void Barrier(PropSink& s, const M& at, float length, const C& a, const C& b);
    static void Grandstand(PropSink& s, const M& at, float length, const C& seat, int seed);
    static void Railing(PropSink& s, const M& at, float length, const C& color);
    static void BridgeTower(PropSink& s, const M& at, const C& color, const C& light);
    static void Planter(PropSink& s, const M& at, const C& leaves);
    static void Arch(PropSink& s, const M& at, float span, const C& cloth, const C& pole);
    static void Buoy(PropSink& s, const M& at, const C& color);
    static void Sign(PropSink& s, const M& at, const C& board, const C& glow, bool neon);
};

}  // namespace assets
