#pragma once
// Process-wide application facts and requests: frame rate target, screen sleep, device language,
// version text, network reachability, data folder, quitting. The runner and the backends fill
// these in; the game reads them.

#include <filesystem>
#include <string>

namespace platform {

enum class NetworkReachability {
    NotReachable = 0,
    ViaCarrierDataNetwork = 1,
    ViaLocalAreaNetwork = 2
};

// What Application keeps, in the current engine context (platform/app/engine_context.h).
struct ApplicationState {
    int targetFrameRate = 60;
    int frameRateLimit = 0;
    bool neverSleep = false;
    std::string language = "en_US";
    bool forceOffline = false;
    bool forceOnline = false;
    bool headless = true;
    std::filesystem::path dataDir;
    bool quitRequested = false;
    bool quitting = false;
};

namespace engine_context_detail {
extern constinit thread_local ApplicationState* t_application;
}  // namespace engine_context_detail

class Application {
  public:
    static int targetFrameRate() { return state().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { state().targetFrameRate = fps; }
    // The player's cap on drawn frames a second (--fps, the page's ?fps=), kMinFrameRateLimit to
    // kMaxFrameRateLimit, or 0 for none. A window draws at this rate instead of the target;
    // the game's steps stay 60 a second either way (StepScheduler).
    static constexpr int kMinFrameRateLimit = 10;
    static constexpr int kMaxFrameRateLimit = 240;
    static int frameRateLimit() { return state().frameRateLimit; }
    static void SetFrameRateLimit(int fps) { state().frameRateLimit = fps; }
    // What the window paces to: the limit when set, else the target (60 when unset).
    static int drawRate() {
        if (state().frameRateLimit > 0) return state().frameRateLimit;
        return state().targetFrameRate > 0 ? state().targetFrameRate : 60;
    }
    static bool neverSleep() { return state().neverSleep; }
    static void SetNeverSleep(bool on) { state().neverSleep = on; }

    // Device language as a locale code ("ko_KR", "en_US"): from --lang, else the environment.
    static const std::string& systemLanguage() { return state().language; }
    static void SetSystemLanguage(std::string code) { state().language = std::move(code); }
    // Reads LC_ALL / LC_MESSAGES / LANG.
    static std::string LanguageFromEnvironment();

    static std::string version() { return DASHLINE_VERSION; }

    // The machine's answer is probed at most once every kReachabilityRefreshSec seconds of real
    // time; the forced states below apply at once.
    static constexpr int kReachabilityRefreshSec = 3;
    static NetworkReachability internetReachability();
    // --offline forces NotReachable.
    static void SetForceOffline(bool offline) { state().forceOffline = offline; }
    // Tests: a connection whatever the machine has (false: the real check again). --offline wins.
    static void SetForceOnline(bool online) { state().forceOnline = online; }

    static bool isHeadless() { return state().headless; }
    static void SetHeadless(bool headless) { state().headless = headless; }

    static const std::filesystem::path& dataDir() { return state().dataDir; }
    static void SetDataDir(std::filesystem::path dir) { state().dataDir = std::move(dir); }

    // Asks the runner to quit at the end of the frame (quit hooks run, the store is flushed).
    static void Quit() { state().quitRequested = true; }
    static bool quitRequested() { return state().quitRequested; }
    static void ResetQuit() { state().quitRequested = false; }
    static bool isQuitting() { return state().quitting; }
    static void SetQuitting(bool quitting) { state().quitting = quitting; }
    // Every fact and request back to a fresh process's.
    static void Reset() { state() = ApplicationState(); }

  private:
    static ApplicationState& state() { return *engine_context_detail::t_application; }
    static NetworkReachability ProbeReachability();
};

// What Screen keeps, in the current engine context (platform/app/engine_context.h).
struct ScreenState {
    int width = 540;
    int height = 960;
    int safeTop = 0;
    int safeBottom = 0;
    int reservedBottom = 0;
};

namespace engine_context_detail {
extern constinit thread_local ScreenState* t_screen;
}  // namespace engine_context_detail

// The drawable area in pixels (window, or the headless frame size).
class Screen {
  public:
    static int width() { return state().width; }
    static int height() { return state().height; }
    static void SetSize(int w, int h) {
        state().width = w;
        state().height = h;
    }
    // Safe area inset in pixels (top, bottom); zero on desktops.
    static int safeTop() { return state().safeTop; }
    static int safeBottom() { return state().safeBottom; }
    static void SetSafeArea(int top, int bottom) {
        state().safeTop = top;
        state().safeBottom = bottom;
    }
    // Pixels at the bottom of the window that something drawn above the UI keeps covered for a
    // long time (the advert banner); UI roots lay the canvas out above them.
    static int reservedBottom() { return state().reservedBottom; }
    static void SetReservedBottom(int px) { state().reservedBottom = px < 0 ? 0 : px; }
    // The headless frame size, no insets.
    static void Reset() { state() = ScreenState(); }

  private:
    static ScreenState& state() { return *engine_context_detail::t_screen; }
};

}  // namespace platform
