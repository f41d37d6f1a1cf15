// dashline: the game (play, in a window or headless) and its tools.

#include <CLI/CLI.hpp>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "cloud_command.h"
#include "error_line.h"
#include "number_checks.h"
#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "play_options.h"
#include "save_command.h"
#include "sim_command.h"
#include "tables_command.h"
#include "util/window_limits.h"

namespace {

// One line for any command-line mistake, exit status 2.
}  // namespace

// --fps: a whole number of frames a second the window may draw, kMinFrameRateLimit to
// kMaxFrameRateLimit.
const CLI::Validator kFrameRate(
    [](std::string& text) -> std::string {
        const int lo = platform::Application::kMinFrameRateLimit,
                  hi = platform::Application::kMaxFrameRateLimit;
        size_t used = 0;
        long value = 0;
        try {
            value = std::stol(text, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used == 0 || used != text.size() || value < lo || value > hi)
            return "must be a whole number of frames a second from " + std::to_string(lo) + " to " +
                   std::to_string(hi) + " (got " + text + ")";
        return {};
    },
    std::to_string(platform::Application::kMinFrameRateLimit) + " TO " +
        std::to_string(platform::Application::kMaxFrameRateLimit));

// An empty folder name would silently mean the default folder, the player's real save (a
// script with an unset variable).
const CLI::Validator kNotEmpty(
    [](std::string& text) -> std::string {
        return text.empty()
                   ? std::string("must not be empty (leave the option out for the default folder)")
                   : std::string();
    },
    "NOT EMPTY");

// A file the game writes at the end: named, and in a folder that exists (the game makes no
// folder for it), so a mistyped path is said before the play rather than lost after it.
const CLI::Validator kOutputFile(
    [](std::string& text) -> std::string {
        if (text.empty()) return "must not be empty";
        if (text == "-") return {};
        const std::filesystem::path parent = std::filesystem::path(text).parent_path();
        std::error_code ec;
        if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
            return "names a folder that does not exist: " + parent.string();
        return {};
    },
    "FILE");

// --size WxH: the window's size in pixels (or the headless frame's), each side from the
// smallest window the game allows up to 8192.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    const auto whole = [](const std::string& part, int& out) {
        if (part.empty() || part.size() > 5 ||
            part.find_first_not_of("0123456789") != std::string::npos)
            return false;
        out = std::stoi(part);
        return true;
    };
    return whole(text.substr(0, x), width) && whole(text.substr(x + 1), height);
}
const CLI::Validator kWindowSize(
    [](std::string& text) -> std::string {
        int w = 0, h = 0;
        const int minW = game::WindowLimits::kMinWidth, minH = game::WindowLimits::kMinHeight;
        if (!ParseWindowSize(text, w, h))
            return "must be WIDTHxHEIGHT in pixels, as 540x960 (got " + text + ")";
        if (w < minW || h < minH || w > 8192 || h > 8192)
            return "must be at least " + std::to_string(minW) + "x" + std::to_string(minH) +
                   " (the smallest window the game allows) and at most 8192x8192 (got " + text +
                   ")";
        return {};
    },
    "WxH");

int main(int argc, char** argv) {
    // A closed pipe (`dashline ... | head`) must not kill the game before its final save: a write
    // to it fails with EPIPE instead, and the game goes on.
    std::signal(SIGPIPE, SIG_IGN);
    CLI::App cli{"Dashline: an idle runner and racing game", "dashline"};
    cli.set_version_flag("--version", std::string("dashline ") + DASHLINE_VERSION);
    cli.require_subcommand(0, 1);

    app::PlayOptions play;
    std::string logLevel = "log";
    // The play options belong to the root (`dashline --headless`) and to `play`, so that
    // `dashline play --help` lists them too.
    const auto addPlayOptions = [&](CLI::App* app) {
        auto* headlessFlag = app->add_flag("--headless", play.headless,
                                           "Run without a window (fixed 1/60 s frames)");
        app->add_flag("--window", play.window,
                      "Play in a window; exit with status 1 when no display can be opened")
            ->excludes(headlessFlag);
        app->add_option(
               "--renderer", play.renderer,
               "auto (the accelerated renderer only on a real GPU), software or accelerated")
            ->check(CLI::IsMember({"auto", "software", "accelerated"}));
        app->add_option("--fps", play.fps,
                        "Draw at most N frames a second in the window (10 to 240); the game runs "
                        "at the same speed")
            ->check(kFrameRate);
        app->add_option_function<std::string>(
               "--size",
               [&](const std::string& text) { ParseWindowSize(text, play.width, play.height); },
               "The window's size in pixels, or the headless frame's (default 540x960)")
            ->check(kWindowSize);
        app->add_option("--frames", play.frames, "Stop after N frames")
            ->check(app::Limit(app::kMaxSeconds * 60, "frames"));
        app->add_option("--seconds", play.seconds, "Stop after S seconds of game time")
            ->check(app::Limit(app::kMaxSeconds, "seconds"));
        app->add_option("--data-dir", play.dataDir, "Folder of the saved progress (settings.json)")
            ->check(kNotEmpty);
        app->add_option("--resources", play.resources, "Folder of the data tables (holds Json/)");
        app->add_option("--lang", play.lang, "Device language: en or kr")
            ->check(CLI::IsMember({"en", "kr"}));
        app->add_option("--seed", play.seed, "Seed of the random source")->check(app::kSeed);
        app->add_option("--screenshot", play.screenshot, "Write the last frame to this PNG")
            ->check(kOutputFile);
        app->add_option("--report", play.report,
                        "Write a JSON summary of the state at exit (- for stdout)")
            ->check(kOutputFile);
        app->add_flag("--offline", play.offline, "Behave as if the network were unreachable");
        app->add_option("--input", play.inputScript,
                        "Play timed taps and keys from this file (lines: <seconds> tap <fx> <fy> | "
                        "key <name> | back | quit | fault)");
        app->add_option("--log-level", logLevel, "log, warning, error or none")
            ->check(CLI::IsMember({"log", "warning", "error", "none"}));

        app->add_flag("--autoplay", play.autoplay,
                      "The game plays itself (taps what a player would)");
        app->add_option(
            "--server", play.server,
            "The Dashline server for sign-in, cloud save and ranking (http(s)://host[:port])");
    };
    addPlayOptions(&cli);

    auto* playCmd = cli.add_subcommand("play", "Play the game (the default)");
    addPlayOptions(playCmd);
    playCmd->fallthrough();

    app::SimCommand sim(cli);
    auto* tablesCmd = cli.add_subcommand("tables", "Data table tools");
    tablesCmd->fallthrough();
    tablesCmd->require_subcommand(1, 1);
    auto* tablesCheckCmd =
        tablesCmd->add_subcommand("check", "Load every table and check them against each other");
    tablesCheckCmd->fallthrough();
    const app::SaveCommand save(cli);
    const app::CloudCommand cloud(cli);

    // A word after `save` or `tables` that names none of their commands is that mistake, not a
    // missing command (which is what the parser would report).
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string group = argv[i];
        CLI::App* sub = group == "save" || group == "tables" || group == "cloud"
                            ? cli.get_subcommand(group)
                            : nullptr;
        if (!sub) continue;
        const std::string word = argv[i + 1];
        if (word.empty() || word[0] == '-') break;
        bool known = false;
        std::string names;
        for (const CLI::App* c : sub->get_subcommands({})) {
            known = known || c->get_name() == word;
            names += (names.empty() ? "" : ", ") + c->get_name();
        }
        if (!known)
            return app::RefuseCommand("unknown command '" + group + " " + word + "' (" + group +
                                      " takes: " + names + ")");
        break;
    }

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        return app::RefuseCommand(e.what());
    }

    platform::LogLevel level;
    platform::Debug::ParseLevel(logLevel, level);
    platform::Debug::SetLevel(level);

    if (*tablesCheckCmd) return app::RunTablesCheck(play.resources);
    if (save.chosen()) return save.Run();
    if (cloud.chosen()) return cloud.Run();
    if (sim.chosen()) return sim.Run(play.resources, play.seed, play.dataDir);

    return app::RunPlay(play);
}
