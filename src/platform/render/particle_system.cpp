/*
 * Runs a fixed pool of particles in which a slot is free once its age reaches its life. Play()
 * sizes the pool and emits the burst, Simulate() ages and moves the particles and then emits new
 * ones, and LateUpdate() turns the live ones into quads. Stopping has two stages: emitting_ goes
 * false first, and playing_ follows when the pool has run empty.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"

namespace platform {

// An xorshift step that changes seed in place and returns 0 to 0.9999. The seed must not be zero,
// which would stay zero for good.
float ParticleSystem::Next() {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    return static_cast<float>(seed % 10000u) / 10000.0f;
}

int ParticleSystem::particleCount() const {
    return static_cast<int>(std::count_if(particles_.begin(), particles_.end(),
                                          [](const Particle& p) { return p.age < p.life; }));
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Rebuilt only when the size changes, so playing again with the same maxParticles keeps the
    // particles in flight.
    if (particles_.size() != static_cast<size_t>(std::max(maxParticles, 0)))
        particles_.assign(static_cast<size_t>(std::max(maxParticles, 0)), Particle{});
    playing_ = true;
    emitting_ = true;
    cycleSec_ = 0;
    emitDebt_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop() {
    emitting_ = false;
}

void ParticleSystem::Clear() {
    // No age is below a life of 0, so every slot becomes free.
    for (Particle& p : particles_) p.life = 0;
}

void ParticleSystem::Emit(int count) {
    const Transform& t = transform();
    const Vector3 origin = t.position();
    const Quaternion rot = t.rotation();
    // The length of the world x axis stands for the whole scale, so y and z scaling have no effect
    // here.
    const float scale = glm::length(Vector3(t.localToWorldMatrix()[0]));
    const float spread = glm::radians(std::clamp(spreadDeg, 0.0f, 180.0f));
    // When no free slot is left, the rest of the count is dropped.
    for (Particle& p : particles_) {
        if (count <= 0) break;
        if (p.age < p.life) continue;
        --count;
        // A direction inside the cone around the object's up axis.
        const float tilt = spread * Next();
        const float turn = 6.2831853f * Next();
        const Vector3 local(std::sin(tilt) * std::cos(turn), std::cos(tilt),
                            std::sin(tilt) * std::sin(turn));
        p.position = origin;
        p.velocity = rot * local * (startSpeed * scale * (0.75f + 0.5f * Next()));
        p.color = startColor;
        p.age = 0;
        // A lifetime of 0.6 gives 0.48 to just under 0.72 seconds. The floor keeps life above
        // zero, which LateUpdate() divides by.
        p.life = std::max(startLifetimeSec, 1e-3f) * (0.8f + 0.4f * Next());
        p.size = startSize * scale;
    }
}

void ParticleSystem::Simulate(float dtSec) {
    if (!playing_) return;
    for (Particle& p : particles_) {
        if (p.age >= p.life) continue;
        p.age += dtSec;
        // Velocity changes before position, so this step's fall already counts in the move.
        p.velocity.y -= gravity * dtSec;
        p.position += p.velocity * dtSec;
    }
    if (emitting_) {
        cycleSec_ += dtSec;
        emitDebt_ += std::max(ratePerSec, 0.0f) * dtSec;
        // Whole particles are emitted and the fraction carries over: at 20 per second and 0.02 s
        // steps the debt goes 0.4, 0.8, 1.2, so the third step emits one and keeps 0.2.
        const int due = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(due);
        Emit(due);
        if (cycleSec_ >= durationSec) {
            if (loop) {
                cycleSec_ = 0;
                Emit(burstCount);
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particleCount() == 0) {
        // Cleared before the listeners run, so one that calls Play() leaves the system playing.
        playing_ = false;
        const auto listeners = onStopped_;  // a listener may add or clear listeners
        for (const auto& fn : listeners)
            if (fn) fn();
    }
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::LateUpdate() {
    if (!playing_) return;
    const Camera* cam = Camera::main();
    const Quaternion camRot = cam ? cam->transform().rotation() : math::Identity();
    const Vector3 right = camRot * math::kRight, up = camRot * math::kUp;
    for (const Particle& p : particles_) {
        if (p.age >= p.life) continue;
        const float k = 1 - p.age / p.life;
        const Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        render::WorldQuad q;
        q.corners[0] = p.position - r - u;
        q.corners[1] = p.position - r + u;
        q.corners[2] = p.position + r + u;
        q.corners[3] = p.position + r - u;
        q.color = {p.color.r, p.color.g, p.color.b, p.color.a * k};
        q.layer = layer;
        Graphics::DrawQuad(q);
    }
}

}  // namespace platform
