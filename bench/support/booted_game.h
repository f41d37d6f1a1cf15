#pragma once
// The game booted the way `dashline` (the play command) boots it, for benchmarks that measure
// what a player runs: every registered asset (UI sprites, portraits, sounds, themes, models), a
// settings store opened on a fresh data folder, the first scene, which brings up the game
// manager, the advert service and its banner, and loads the game scene with its UI.
//
// Frames run as the runner runs them: input poll (nothing pressed unless a tap is queued), the
// world's step with the frame drawn at step 7 when `rendered` (SDL's software renderer on a
// 540 × 960 surface, the window's default size; no present), and the store flushed when dirty.
// Headless frames draw nothing, as with --headless.
//
// One BootedGame at a time: the engine's and the game's singletons are process-wide. The data
// folder is removed when it goes.

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/game_types.h"
#include "platform/render/software_canvas.h"
#include "platform/scene/math_types.h"
#include "platform/scene/world.h"
#include "platform/store/settings_store.h"

namespace game {
class GameScene;
class PopupManager;
}  // namespace game

namespace bench {

struct BootDef {
    bool rendered = false;
    int width = 540, height = 960;
    uint64_t seed = 5;
    // Where the tables are read from; empty: the shipped resources folder.
    std::filesystem::path resources = {};
    // False runs on a copy of the tables whose game config turns the periodic save off, for
    // benchmarks of frames that a save (a file written and synced) would swamp.
    bool autosave = true;
};

class BootedGame {
  public:
    explicit BootedGame(const BootDef& def = {});
    ~BootedGame();
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    // False when the game did not come up (the reason is in lastError()).
    bool ok() const { return error_.empty(); }
    const std::string& lastError() const { return error_; }

    // Runs frames; returns how many of them wrote the store (a save).
    int Step(int frames = 1);
    int StepSeconds(double sec) { return Step(static_cast<int>(sec * 60 + 0.5)); }

    // Steps until the lobby runs with its UI, then closes the first-run tap guide with its own
    // OK button. False (with lastError) when that takes more than a minute of game time.
    bool WaitForLobby();
    // What the lobby's race button does (fade, the race page, the scene reloaded), then steps
    // until the countdown is over and the race runs.
    bool StartRace();
    // Steps until the race is over and its result popup is up (at most `maxSec` of game time).
    bool WaitForRaceResult(double maxSec = 600);
    // Gold and gems enough for anything, then every trainer of the arena in use hired.
    void HireAllTrainers();
    // Every open popup closed (as a scene change closes them), then one frame.
    void CloseAllPopups();

    // The popup kinds whose template covers the screen with a dimmer (or, the timer popup, a
    // full-screen background): every kind a player can see over the lobby but the sliding
    // banner. The trainer shop (TrainerPopup) is among them.
    static std::span<const game::PopupType> DimmedPopupKinds();
    // Opens a popup of that kind as the game opens it (the payload and buttons of its caller),
    // then runs one frame; false when none came up.
    bool OpenPopup(game::PopupType kind);
    // Whether a popup of that kind is on screen (a timed one closes by itself).
    bool IsPopupOpen(game::PopupType kind) const;

    // A real tap (press and release) at window pixels, routed in the next frame (which it runs).
    void TapAt(platform::Vector2 windowPx);
    // A tap at the middle of the named widget (the first active one of that name); false when
    // there is none or nothing took the tap.
    bool TapOn(std::string_view name);
    // The first active object of that name, or null.
    platform::SceneObject* Find(std::string_view name) const;

    platform::World& world() { return *world_; }
    platform::SettingsStore& store() { return store_; }
    game::GameScene* scene() const;
    game::PopupManager* popups() const;
    // Turns the drawing of frames off and on again (a rendered game only): waits for a race
    // need not draw thousands of frames.
    void SetDrawing(bool on);
    // The surface frames are drawn on (null when headless).
    platform::render::SoftwareCanvas* canvas() { return canvas_.get(); }
    // Draws the current frame on the canvas (a headless game gets one for it) and writes a PNG.
    bool SavePng(const std::filesystem::path& file);

  private:
    void Frame();
    void Draw();
    bool StepUntil(double maxSec, const char* what, bool (*done)(BootedGame&));

    BootDef def_;
    std::filesystem::path dataDir_;
    std::filesystem::path resourcesCopy_;  // made when autosave is off
    platform::SettingsStore store_;
    std::unique_ptr<platform::render::SoftwareCanvas> canvas_;
    std::unique_ptr<platform::World> world_;
    std::string error_;
    bool drawing_ = false;
};

}  // namespace bench
