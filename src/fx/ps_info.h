#pragma once
// A particle system that a ParticleEffect drives.

#include "platform/render/particle_system.h"
#include "platform/scene/object.h"

namespace game {

struct PsInfo {
    platform::Ref<platform::ParticleSystem> ps;
};

}  // namespace game
