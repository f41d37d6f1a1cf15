/*
 * Repeats a ReverseIt call on whatever wave ShockWave::Get returns; a beat that finds none is
 * simply skipped.
 */
#include "fx/create_shock_wave_at_scene_object.h"

#include "fx/shock_wave.h"

namespace game {

void CreateShockWave_AtSceneObject::Start() {
    InvokeRepeating("CreateShockWave", kFirstDelaySec, kIntervalSec, [this] { CreateShockWave(); });
}

void CreateShockWave_AtSceneObject::CreateShockWave() {
    if (ShockWave* wave = ShockWave::Get()) wave->ReverseIt(sceneObject(), 1e-7f, 5, 0.125f);
}

}  // namespace game
