#pragma once
// The controller of the game scene: the player's runner and the other figures, the scene module
// (lobby run or race), the run's speed, dash and distance, the camera placement, and the track
// streaming with its scenery. One per loaded game scene; the game manager holds it as `scene`.
//
// Lifecycle: Awake creates the module from the page type and lets it build the arena (theme,
// runner, figures), then places the camera. Start computes the speeds, instantiates the game UI
// root and hands both to the game manager; the UI root calls PlayGame once its main screen is
// open. Update runs the per-frame step (track top-up always; the run only while TimeMgr says
// playing). There is no game over: the lobby run never ends, a race ends inside its module.
//
// Section index of game_scene.cpp: wake-up and start; speeds and dash; figures and camera;
// per-frame step. The streaming (track, clouds, themes) lives in game_scene_streaming.cpp.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/game_types.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/math_types.h"
#include "platform/scene/object.h"
#include "platform/scene/object_template.h"
#include "sim/cam_transfom.h"
#include "sim/character_controller.h"
#include "sim/float_delegate.h"
#include "sim/theme_data.h"
#include "sim/track_segment.h"

namespace game {

class MotionTrail;
class RuntimeSprites;
class SceneModule;

class GameScene : public platform::Component {
  public:
    GameScene();
    ~GameScene() override;

    // ---- Scene settings: filled by the scene's author before the scene wakes. ----
    platform::Ref<CharacterController> _characterController;  // the player's runner
    // Instantiated once per trainer or racer; its root carries a CharacterController.
    std::shared_ptr<const platform::ObjectTemplate> _npcTemplate;
    // Offset of trainer slot i from the runner; at least as many as an arena has trainers.
    std::vector<platform::Vector3> _trainerPosList;
    // Lobby camera placement for 1, 2, 3 ... hired trainers (entry n-1 for n trainers).
    std::vector<CamTransfom> _camTransforms;
    // x and y of racer lane i; at least as many as a race has racers.
    std::vector<platform::Vector3> _racerPosList;
    CamTransfom _raceCamTransform;
    platform::Ref<platform::MeshRenderer> _skyMeshFilter;   // shows the theme's sky mesh
    platform::Ref<platform::SceneObject> _environmentRoot;  // holds the distant view
    platform::Ref<platform::SceneObject> _parallaxRoot;     // holds the clouds
    float _parallaxRatio = 0.5f;
    float _segmentRemovalDistance = -50;
    platform::Ref<MotionTrail> _motionTrail;
    platform::Ref<RuntimeSprites> _playableAtlas;

    static constexpr int32_t _desiredSegmentCount = 10;

    // ---- Run ----
    // Recomputes RealSpeed and Speed from the module (plus the tap speed while dashing); the
    // first call of the scene fixes RaceDistance.
    void SetSpeed();
    // A tap: starts a dash unless one runs or the runner is exhausted.
    void StartDash();
    // Creates a trainer (type Trainer) or racer (any other type) figure from its record's
    // template; null (with an error line) when the id or a template is missing. Either way the
    // figure list grows by one (a null handle for a failure), so figure i stays trainer slot i
    // or racer i.
    CharacterController* CreateNpc(Res::LoaderType type, const std::string& id);
    void CreateTrainerAndSetCam(const std::string& id);
    // Rebuilds the player's runner model for the character in use.
    void ResetCharacter();
    // Switches the theme in place: new pieces come from it. An unknown path leaves no theme
    // (one error line) and the scene goes on without a track.
    void LoadTheme(const std::string& themePath);
    // Runner, theme, and an empty track.
    void ReloadArena(const std::string& themePath);
    // The UI root's play-start callback.
    void PlayGame();
    // Applies the camera placement for the page and the trainer count.
    void SetCam();
    virtual std::string_view uiTemplatePath() const;

    float RunningTime() const { return _runningTime; }
    float Speed() const { return _speed; }
    double RealSpeed() const { return _realSpeed; }
    double DistanceTraveled() const { return _distanceTraveled; }
    double RaceDistance() const { return _raceDistance; }
    // Distance run in this scene, never reset (DistanceTraveled restarts at every payout).
    double TotalDistanceTraveled() const { return _totalDistance; }
    bool isDash() const { return _isDash; }
    float currDashSec() const { return _currDashSec; }

    // Per-frame UI hook: called with 0 in every playing frame.
    FloatDelegate onUpdateTimeForUi;

    SceneModule* module() const { return _module.get(); }
    const std::vector<platform::Ref<CharacterController>>& npcCtrls() const { return _npcCtrls; }

    // ---- Streaming state (read by tests and the screens) ----
    const ThemeData* currentTheme() const { return _currentTheme.get(); }
    int32_t currentZone() const { return _currentZone; }
    int32_t prevSegment() const { return _prevSegment; }
    float currentZoneDistance() const { return _currentZoneDistance; }
    float currentSegmentDistance() const { return _currentSegmentDistance; }
    const std::vector<platform::Ref<TrackSegment>>& segments() const { return _segments; }
    const std::vector<platform::Ref<TrackSegment>>& pastSegments() const { return _pastSegments; }
    platform::SceneObject* distantViewObj() const { return _distantViewObj.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  protected:
    // The mode strategy for the page type: the lobby run for Lobby, a race otherwise. Tests
    // give a scene a module of their own.
    virtual std::unique_ptr<SceneModule> CreateModule() const;

    void SetRunningTime(float v) { _runningTime = v; }
    void SetSpeedValue(float v) { _speed = v; }
    void SetRealSpeed(double v) { _realSpeed = v; }
    void SetDistanceTraveled(double v) { _distanceTraveled = v; }
    void SetRaceDistance(double v) { _raceDistance = v; }

  private:
    // Instantiates the game UI root and hands scene and UI to the game manager.
    void StartUi();
    // A model template instantiated at the origin; null (with an error line) when the path
    // names no template with a Character.
    Character* InstantiateModel(const std::string& path);
    void UpdateDash();
    void ResetDash();
    void StepRun();
    // Streaming (game_scene_streaming.cpp).
    void TopUpTrack();
    bool SpawnSegment();
    bool TrackFault(const char* what);
    void TopUpClouds();
    // The runner's point on the first piece (the scene's placement when there is no track).
    std::pair<platform::Vector3, platform::Quaternion> TrackPoint() const;
    void MoveCharacterAndTrack();
    bool HasClouds() const;
    // The arena whose theme is loaded, for error lines.
    std::string ArenaIdForLog() const;

    std::vector<platform::Ref<CharacterController>> _npcCtrls;

    std::shared_ptr<const ThemeData> _currentTheme;
    int32_t _currentZone = 0;
    int32_t _prevSegment = -1;
    float _currentZoneDistance = 0;
    std::vector<platform::Ref<TrackSegment>> _segments;
    std::vector<platform::Ref<TrackSegment>> _pastSegments;
    float _currentSegmentDistance = 0;
    platform::Ref<platform::SceneObject> _distantViewObj;
    std::string _currentThemePath;
    bool _trackFault = false;  // the theme cannot lay track; logged once

    std::unique_ptr<SceneModule> _module;
    float _runningTime = 0;
    bool _isDash = false;
    float _currDashSec = 0;
    float _speed = 0;
    double _realSpeed = 0;
    double _distanceTraveled = 0;
    double _totalDistance = 0;
    double _raceDistance = -1;  // ConstHelper::kInvalidValue until the first speed computation
};

}  // namespace game
