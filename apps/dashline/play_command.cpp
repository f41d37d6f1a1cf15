#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "app_paths.h"
#include "assets/asset_registry.h"
#include "autoplay/auto_player.h"
#include "core/const_helper.h"
#include "core/dashline_config.h"
#include "data/tables_check.h"
#include "error_line.h"
#include "live_counts.h"
#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/app/random.h"
#include "platform/app/runner.h"
#include "platform/app/window_choice.h"
#include "platform/audio/audio_device.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/sdl/sdl_audio_device.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/file/file_reader.h"
#include "platform/input/input_script.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"
#include "platform/store/data_dir_lock.h"
#include "platform/store/settings_store.h"
#include "platform/text/log_text.h"
#include "platform/time/time.h"
#include "play_options.h"
#include "quit_signals.h"
#include "report.h"
#include "sim/game_scene.h"
#include "util/window_limits.h"

namespace app {
namespace {

bool WriteReport(const std::string& target, const std::string& text) {
    if (target == "-") {
        const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
                             std::fputc('\n', stdout) != EOF && std::fflush(stdout) == 0;
        return written;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << text << '\n';
    return static_cast<bool>(out);
}

}  // namespace

int RunPlay(const PlayOptions& options) {
    namespace fs = std::filesystem;
    // First of all, so a signal during start-up is a quit at the first frame too. (The window
    // backend leaves handlers that are already set alone.)
    InstallQuitSignals();
    const fs::path resources =
        options.resources.empty() ? DefaultResources() : fs::path(options.resources);
    std::error_code ec;
    if (!fs::is_directory(resources / "Json", ec))
        return RefuseCommand("resources folder not found (no Json/ inside): " + resources.string());

    const fs::path dataDir = platform::SettingsStore::ResolveDataDir(options.dataDir);
    std::string why;
    if (!platform::SettingsStore::CheckDataDir(dataDir, &why)) return RefuseCommand(why);
    // Held until the process ends: one game per data folder.
    platform::DataDirLock lock;
    if (!lock.Acquire(dataDir, why)) {
        ErrorLine(why);
        return 1;
    }

    std::optional<platform::InputScript> script;
    if (!options.inputScript.empty()) {
        // A regular file of bounded size: a folder, a FIFO or /dev/zero is refused before reading.
        std::string text, why, error;
        if (platform::FileReader::ReadAll(options.inputScript, platform::InputScript::kMaxFileBytes,
                                          text, why) != platform::FileReader::Result::Ok)
            return RefuseCommand("cannot read the input script " +
                                 platform::LogText::Escape(options.inputScript, 256) + ": " + why);
        script = platform::InputScript::Parse(text, options.inputScript, &error);
        if (!script) return RefuseCommand("bad input script: " + error);
    }

    // A window only where one can be seen: the display is opened once to find out.
    const platform::DisplayProbe display =
        options.headless ? platform::DisplayProbe{} : platform::SdlBackend::ProbeDisplay();
    bool headless = false;
    switch (platform::PlanDisplay(options.headless, options.window, display.opens)) {
        case platform::DisplayPlan::Window:
            break;
        case platform::DisplayPlan::Headless:
            if (!options.headless) ErrorLine("no display (" + display.why + "), running headless");
            headless = true;
            break;
        case platform::DisplayPlan::Refuse:
            ErrorLine("no display (" + display.why + "), and --window asks for one");
            return 1;
    }
    const platform::RendererMode renderer =
        platform::ParseRendererMode(options.renderer).value_or(platform::RendererMode::Auto);

    platform::Resources::SetRoot(resources);
    platform::Application::SetHeadless(headless);
    platform::Application::SetDataDir(dataDir);
    platform::Application::SetForceOffline(options.offline);
    platform::Application::SetFrameRateLimit(headless ? 0 : options.fps);
    if (headless && options.fps > 0)
        std::fprintf(stderr,
                     "dashline: --fps caps the window's frames; headless frames stay 1/60 s\n");
    if (options.lang == "kr")
        platform::Application::SetSystemLanguage("ko_KR");
    else if (options.lang == "en")
        platform::Application::SetSystemLanguage("en_US");
    else
        platform::Application::SetSystemLanguage(platform::Application::LanguageFromEnvironment());
    if (options.seed) platform::Random::Seed(*options.seed);
    if (!options.server.empty()) game::DashlineConfig::SetServerOverride(options.server);

    assets::RegisterAll();

    // A broken table stops the game here, with its lines, before anything reads the save; in
    // the middle of a frame it would end the process with nothing said.
    if (game::TablesCheck::RunAtStartup() != 0) {
        ErrorLine("the data tables in " + resources.string() + " are broken (see the lines above)");
        return 1;
    }

    // Saves are written by a thread of their own, so an autosave costs the frame no disk time.
    platform::SettingsStoreDef storeDef;
    storeDef.backgroundWrites = true;
    platform::SettingsStore store(std::move(storeDef));
    if (store.Open(dataDir) == platform::SettingsStore::OpenResult::Unreadable) {
        ErrorLine(store.failure());
        return 1;
    }
    platform::SettingsStore::SetCurrent(&store);

    std::unique_ptr<platform::Backend> backend;
    // The window's sound device opens beside its first frames, which play on the headless device
    // until it is ready (an end-of-frame makes it current).
    std::future<std::shared_ptr<platform::AudioDevice>> soundOpening;
    if (headless) {
        backend = std::make_unique<platform::HeadlessBackend>();
        platform::Screen::SetSize(options.width, options.height);
    } else {
        auto window = std::make_unique<platform::SdlBackend>();
        if (!window->Open({.width = options.width,
                           .height = options.height,
                           .minWidth = game::WindowLimits::kMinWidth,
                           .minHeight = game::WindowLimits::kMinHeight,
                           .renderer = renderer}))
            return RefuseCommand("cannot open the game window (see the line above)");
        backend = std::move(window);
        soundOpening = platform::SdlAudioDevice::OpenInBackground();
    }
    const auto adoptSoundDevice = [&soundOpening](bool wait) {
        if (!soundOpening.valid()) return;
        if (!wait && soundOpening.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        platform::AudioDevice::SetCurrent(soundOpening.get());
    };

    int status = 0;
    // An exception that escapes a frame ends the frames (RunResult::failed, its line logged by
    // the loop); one that escapes the rest of the game's run is caught here. Either way the
    // final save below is attempted and the game exits 1.
    try {
        platform::World world;
        world.LoadScene(game::ConstHelper::kPregameScene);
        platform::RunnerDef def;
        def.maxFrames = options.frames;
        def.maxGameSeconds = options.seconds;
        def.screenshot = options.screenshot;
        def.endOfFrame = [&store, &adoptSoundDevice] {
            store.FlushIfDirty();
            adoptSoundDevice(false);
        };
        std::optional<game::AutoPlayer> player;
        if (options.autoplay) player.emplace();
        LiveCounts live;
        def.afterInput = [&] {
            if (QuitSignal() != 0) platform::Application::Quit();
            const double now = platform::Time::time();
            if (!options.report.empty()) live.Sample(world, now);
            if (script) script->Feed(now, platform::Screen::width(), platform::Screen::height());
            if (player) player->Step(now);
        };
        const platform::RunResult result = platform::RunFrames(world, *backend, def);
        // How far the frames took the game: a frame rate's check reads the steps and the distance.
        if (const game::GameScene* scene = world.FindObjectOfType<game::GameScene>()) {
            char line[200];
            std::snprintf(line, sizeof line,
                          "play: %lld frames ran %lld steps; the runner covered %.3f in this scene",
                          static_cast<long long>(result.frames),
                          static_cast<long long>(result.steps), scene->TotalDistanceTraveled());
            platform::Debug::Log(line);
        }
        if (result.failed) status = 1;
        if (!options.screenshot.empty() && !result.screenshotWritten) status = 1;
        if (player)
            platform::Debug::Log("autoplay: " + std::to_string(player->stats().taps) + " taps, " +
                                 std::to_string(player->stats().dashes) + " dashes, " +
                                 std::to_string(player->stats().statBuys) + " stats, " +
                                 std::to_string(player->stats().levelUps) + " level-ups, " +
                                 std::to_string(player->stats().races) + " races, " +
                                 std::to_string(player->stats().adsTaken) + " adverts, " +
                                 std::to_string(player->stats().shopBuys) + " shop buys");
        if (!options.report.empty() &&
            !WriteReport(options.report, BuildReport(world, result.frames, &live))) {
            platform::Debug::LogError("report: cannot write " + options.report);
            status = 1;
        }
        world.Shutdown();
    } catch (const std::exception& e) {
        platform::Debug::LogError(std::string("play: an exception escaped the game: ") + e.what() +
                                  "; the game saves what it can and stops");
        status = 1;
    } catch (...) {
        platform::Debug::LogError(
            "play: an exception of an unknown type escaped the game; the game saves what it can "
            "and stops");
        status = 1;
    }
    // The sound stops with the last frame and its device is left to the process's end: closing
    // it would hold the exit tens of ms for SDL's audio thread.
    adoptSoundDevice(true);
    platform::SdlAudioDevice::KeepOpenUntilExit(platform::AudioDevice::Current());
    platform::AudioDevice::SetCurrent(nullptr);
    // The final save: a quit (window, frame limit or signal) succeeds only when it is on disk.
    if (!store.Flush()) {
        // A store that stopped saving has said why, once; its quit is a failure all the same.
        if (!store.savingStopped())
            platform::Debug::LogError("store: the final save failed; the last good save is kept");
        status = 1;
    }
    platform::SettingsStore::SetCurrent(nullptr);
    if (QuitSignal() != 0)
        platform::Debug::Log(std::string("quit on ") + SignalName(QuitSignal()) +
                             (status == 0 ? ", saved" : ", not saved"));
    return status;
}

}  // namespace app
