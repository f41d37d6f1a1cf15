#include "platform/backend/sdl/sdl_backend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/input/input.h"
#include "platform/render/frame_renderer.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

// Sections: window and renderer · input · drawing and pacing.

namespace platform {

// ---- window and renderer ------------------------------------------------------------------------

SdlBackend::~SdlBackend() {
    if (window_) LogFrameTimes();
    FrameRenderer::Release();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

namespace {

// Taken as the program's static objects are made, just before main: the reference of the
// "first frame on screen" line.
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();

bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// The video drivers that can show the player a window, in SDL's own order of preference; empty
// when none is configured. Without a list SDL would fall back to its offscreen driver, where the
// game would run at full speed in a window no one can see.
std::string RealVideoDrivers() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::string drivers;
    if (EnvSet("DISPLAY")) drivers = "x11";
    if (EnvSet("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    return drivers;
#else
    return "default";
#endif
}

// Where the system shows GPUs as device nodes: is there one? Elsewhere the renderer's own name
// decides.
bool GpuDevicePresent() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", ec);
#else
    return true;
#endif
}

// GL_RENDERER of the OpenGL context current after an OpenGL renderer was made ("" if none).
std::string CurrentGlRenderer() {
    using GetString = const unsigned char* (*)(unsigned int);
    if (!SDL_GL_GetCurrentContext()) return {};
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return {};
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* text = getString(kGlRenderer);
    return text ? reinterpret_cast<const char*>(text) : std::string();
}

}  // namespace

DisplayProbe SdlBackend::ProbeDisplay() {
    if (!EnvSet("SDL_VIDEODRIVER")) {
        const std::string drivers = RealVideoDrivers();
        if (drivers.empty()) return {false, "neither DISPLAY nor WAYLAND_DISPLAY is set"};
        if (drivers != "default") SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (probeHoldsVideo_) return {true, {}};
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::string why = SDL_GetError();
        if (const char* x = std::getenv("DISPLAY"); x && *x)
            why = std::string("cannot open DISPLAY ") + x;
        return {false, why};
    }
    // Kept open for Open, which takes it over: one connection to the display, not two.
    probeHoldsVideo_ = true;
    return {true, {}};
}

bool SdlBackend::CreateWindow() {
    window_ =
        SDL_CreateWindow(def_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         def_.width, def_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Debug::LogError(std::string("window: cannot open: ") + SDL_GetError());
        return false;
    }
    if (def_.minWidth > 0 && def_.minHeight > 0)
        SDL_SetWindowMinimumSize(window_, def_.minWidth, def_.minHeight);
    return true;
}

bool SdlBackend::CreateSoftwareRenderer() {
    // SDL's software renderer straight into the window's own framebuffer (MIT-SHM on X11): no
    // OpenGL test context, no texture in between.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_) rendererName_ = "software";
    return renderer_ != nullptr;
}

bool SdlBackend::CreateRenderer(RendererMode mode) {
    std::string why;
    if (WorthTryingAccelerated(mode, GpuDevicePresent(), EnvSet("LIBGL_ALWAYS_SOFTWARE"))) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        SDL_RendererInfo info{};
        if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
            const std::string name = info.name ? info.name : "accelerated";
            const std::string gl =
                name.rfind("opengl", 0) == 0 ? CurrentGlRenderer() : std::string();
            if (mode == RendererMode::Auto && IsSoftwareGl(gl)) {
                why = "its OpenGL is a software one (" + gl + ")";
                SDL_DestroyRenderer(renderer_);
                renderer_ = nullptr;
                // The OpenGL renderer re-made the window for OpenGL; the software renderer draws
                // into a plain window's framebuffer, so the window is made once more.
                if (SDL_GetWindowFlags(window_) & SDL_WINDOW_OPENGL) {
                    SDL_DestroyWindow(window_);
                    window_ = nullptr;
                    if (!CreateWindow()) return false;
                }
            } else {
                rendererName_ = name;
                Debug::Log("window: " + name + " renderer" + (gl.empty() ? "" : " on " + gl) +
                           " (" + RendererModeName(mode) + ")");
                return true;
            }
        } else {
            why = std::string("no accelerated renderer: ") + SDL_GetError();
            if (renderer_) SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
            if (mode == RendererMode::Accelerated)
                Debug::LogWarning("window: " + why + ", using the software one");
        }
    } else if (mode == RendererMode::Auto) {
        why = EnvSet("LIBGL_ALWAYS_SOFTWARE") ? "LIBGL_ALWAYS_SOFTWARE is set" : "no GPU found";
    }
    if (!CreateSoftwareRenderer()) return false;
    Debug::Log(std::string("window: software renderer (") + RendererModeName(mode) +
               (why.empty() ? "" : ": " + why) + ")");
    return true;
}

bool SdlBackend::Open(const WindowDef& def) {
    if (!EnvSet("SDL_VIDEODRIVER")) {
        const std::string drivers = RealVideoDrivers();
        if (!drivers.empty() && drivers != "default")
            SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (probeHoldsVideo_) {
        probeHoldsVideo_ = false;
    } else if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("window: cannot start video: ") + SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    def_ = def;
    if (!CreateWindow()) return false;
    if (!CreateRenderer(def.renderer)) {
        Debug::LogError(std::string("window: no renderer: ") + SDL_GetError());
        return false;
    }
    int w = def.width, h = def.height;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    Screen::SetSize(w, h);
    // Making an OpenGL renderer re-creates the window, which hides and shows it: those events are
    // not the player's doing and must not pause the game. The window's state is read from its
    // flags instead; every other window event stays queued for the first frame.
    SDL_PumpEvents();
    std::vector<SDL_Event> queued(64);
    const int n = SDL_PeepEvents(queued.data(), static_cast<int>(queued.size()), SDL_GETEVENT,
                                 SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < n; ++i) {
        const Uint8 kind = queued[static_cast<size_t>(i)].window.event;
        if (kind != SDL_WINDOWEVENT_HIDDEN && kind != SDL_WINDOWEVENT_SHOWN)
            SDL_PeepEvents(&queued[static_cast<size_t>(i)], 1, SDL_ADDEVENT, 0, 0);
    }
    const Uint32 flags = SDL_GetWindowFlags(window_);
    hidden_ = (flags & SDL_WINDOW_HIDDEN) != 0;
    minimised_ = (flags & SDL_WINDOW_MINIMIZED) != 0;
    lastCounter_ = SDL_GetPerformanceCounter();
    nextFrameCounter_ = lastCounter_;
    return true;
}

// ---- input --------------------------------------------------------------------------------------

bool SdlBackend::PollInput(World& world) {
    Input::BeginPoll();
    // Mouse events come in window points; the screen (and the UI) is in renderer pixels, which
    // differ on high-density displays.
    int winW = 0, winH = 0;
    SDL_GetWindowSize(window_, &winW, &winH);
    const float sx =
        winW > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(winW) : 1.0f;
    const float sy =
        winH > 0 ? static_cast<float>(Screen::height()) / static_cast<float>(winH) : 1.0f;
    SDL_Event e;
    bool keepRunning = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                keepRunning = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::AddPress({e.button.x * sx, e.button.y * sy});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::AddTap({e.button.x * sx, e.button.y * sy});
                break;
            case SDL_MOUSEWHEEL: {
                // preciseY keeps a touchpad's fractions; "flipped" (natural scrolling) reports
                // the content's direction, so it is turned back into the wheel's.
                const float notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED
                                          ? -e.wheel.preciseY
                                          : e.wheel.preciseY;
                if (e.wheel.which != SDL_TOUCH_MOUSEID) Input::AddWheel(notches);
                break;
            }
            case SDL_FINGERDOWN:
                Input::AddPress({e.tfinger.x * Screen::width(), e.tfinger.y * Screen::height()});
                if (!touching_) {
                    finger_ = e.tfinger.fingerId;
                    touching_ = true;
                }
                if (e.tfinger.fingerId == finger_) TrackFinger(e.tfinger.x, e.tfinger.y);
                break;
            case SDL_FINGERMOTION:
                if (touching_ && e.tfinger.fingerId == finger_)
                    TrackFinger(e.tfinger.x, e.tfinger.y);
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
                    case SDLK_SPACE:
                        Input::AddKeyDown(Key::Space);
                        break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                        Input::AddKeyDown(Key::Enter);
                        break;
                    case SDLK_ESCAPE:
                    case SDLK_AC_BACK:
                        Input::AddKeyDown(Key::Escape);
                        break;
                    case SDLK_F12:
                        Input::AddKeyDown(Key::F12);
                        break;
                    case SDLK_UP:
                        Input::AddKeyDown(Key::Up);
                        break;
                    case SDLK_DOWN:
                        Input::AddKeyDown(Key::Down);
                        break;
                    case SDLK_PAGEUP:
                        Input::AddKeyDown(Key::PageUp);
                        break;
                    case SDLK_PAGEDOWN:
                        Input::AddKeyDown(Key::PageDown);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYUP:
                switch (e.key.keysym.sym) {
                    case SDLK_SPACE:
                        Input::AddKeyUp(Key::Space);
                        break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                        Input::AddKeyUp(Key::Enter);
                        break;
                    case SDLK_ESCAPE:
                    case SDLK_AC_BACK:
                        Input::AddKeyUp(Key::Escape);
                        break;
                    case SDLK_UP:
                        Input::AddKeyUp(Key::Up);
                        break;
                    case SDLK_DOWN:
                        Input::AddKeyUp(Key::Down);
                        break;
                    case SDLK_PAGEUP:
                        Input::AddKeyUp(Key::PageUp);
                        break;
                    case SDLK_PAGEDOWN:
                        Input::AddKeyUp(Key::PageDown);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        world.SendApplicationFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        world.SendApplicationFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_HIDDEN:
                    case SDL_WINDOWEVENT_SHOWN: {
                        const bool wasVisible = visible();
                        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) minimised_ = true;
                        if (e.window.event == SDL_WINDOWEVENT_RESTORED) minimised_ = false;
                        if (e.window.event == SDL_WINDOWEVENT_HIDDEN) hidden_ = true;
                        if (e.window.event == SDL_WINDOWEVENT_SHOWN) hidden_ = false;
                        VisibilityChanged(world, wasVisible);
                        break;
                    }
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        int w = 0, h = 0;
                        SDL_GetRendererOutputSize(renderer_, &w, &h);
                        Screen::SetSize(w, h);
                        break;
                    }
                    default:
                        break;
                }
                break;
            default:
                break;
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

void SdlBackend::VisibilityChanged(World& world, bool wasVisible) {
    if (visible() == wasVisible) return;
    // Out of sight is the desktop's background: the game saves and marks the time away, as a
    // phone game does when it leaves the screen.
    world.SendApplicationPause(!visible());
    Debug::Log(visible() ? "window: shown again, drawing"
                         : "window: hidden, nothing is drawn until it shows");
}

void SdlBackend::SetHidden(World& world, bool hidden) {
    const bool wasVisible = visible();
    hidden_ = hidden;
    VisibilityChanged(world, wasVisible);
}

// ---- drawing and pacing -------------------------------------------------------------------------

void SdlBackend::Render(World& world) {
    if (!visible()) return;
    FrameRenderer::Draw(world, renderer_, Screen::width(), Screen::height());
    SDL_RenderPresent(renderer_);
    if (++presented_ == 1) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - kProgramStart);
        Debug::Log("window: first frame on screen " + std::to_string(ms.count()) +
                   " ms after the start");
    }
}

void SdlBackend::Pace() {
    const uint64_t freq = SDL_GetPerformanceFrequency();
#ifdef __EMSCRIPTEN__
    // In a browser the page's animation frames pace the game: waiting here would only block
    // the page. The frame lasts from one callback to the next.
    const uint64_t now = SDL_GetPerformanceCounter();
#else
    // The window draws at the player's cap (--fps) or the target rate; the world's steps keep
    // their own 60 a second whatever this is (World::RunFrame).
    const int fps = Application::drawRate();
    const uint64_t step = freq / static_cast<uint64_t>(fps);
    // Frames are due on a fixed schedule, so the small lateness of each wake-up does not add up;
    // a frame that ran late by more than a whole step starts a new schedule instead of rushing.
    nextFrameCounter_ += step;
    uint64_t now = SDL_GetPerformanceCounter();
    if (now > nextFrameCounter_ + step) nextFrameCounter_ = now;
    // Sleeping, never spinning: the system's timers wake us within a fraction of a millisecond.
    while (now < nextFrameCounter_) {
        const double remainingSec =
            static_cast<double>(nextFrameCounter_ - now) / static_cast<double>(freq);
        std::this_thread::sleep_for(std::chrono::duration<double>(remainingSec));
        now = SDL_GetPerformanceCounter();
    }
#endif
    frameSec_ = static_cast<double>(now - lastCounter_) / static_cast<double>(freq);
    lastCounter_ = now;
    pacedSec_ += frameSec_;
    frameTimes_[static_cast<size_t>(paced_++) % frameTimes_.size()] =
        static_cast<float>(frameSec_ * 1000.0);
}

void SdlBackend::LogFrameTimes() const {
    // The first frames carry the start-up (scene loads, first uploads), so they are left out.
    constexpr int64_t kSkip = 30;
    const int64_t kept = std::min<int64_t>(paced_, static_cast<int64_t>(frameTimes_.size()));
    std::vector<float> times;
    for (int64_t i = paced_ - kept; i < paced_; ++i)
        if (i >= kSkip) times.push_back(frameTimes_[static_cast<size_t>(i) % frameTimes_.size()]);
    if (times.size() < 10) return;
    std::sort(times.begin(), times.end());
    const float median = times[times.size() / 2];
    double sum = 0, squares = 0;
    for (float t : times) {
        sum += t;
        squares += static_cast<double>(t) * t;
    }
    const double mean = sum / static_cast<double>(times.size());
    const double jitter =
        std::sqrt(std::max(0.0, squares / static_cast<double>(times.size()) - mean * mean));
    std::vector<float> off;
    for (float t : times) off.push_back(std::fabs(t - median));
    std::sort(off.begin(), off.end());
    char line[320];
    std::snprintf(line, sizeof line,
                  "window: %lld frames, %lld drawn, %lld steps in %.2f s (%.2f steps a second); "
                  "frame time median "
                  "%.2f ms, jitter (std. dev.) %.2f ms, 90%% within %.2f ms and 99%% within %.2f "
                  "ms of the median, "
                  "worst %.2f ms",
                  static_cast<long long>(paced_), static_cast<long long>(presented_),
                  static_cast<long long>(Time::frameCount()), pacedSec_,
                  pacedSec_ > 0 ? static_cast<double>(Time::frameCount()) / pacedSec_ : 0.0, median,
                  jitter, off[off.size() * 9 / 10], off[off.size() * 99 / 100], times.back());
    Debug::Log(line);
}

bool SdlBackend::Screenshot(World& world, const std::filesystem::path& file) {
    return FrameRenderer::RenderToPng(world, file);
}

}  // namespace platform
