#pragma once
// The window: resizable (540 x 960 at start), paced to Application::targetFrameRate, mouse and
// touch taps, Escape as the back key, Space/Enter keys, focus and minimise reported to the
// components as application focus and pause. Closing the window quits through the runner's
// quit path.

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/app/backend.h"

namespace platform {

struct WindowDef {
    int width = 540;
    int height = 960;
    std::string title = "Dashline";
};

class SdlBackend : public Backend {
public:
    SdlBackend() = default;
    ~SdlBackend() override;

    // False (with the SDL error logged) when no window can be opened.
    bool Open(const WindowDef& def);
    static bool DisplayAvailable();

    bool PollInput(World& world) override;
    double FrameDeltaSec() override { return frameSec_; }
    void Render(World& world) override;
    void Pace() override;
    bool Screenshot(World& world, const std::filesystem::path& file) override;

private:
    void TrackFinger(float x, float y);  // normalised window coordinates

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    uint64_t lastCounter_ = 0;
    double frameSec_ = 1.0 / 60.0;
    bool minimised_ = false;
    // The finger that drives the pointer (the first one down) while a touch lasts: drags in
    // scroll views and sliders need the pointer held and moving, as with a mouse button.
    SDL_FingerID finger_ = 0;
    bool touching_ = false;
    bool touchedThisFrame_ = false;
    float touchX_ = 0, touchY_ = 0;
};

}  // namespace platform
