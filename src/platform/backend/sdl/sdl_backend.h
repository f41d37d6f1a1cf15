#pragma once
// The window: resizable (540 x 960 at start), paced to Application::drawRate (the player's
// --fps cap, else the target frame rate; the game's steps stay 60 a second whatever it is), mouse
// and touch taps, Escape as the back key, Space/Enter keys, focus and minimise reported to the
// components as application focus and pause. Closing the window quits through the runner's
// quit path.
//
// A hidden or minimised window draws nothing: the frames go on at the target rate (the game's
// clock and rules do not stop), but nothing is rendered or presented until it shows again. Its
// going away and coming back reach the components as application pause, as minimising always
// did. The pacer sleeps to each frame's start time instead of spinning.
//
// The renderer follows WindowDef::renderer (window_choice.h); the choice goes to the log.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>

#include "platform/app/backend.h"
#include "platform/app/window_choice.h"

namespace platform {

struct WindowDef {
    int width = 540;
    int height = 960;
    // The smallest size the player may drag the window to (0: no limit).
    int minWidth = 0;
    int minHeight = 0;
    std::string title = "Dashline";
    RendererMode renderer = RendererMode::Auto;
};

// Whether a window could be shown: `why` says what was missing when not.
struct DisplayProbe {
    bool opens = false;
    std::string why;
};

class SdlBackend : public Backend {
  public:
    SdlBackend() = default;
    ~SdlBackend() override;

    // False (with the SDL error logged) when no window can be opened.
    bool Open(const WindowDef& def);
    // Opens the display once. Without SDL_VIDEODRIVER in the environment only a real
    // display counts (X11 through DISPLAY, Wayland through WAYLAND_DISPLAY on Linux), never SDL's
    // offscreen or dummy fallback, which would show the player nothing. Open uses the same
    // driver choice (and the display the probe opened).
    static DisplayProbe ProbeDisplay();

    bool PollInput(World& world) override;
    double FrameDeltaSec() override { return frameSec_; }
    void Render(World& world) override;
    void Pace() override;
    bool Screenshot(World& world, const std::filesystem::path& file) override;

    // A host that learns of its page being hidden before SDL does (a browser tab going to the
    // background, where no frame may run again) says so here: the game pauses and saves at once.
    // SDL's own hidden/shown events for the same change are then no news.
    void SetHidden(World& world, bool hidden);
    // False while the window is hidden or minimised (nothing is drawn then).
    bool visible() const { return !hidden_ && !minimised_; }
    // Frames drawn and presented so far.
    int64_t presentedFrames() const { return presented_; }
    // "software" or the SDL renderer's name ("opengl", ...).
    const std::string& rendererName() const { return rendererName_; }

  private:
    void TrackFinger(float x, float y);  // normalised window coordinates
    bool CreateWindow();                 // from def_
    bool CreateRenderer(RendererMode mode);
    bool CreateSoftwareRenderer();
    // After a change of hidden_ or minimised_: pause or resume when visibility changed.
    void VisibilityChanged(World& world, bool wasVisible);
    // One line at close: how many frames ran and were drawn, and how even their pacing was.
    void LogFrameTimes() const;

    WindowDef def_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    uint64_t lastCounter_ = 0;
    uint64_t nextFrameCounter_ = 0;  // when the coming frame is due
    double frameSec_ = 1.0 / 60.0;
    double pacedSec_ = 0;  // real time of the frames paced so far
    bool minimised_ = false;
    bool hidden_ = false;
    bool videoStarted_ = false;
    static inline bool probeHoldsVideo_ = false;  // a successful probe left video started
    int64_t presented_ = 0;
    int64_t paced_ = 0;
    // The latest frame durations (a ring), for the closing summary.
    std::array<float, 4096> frameTimes_{};
    std::string rendererName_;
    // The finger that drives the pointer (the first one down) while a touch lasts: drags in
    // scroll views and sliders need the pointer held and moving, as with a mouse button.
    SDL_FingerID finger_ = 0;
    bool touching_ = false;
    bool touchedThisFrame_ = false;
    float touchX_ = 0, touchY_ = 0;
};

}  // namespace platform
