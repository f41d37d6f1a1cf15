#include "assets/finish_line.h"

#include <cmath>

#include "platform/scene/scene_object.h"
#include "sim/game_scene.h"

namespace assets {

void FinishLine::LateUpdate() {
    game::GameScene* s = scene.Get();
    platform::SceneObject* v = visual.Get();
    if (s == nullptr || v == nullptr) return;
    // The lobby's run is endless: its distance is the largest double.
    const double end = s->RaceDistance();
    const bool race = end > 0 && end < 1e9 && std::isfinite(end);
    if (v->activeSelf() != race) v->SetActive(race);
    if (race) transform().SetPosition({0, 0, static_cast<float>(end)});
}

}  // namespace assets
