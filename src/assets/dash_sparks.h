#pragma once
// The dash particles: while its object is active (CharacterController shows it during a dash)
// sparks fly back from the runner's feet. Particles live in world space in a fixed pool and are
// drawn as camera-facing quads of one mesh that this component rewrites each frame (in its
// object's space, through the MeshRenderer beside it). Its own random stream keeps the game's
// seeded sequence untouched by effects.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/scene/component.h"
#include "platform/scene/math_types.h"

namespace platform::render {
class Mesh;
}

namespace assets {

class DashSparks : public platform::Component {
  public:
    static constexpr int kMaxParticles = 48;
    float ratePerSec = 90;
    float lifeSec = 0.45f;
    platform::Vector4 color{1.0f, 0.93f, 0.62f, 0.95f};

    int liveCount() const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    struct Particle {
        platform::Vector3 position{0}, velocity{0};
        float age = 0, life = 0, size = 0;
    };
    float Next();
    void Spawn(float dt);
    void RebuildMesh(float dt);

    std::array<Particle, kMaxParticles> particles_{};
    std::shared_ptr<platform::render::Mesh> mesh_;
    float spawnDebt_ = 0;
    uint32_t seed_ = 0x9E3779B9u;
};

}  // namespace assets
