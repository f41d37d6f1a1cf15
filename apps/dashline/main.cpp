// dashline: the game (play, in a window or headless) and its tools.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "play_options.h"
#include "tables_command.h"
#include "save_command.h"
#include "platform/app/debug.h"

namespace {

// One line for any command-line mistake, exit status 2.
int Refuse(const std::string& message) {
    std::fprintf(stderr, "dashline: %s\n", message.c_str());
    return 2;
}

}  // namespace

const CLI::Validator kNotNegative(
    [](std::string& text) -> std::string {
        try {
            if (std::stod(text) < 0) return "must not be negative (got " + text + ")";
        } catch (const std::exception&) {
            return "is not a number: " + text;
        }
        return {};
    },
    "NOT NEGATIVE");

int main(int argc, char** argv) {
    CLI::App cli{"Dashline: an idle runner and racing game", "dashline"};
    cli.set_version_flag("--version", std::string("dashline ") + DASHLINE_VERSION);
    cli.require_subcommand(0, 1);

    app::PlayOptions play;
    std::string logLevel = "log";
    auto* headlessFlag = cli.add_flag("--headless", play.headless, "Run without a window (fixed 1/60 s frames)");
    cli.add_flag("--window", play.window, "Play in a window; exit with status 1 when no display can be opened")
        ->excludes(headlessFlag);
    cli.add_option("--renderer", play.renderer,
                   "auto (the accelerated renderer only on a real GPU), software or accelerated")
        ->check(CLI::IsMember({"auto", "software", "accelerated"}));
    cli.add_option("--frames", play.frames, "Stop after N frames")->check(kNotNegative);
    cli.add_option("--seconds", play.seconds, "Stop after S seconds of game time")
        ->check(kNotNegative);
    cli.add_option("--data-dir", play.dataDir, "Folder of the saved progress (settings.json)");
    cli.add_option("--resources", play.resources, "Folder of the data tables (holds Json/)");
    cli.add_option("--lang", play.lang, "Device language: en or kr")
        ->check(CLI::IsMember({"en", "kr"}));
    cli.add_option("--seed", play.seed, "Seed of the random source");
    cli.add_option("--screenshot", play.screenshot, "Write the last frame to this PNG");
    cli.add_option("--report", play.report, "Write a JSON summary of the state at exit (- for stdout)");
    cli.add_flag("--offline", play.offline, "Behave as if the network were unreachable");
    cli.add_option("--input", play.inputScript,
                   "Play timed taps and keys from this file (lines: <seconds> tap <fx> <fy> | key <name> | back | quit)");
    cli.add_option("--log-level", logLevel, "log, warning, error or none")
        ->check(CLI::IsMember({"log", "warning", "error", "none"}));

    cli.add_flag("--autoplay", play.autoplay, "The game plays itself (taps what a player would)");

    auto* playCmd = cli.add_subcommand("play", "Play the game (the default)");
    playCmd->fallthrough();

    double simHours = 2;
    auto* simCmd = cli.add_subcommand(
        "sim", "Balance run: the game plays itself headless, as fast as it can, and prints its progress");
    simCmd->add_option("--hours", simHours, "Game hours to play (default 2)")->check(kNotNegative);
    simCmd->add_flag("--no-ads", play.noAds, "Never take an advert offer");
    simCmd->add_flag("--no-race", play.noRace, "Never race");
    simCmd->fallthrough();
    auto* tablesCmd = cli.add_subcommand("tables", "Data table tools");
    tablesCmd->fallthrough();
    tablesCmd->require_subcommand(1, 1);
    auto* tablesCheckCmd =
        tablesCmd->add_subcommand("check", "Load every table and check them against each other");
    tablesCheckCmd->fallthrough();
    const app::SaveCommand save(cli);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        return Refuse(e.what());
    }

    platform::LogLevel level;
    platform::Debug::ParseLevel(logLevel, level);
    platform::Debug::SetLevel(level);

    if (*tablesCheckCmd) return app::RunTablesCheck(play.resources);
    if (save.chosen()) return save.Run();
    if (*simCmd) return app::RunSim(play, simHours);

    return app::RunPlay(play);
}
