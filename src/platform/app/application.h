#pragma once
// Process-wide application facts and requests: frame rate target, screen sleep, device language,
// version text, network reachability, data folder, quitting. The runner and the backends fill
// these in; the game reads them.

#include <filesystem>
#include <string>

namespace platform {

enum class NetworkReachability { NotReachable = 0, ViaCarrierDataNetwork = 1, ViaLocalAreaNetwork = 2 };

class Application {
public:
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // The player's cap on drawn frames a second (--fps, the page's ?fps=), kMinFrameRateLimit to
    // kMaxFrameRateLimit, or 0 for none. A window draws at this rate instead of the target;
    // the game's steps stay 60 a second either way (StepScheduler).
    static constexpr int kMinFrameRateLimit = 10;
    static constexpr int kMaxFrameRateLimit = 240;
    static int frameRateLimit() { return frameRateLimit_; }
    static void SetFrameRateLimit(int fps) { frameRateLimit_ = fps; }
    // What the window paces to: the limit when set, else the target (60 when unset).
    static int drawRate() {
        if (frameRateLimit_ > 0) return frameRateLimit_;
        return targetFrameRate_ > 0 ? targetFrameRate_ : 60;
    }
    static bool neverSleep() { return neverSleep_; }
    static void SetNeverSleep(bool on) { neverSleep_ = on; }

    // Device language as a locale code ("ko_KR", "en_US"): from --lang, else the environment.
    static const std::string& systemLanguage() { return language_; }
    static void SetSystemLanguage(std::string code) { language_ = std::move(code); }
    // Reads LC_ALL / LC_MESSAGES / LANG.
    static std::string LanguageFromEnvironment();

    static std::string version() { return DASHLINE_VERSION; }

    // The machine's answer is probed at most once every kReachabilityRefreshSec seconds of real
    // time; the forced states below apply at once.
    static constexpr int kReachabilityRefreshSec = 3;
    static NetworkReachability internetReachability();
    // --offline forces NotReachable.
    static void SetForceOffline(bool offline) { forceOffline_ = offline; }
    // Tests: a connection whatever the machine has (false: the real check again). --offline wins.
    static void SetForceOnline(bool online) { forceOnline_ = online; }

    static bool isHeadless() { return headless_; }
    static void SetHeadless(bool headless) { headless_ = headless; }

    static const std::filesystem::path& dataDir() { return dataDir_; }
    static void SetDataDir(std::filesystem::path dir) { dataDir_ = std::move(dir); }

    // Asks the runner to quit at the end of the frame (quit hooks run, the store is flushed).
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void ResetQuit() { quitRequested_ = false; }
    static bool isQuitting() { return quitting_; }
    static void SetQuitting(bool quitting) { quitting_ = quitting; }
    // Every fact and request back to a fresh process's.
    static void Reset() {
        targetFrameRate_ = 60;
        frameRateLimit_ = 0;
        neverSleep_ = false;
        language_ = "en_US";
        forceOffline_ = forceOnline_ = false;
        headless_ = true;
        dataDir_.clear();
        quitRequested_ = quitting_ = false;
    }

private:
    static NetworkReachability ProbeReachability();

    static inline int targetFrameRate_ = 60;
    static inline int frameRateLimit_ = 0;
    static inline bool neverSleep_ = false;
    static inline std::string language_ = "en_US";
    static inline bool forceOffline_ = false;
    static inline bool forceOnline_ = false;
    static inline bool headless_ = true;
    static inline std::filesystem::path dataDir_;
    static inline bool quitRequested_ = false;
    static inline bool quitting_ = false;
};

// The drawable area in pixels (window, or the headless frame size).
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int w, int h) {
        width_ = w;
        height_ = h;
    }
    // Safe area inset in pixels (top, bottom); zero on desktops.
    static int safeTop() { return safeTop_; }
    static int safeBottom() { return safeBottom_; }
    static void SetSafeArea(int top, int bottom) {
        safeTop_ = top;
        safeBottom_ = bottom;
    }
    // Pixels at the bottom of the window that something drawn above the UI keeps covered for a
    // long time (the advert banner); UI roots lay the canvas out above them.
    static int reservedBottom() { return reservedBottom_; }
    static void SetReservedBottom(int px) { reservedBottom_ = px < 0 ? 0 : px; }
    // The headless frame size, no insets.
    static void Reset() {
        width_ = 540;
        height_ = 960;
        safeTop_ = safeBottom_ = reservedBottom_ = 0;
    }

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
    static inline int safeTop_ = 0;
    static inline int safeBottom_ = 0;
    static inline int reservedBottom_ = 0;
};

}  // namespace platform
