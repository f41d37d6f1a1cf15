/*
 * Emits short-lived sparks from a fixed pool and redraws them as one mesh each frame. Awake makes
 * the mesh, OnEnable empties the pool, and Update then runs Spawn before RebuildMesh, which both
 * moves the particles and writes their quads. A slot is live while its age is below its life; that
 * test is the sole record of which slots are free.
 */
#include "assets/dash_sparks.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"

namespace assets {

// Xorshift step: the state must not be zero, since zero would map to itself for good, and a
// nonzero seed never reaches it. The result runs from 0 to 0.9999 in steps of 0.0001, so 1 is not
// returned.
float DashSparks::Next() {
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return static_cast<float>(seed_ % 10000u) / 10000.0f;
}

int DashSparks::liveCount() const {
    int n = 0;
    for (const Particle& p : particles_) n += p.age < p.life ? 1 : 0;
    return n;
}

void DashSparks::Awake() {
    mesh_ = std::make_shared<platform::render::Mesh>();
    // Room for every particle once, so a dash never allocates.
    mesh_->positions.reserve(kMaxParticles * 4);
    mesh_->colors.reserve(kMaxParticles * 4);
    mesh_->indices.reserve(kMaxParticles * 6);
    auto* r = GetComponent<platform::MeshRenderer>();
    if (r == nullptr) {
        r = sceneObject().AddComponent<platform::MeshRenderer>();
        auto m = std::make_shared<platform::render::Material>("Unlit/VertexColor");
        m->doubleSided = true;
        m->renderQueue = 2600;
        r->SetSharedMaterial(m);
    }
    r->mesh = mesh_;
}

void DashSparks::OnEnable() {
    // A life of 0 fails the age < life test, as age is not negative, so this frees all slots at
    // once.
    for (Particle& p : particles_) p.life = 0;
    spawnDebt_ = 0;
    if (mesh_) mesh_->Clear();
}

void DashSparks::Spawn(float dt) {
    const platform::Transform& t = transform();
    const platform::Vector3 origin = t.position(), back = -t.forward(), right = t.right();
    // The fraction left over carries into the next frame: at 90 per second and a dt of 1/60 the
    // debt is 1.5, one spark spawns and 0.5 stays. The cap of 4 keeps a long frame or a full pool
    // from releasing a large burst.
    spawnDebt_ = std::min(spawnDebt_ + ratePerSec * dt, 4.0f);
    for (Particle& p : particles_) {
        if (spawnDebt_ < 1) break;
        if (p.age < p.life) continue;
        spawnDebt_ -= 1;
        const float side = Next() * 2 - 1;
        p.position =
            origin + right * (side * 0.35f) + platform::Vector3(0, 0.05f + Next() * 0.25f, 0);
        p.velocity = back * (3.0f + Next() * 4.0f) + right * (side * 1.2f) +
                     platform::Vector3(0, 1.0f + Next() * 2.2f, 0);
        p.age = 0;
        p.life = lifeSec * (0.6f + 0.4f * Next());
        p.size = 0.03f + Next() * 0.03f;
    }
}

void DashSparks::RebuildMesh(float dt) {
    platform::render::Mesh& m = *mesh_;
    m.Clear();
    platform::Camera* cam = platform::Camera::main();
    const platform::Vector3 camForward =
        cam ? cam->transform().forward() : platform::math::kForward;
    const platform::Matrix4 toLocal = transform().worldToLocalMatrix();
    for (Particle& p : particles_) {
        if (p.age >= p.life) continue;
        p.age += dt;
        p.velocity.y -= 6.0f * dt;
        p.position += p.velocity * dt;
        // A spark that passes its life in this step is still written once, with k held at 0 and so
        // fully transparent.
        const float k = std::max(0.0f, 1 - p.age / p.life);
        // A streak along the flight, as wide as the spark, turned to face the camera.
        const platform::Vector3 tail = p.velocity * 0.035f;
        platform::Vector3 side = glm::cross(p.velocity, camForward);
        const float len = glm::length(side);
        // The cross product vanishes when a spark flies along the view direction, so a fixed
        // sideways width replaces a division by nearly zero.
        side = len > 1e-4f ? side * (p.size * (0.3f + 0.7f * k) / len)
                           : platform::Vector3(p.size, 0, 0);
        const auto base = static_cast<uint32_t>(m.positions.size());
        for (const platform::Vector3& c : {p.position - side, p.position - tail - side * 0.3f,
                                           p.position - tail + side * 0.3f, p.position + side}) {
            m.positions.push_back(platform::Vector3(toLocal * platform::Vector4(c, 1)));
            m.colors.push_back({color.r, color.g, color.b, color.a * k});
        }
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

void DashSparks::Update() {
    if (!mesh_) return;
    const float dt = platform::Time::deltaTime();
    Spawn(dt);
    RebuildMesh(dt);
}

}  // namespace assets
