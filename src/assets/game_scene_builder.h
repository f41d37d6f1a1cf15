#pragma once
// The "GameScene" scene: the runner with its camera, the figure template, the trainer slots and
// lobby camera placements (for the largest trainer count of any arena), the racer lanes (for the
// largest race), the race camera, the sky holder, the environment and parallax roots, the dash
// trail and the playable atlas, all handed to the GameScene component.
//
//   Runner          CharacterController
//   ├ Collider      CharacterCollider (the model hangs here)
//   ├ DashParticle  DashSparks (inactive until a dash)
//   └ Main Camera   Camera (main, perspective, "Sky/Gradient" sky); the placements move it
//   Sky             MeshRenderer showing the theme's sky mesh, kept around the camera
//   Environment     holds the theme's distant view, kept around the camera
//   Parallax        the clouds
//   MotionTrail     MotionTrail: child 0 the ghost template (inactive), then the ghosts
//   PlayableAtlas   RuntimeSprites
//   FinishLine      the chequered line and arch where a race ends (hidden in the lobby)
//   GameScene       GameScene, built last so everything above is awake when it wakes

#include <vector>

#include "assets/table_paths.h"
#include "sim/cam_transfom.h"

namespace assets {

class GameSceneBuilder {
  public:
    static constexpr int kGhosts = 4;

    static void Register(const TablePaths& tables);

    // The scene settings, as authored (tests read them too).
    static std::vector<platform::Vector3> TrainerSlots(int count);
    static std::vector<game::CamTransfom> LobbyCameras(int count);
    static std::vector<platform::Vector3> RacerLanes(int count);
    static game::CamTransfom RaceCamera();
    static game::CamTransfom DefaultCamera();
};

}  // namespace assets
