#pragma once
// The timed race against the rival racers of the current arena's race.
//
// Set-up (Awake) builds the racers and their speeds and fixes the race length: as far as the
// player runs in the race's _distanceSec at race speed without dashing. Each playing frame the
// racers advance at their constant speeds and every figure that covers the length stops and is
// ranked (ties in one frame: the player first, then racers by index). When the last one is
// ranked the gem prize for the player's place is paid, once, and ShowRankPopup goes out.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sim/scene_module.h"

namespace game {

class RaceSceneModule : public SceneModule {
  public:
    void Awake(GameScene& owner) override;
    bool CanMoveSkyObj() const override { return _canMoveSkyObj; }
    double Update() override;
    double DashDuration() const override;
    double GetDistance() const override;
    void MoveCharacter(const std::vector<platform::Ref<CharacterController>>& npcs,
                       const platform::Vector3& pos, const platform::Quaternion& rot) override;
    bool NeedRecenter(float) const override { return false; }
    bool CanCleanupPastSegment() const override { return false; }
    double GetBenefit(StatType type) const override;

    float mySpeed() const { return _mySpeed; }
    float tapSpeed() const { return _tapSpeed; }
    double raceSec() const { return _raceSec; }
    double myRealSpeed() const { return _myRealSpeed; }
    int32_t totalRacerCount() const { return _totalRacerCount; }
    const std::vector<float>& racerSpeeds() const { return _racerSpeeds; }
    const std::vector<double>& distanceTraveleds() const { return _distanceTraveleds; }
    std::vector<double>& distanceTraveledsForTest() { return _distanceTraveleds; }
    const std::vector<float>& racerSegmentDistances() const { return _racerSegmentDistances; }
    // Finishing order: racer index, or kInvalidValue (-1) for the player. Shared with the result
    // popup through ShowRankPopup's "rankings".
    const std::vector<int32_t>& rankings() const { return *_rankings; }
    bool IsComplete() const { return static_cast<int32_t>(_rankings->size()) == _totalRacerCount; }
    // What the finish paid in gems, once it has (balance runs read the prize itself, not the
    // change of the gem balance, which a purchase in the same moment would blur).
    bool prizePaid() const { return _prizePaid; }
    double paidPrize() const { return _paidPrize; }
    // The player's finishing place from 0, or -1 before the player is ranked.
    int32_t playerPlace() const;

    // lerp(0, cap, part / norm) with the fraction clamped to [0, 1]: a speed scaled into the cap.
    static float ScaleIntoCap(double part, double norm, double cap);

  private:
    // Awake's steps after the records are read: a figure per racer in its lane at the start, the
    // player's and the racers' speeds (scaled together into the speed cap), then which racer
    // gets which speed.
    void PlaceRacers(GameScene& owner, const std::vector<std::string>& racers);
    // A rival whose shirt is near the player's wears another colour, so the player's runner is
    // the only one of its colour on the line.
    static void KeepRivalsOffThePlayersKit(GameScene& owner);
    void SetSpeeds(const std::vector<std::string>& racers);
    void ShuffleRacerSpeeds();
    void AddRanking(int32_t index);
    void ProcRank();

    bool _canMoveSkyObj = true;
    float _mySpeed = 0;
    float _tapSpeed = 0;
    double _raceSec = 0;
    double _myRealSpeed = 0;
    std::vector<float> _racerSegmentDistances;
    std::vector<double> _distanceTraveleds;
    std::vector<float> _racerSpeeds;
    std::shared_ptr<std::vector<int32_t>> _rankings = std::make_shared<std::vector<int32_t>>();
    int32_t _totalRacerCount = 1;
    bool _prizePaid = false;
    double _paidPrize = 0;
};

}  // namespace game
