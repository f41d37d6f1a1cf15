#pragma once
// The mode strategy of the game scene: how fast the player runs, how far the run goes, what
// happens with the distance, how the figures are placed, how long a dash lasts, and whether the
// world may be recentred or cleaned up. NormalSceneModule is the endless lobby run,
// RaceSceneModule the timed race. A plain object owned by its GameScene and dropped with it;
// Awake and Update are called by the scene, not by the engine.

#include <vector>

#include "core/game_types.h"
#include "platform/scene/math_types.h"
#include "platform/scene/object.h"

namespace game {

class CharacterController;
class GameScene;

namespace Res {
class BaseStat;
}

class SceneModule {
  public:
    virtual ~SceneModule() = default;

    // Stores the owner; the modules then build the arena.
    virtual void Awake(GameScene& owner) { _owner = &owner; }
    // May the parallax layer follow the runner.
    virtual bool CanMoveSkyObj() const { return true; }
    // The new value of the scene's DistanceTraveled.
    virtual double Update() = 0;
    // Seconds a dash lasts.
    virtual double DashDuration() const = 0;
    // Length of the run (becomes the scene's RaceDistance).
    virtual double GetDistance() const = 0;
    // Places runner and figures at the runner's track point.
    virtual void MoveCharacter(const std::vector<platform::Ref<CharacterController>>& npcs,
                               const platform::Vector3& pos, const platform::Quaternion& rot) = 0;
    // Shift the world back to the origin this frame.
    virtual bool NeedRecenter(float sqrMagnitude) const = 0;
    // May passed track segments be destroyed.
    virtual bool CanCleanupPastSegment() const = 0;
    // The stat value the scene uses for speed.
    virtual double GetBenefit(StatType type) const = 0;

    // The arena's base running speed: the exhausted runner's speed, and the floor below which
    // the scene recomputes its speed. Spelled so on purpose.
    float DefualtSpeed() const { return _defualtSpeed; }

  protected:
    void SetDefualtSpeed(float v) { _defualtSpeed = v; }
    // The arena's base speed from its base-stat record: the product of its V base benefit,
    // factor and multiplier.
    void SetDefualtSpeed(const Res::BaseStat& baseStat);

    GameScene* _owner = nullptr;

  private:
    float _defualtSpeed = 0;
};

}  // namespace game
