#pragma once
// The endless lobby run: gold for distance, trainers running in formation beside the player, the
// world recentred on the origin now and then, passed pieces cleaned up.
//
// DistanceTraveled is the distance since the last payout: Update pays out once it reaches
// _moneyDistance + RealSpeed × _moneyDistanceFactor and restarts the counter from 0.

#include <string>

#include "sim/scene_module.h"

namespace game {

class NormalSceneModule : public SceneModule {
  public:
    // Squared distance of the runner's track point from the origin beyond which the world is
    // shifted back (compared unsquared: the shift comes at 100 units).
    static constexpr double _floatingOriginThreshold = 10000.0;

    void Awake(GameScene& owner) override;
    double Update() override;
    double DashDuration() const override;
    double GetDistance() const override;
    void MoveCharacter(const std::vector<platform::Ref<CharacterController>>& npcs,
                       const platform::Vector3& pos, const platform::Quaternion& rot) override;
    bool NeedRecenter(float sqrMagnitude) const override {
        return sqrMagnitude > _floatingOriginThreshold;
    }
    bool CanCleanupPastSegment() const override { return true; }
    double GetBenefit(StatType type) const override;

    // The theme of the last track of the arena open at `level` (tracks are listed by rising
    // minimum level); empty when even the first is above it.
    static std::string ThemeForLevel(const std::string& arenaId, double level);
};

}  // namespace game
