#include "platform/backend/sdl/sdl_backend.h"

#include <algorithm>
#include <cstdlib>

#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/input/input.h"
#include "platform/render/frame_renderer.h"
#include "platform/scene/world.h"

namespace platform {

SdlBackend::~SdlBackend() {
    FrameRenderer::Release();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlBackend::DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

bool SdlBackend::Open(const WindowDef& def) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("window: cannot start video: ") + SDL_GetError());
        return false;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               def.width, def.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Debug::LogError(std::string("window: cannot open: ") + SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Debug::LogError(std::string("window: no renderer: ") + SDL_GetError());
        return false;
    }
    int w = def.width, h = def.height;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    Screen::SetSize(w, h);
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
}

bool SdlBackend::PollInput(World& world) {
    Input::BeginFrame();
    // Mouse events come in window points; the screen (and the UI) is in renderer pixels, which
    // differ on high-density displays.
    int winW = 0, winH = 0;
    SDL_GetWindowSize(window_, &winW, &winH);
    const float sx = winW > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(winW) : 1.0f;
    const float sy = winH > 0 ? static_cast<float>(Screen::height()) / static_cast<float>(winH) : 1.0f;
    SDL_Event e;
    bool keepRunning = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: keepRunning = false; break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) Input::AddPress({e.button.x * sx, e.button.y * sy});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) Input::AddTap({e.button.x * sx, e.button.y * sy});
                break;
            case SDL_FINGERDOWN:
                Input::AddPress({e.tfinger.x * Screen::width(), e.tfinger.y * Screen::height()});
                if (!touching_) {
                    finger_ = e.tfinger.fingerId;
                    touching_ = true;
                }
                if (e.tfinger.fingerId == finger_) TrackFinger(e.tfinger.x, e.tfinger.y);
                break;
            case SDL_FINGERMOTION:
                if (touching_ && e.tfinger.fingerId == finger_) TrackFinger(e.tfinger.x, e.tfinger.y);
                break;
            case SDL_FINGERUP:
                Input::AddTap({e.tfinger.x * Screen::width(), e.tfinger.y * Screen::height()});
                if (touching_ && e.tfinger.fingerId == finger_) {
                    TrackFinger(e.tfinger.x, e.tfinger.y);
                    touching_ = false;
                }
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                switch (e.key.keysym.sym) {
                    case SDLK_SPACE: Input::AddKeyDown(Key::Space); break;
                    case SDLK_RETURN: case SDLK_KP_ENTER: Input::AddKeyDown(Key::Enter); break;
                    case SDLK_ESCAPE: case SDLK_AC_BACK: Input::AddKeyDown(Key::Escape); break;
                    case SDLK_F12: Input::AddKeyDown(Key::F12); break;
                    default: break;
                }
                break;
            case SDL_KEYUP:
                switch (e.key.keysym.sym) {
                    case SDLK_SPACE: Input::AddKeyUp(Key::Space); break;
                    case SDLK_RETURN: case SDLK_KP_ENTER: Input::AddKeyUp(Key::Enter); break;
                    case SDLK_ESCAPE: case SDLK_AC_BACK: Input::AddKeyUp(Key::Escape); break;
                    default: break;
                }
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: world.SendApplicationFocus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: world.SendApplicationFocus(false); break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        if (!minimised_) world.SendApplicationPause(true);
                        minimised_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        if (minimised_) world.SendApplicationPause(false);
                        minimised_ = false;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        int w = 0, h = 0;
                        SDL_GetRendererOutputSize(renderer_, &w, &h);
                        Screen::SetSize(w, h);
                        break;
                    }
                    default: break;
                }
                break;
            default: break;
        }
    }
    if (touching_ || touchedThisFrame_) {
        Input::SetPointer({touchX_, touchY_}, touching_);
    } else {
        int mx = 0, my = 0;
        const Uint32 buttons = SDL_GetMouseState(&mx, &my);
        Input::SetPointer({mx * sx, my * sy}, buttons & SDL_BUTTON_LMASK);
    }
    touchedThisFrame_ = false;
    return keepRunning;
}

void SdlBackend::TrackFinger(float x, float y) {
    touchX_ = x * static_cast<float>(Screen::width());
    touchY_ = y * static_cast<float>(Screen::height());
    touchedThisFrame_ = true;
}

void SdlBackend::Render(World& world) {
    FrameRenderer::Draw(world, renderer_, Screen::width(), Screen::height());
    SDL_RenderPresent(renderer_);
}

void SdlBackend::Pace() {
    const double target = 1.0 / std::max(1, Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60);
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - lastCounter_) / freq;
    if (elapsed < target) {
        const double waitMs = (target - elapsed) * 1000.0;
        if (waitMs > 2.0) SDL_Delay(static_cast<Uint32>(waitMs - 1.0));
        while ((elapsed = static_cast<double>(SDL_GetPerformanceCounter() - lastCounter_) / freq) < target) {
        }
    }
    const uint64_t now = SDL_GetPerformanceCounter();
    frameSec_ = static_cast<double>(now - lastCounter_) / freq;
    lastCounter_ = now;
}

bool SdlBackend::Screenshot(World& world, const std::filesystem::path& file) {
    return FrameRenderer::RenderToPng(world, file);
}

}  // namespace platform
