#pragma once
// A simple particle emitter: while it plays it emits particles from its object (a burst at the
// start, then a steady rate for `durationSec`, again and again when looping) up a cone around the
// object's up axis; each particle flies, falls by `gravity`, fades out over its life and is drawn
// as a quad facing the main camera. Particles live in world space in a fixed pool.
//
// States: stopped -> Play() -> emitting -> (duration over, or Stop()) -> running out -> stopped.
// The stop listeners run once each time a played system has come to rest (emission over and no
// particle left). The start colour applies to particles emitted from then on; sizes follow the
// object's world scale. Its own random stream keeps the game's seeded sequence untouched.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/math_types.h"

namespace platform {

class ParticleSystem : public Component {
  public:
    float durationSec = 1;
    bool loop = false;
    bool playOnAwake = true;
    float startLifetimeSec = 0.6f;
    float startSpeed = 2;
    float startSize = 0.1f;
    Color startColor;
    float ratePerSec = 20;
    int burstCount = 0;
    float gravity = 0;     // world units per second², pulling down
    float spreadDeg = 25;  // half angle of the emission cone
    int maxParticles = 64;
    int layer = 0;
    uint32_t seed = 0x2545F491u;

    void Play();
    // Ends the emission; particles in flight run out.
    void Stop();
    // Removes every particle at once (no stop notification).
    void Clear();
    // Emitting, or particles still in flight.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const;

    void AddOnStopped(std::function<void()> fn) { onStopped_.push_back(std::move(fn)); }
    void ClearOnStopped() { onStopped_.clear(); }

    // Advances by dtSec (Update uses the frame's scaled time).
    void Simulate(float dtSec);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

  private:
    struct Particle {
        Vector3 position{0}, velocity{0};
        Color color;
        float age = 0, life = 0, size = 0;
    };
    float Next();
    void Emit(int count);

    std::vector<Particle> particles_;
    std::vector<std::function<void()>> onStopped_;
    float cycleSec_ = 0;
    float emitDebt_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace platform
