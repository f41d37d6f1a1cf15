#pragma once
// Sends a pooled particle object home: when the particle system on its object comes to rest, the
// object goes back to the current ObjectPool (nothing, with a warning, when the scene has none).

#include "platform/scene/component.h"

namespace game {

class ParticleSystemCallback : public platform::Component {
  public:
    void Awake() override;
    void OnParticleSystemStopped();

  private:
    bool bound_ = false;
};

}  // namespace game
