// The window's start and exit as a player meets them: the shipped `dashline` started as the play
// command starts it (a new game, one frame in a window), with a sound device and without one.
//
// Each run gets a fresh data folder and SDL_AUDIODRIVER set to the case's driver: "dummy" (a
// device that consumes sound as a card does), "alsa" on a machine without a card (the open
// fails after ALSA probed for one) and "nosuch" (no audio driver at all). Measured per run:
//   first frame  the game's own log line "window: first frame on screen N ms after the start"
//   exit         from that line reaching us to the process's end: the frame's end, the quit
//                path, the final save (with its fsync) and whatever the sound device holds up
//   whole        from the start of the process to its end
// Medians and ranges over the runs; runs of the cases (and of a second binary, to compare a
// build before a change with one after) alternate, so the machine's load falls on them alike.
//
//   DISPLAY=:N bench_window_start_exit [RUNS] [OTHER_DASHLINE_BINARY]
// A DISPLAY is needed (Xvfb: `Xvfb :57 -screen 0 1280x1024x24`); without one it says so and
// exits with status 0, measuring nothing.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct StartExitRun {
    double firstFrameMs = -1;  // the game's own figure
    double exitMs = -1;
    double wholeMs = -1;
    int status = -1;
};

// One `dashline --frames 1` in a window, its stderr read as it comes.
std::optional<StartExitRun> RunWindowOnce(const std::string& binary, const std::string& driver,
                                          const std::filesystem::path& dataDir) {
    std::filesystem::remove_all(dataDir);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return std::nullopt;
    const Clock::time_point started = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) dup2(devNull, STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
        const std::string dir = dataDir.string();
        execl(binary.c_str(), binary.c_str(), "--window", "--frames", "1", "--data-dir",
              dir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    StartExitRun run;
    std::string text;
    std::optional<Clock::time_point> lineSeen;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
        const std::string key = "first frame on screen ";
        if (!lineSeen) {
            if (const size_t at = text.find(key);
                at != std::string::npos && text.find('\n', at) != std::string::npos) {
                lineSeen = Clock::now();
                run.firstFrameMs = std::atof(text.c_str() + at + key.size());
            }
        }
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const Clock::time_point ended = Clock::now();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.wholeMs = std::chrono::duration<double, std::milli>(ended - started).count();
    if (lineSeen) run.exitMs = std::chrono::duration<double, std::milli>(ended - *lineSeen).count();
    if (run.status != 0 || !lineSeen) {
        std::fprintf(stderr, "bench: %s with %s: status %d, its log:\n%s\n", binary.c_str(),
                     driver.c_str(), run.status, text.c_str());
        return std::nullopt;
    }
    return run;
}

std::string MedianAndRange(std::vector<double> values) {
    if (values.empty()) return "-";
    std::sort(values.begin(), values.end());
    char text[96];
    std::snprintf(text, sizeof text, "%.1f (%.0f-%.0f)", values[values.size() / 2], values.front(),
                  values.back());
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) {
        std::printf(
            "bench_window_start_exit: no DISPLAY (start Xvfb and set DISPLAY); nothing measured\n");
        return 0;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    std::vector<std::string> binaries = {DASHLINE_GAME_BINARY};
    if (argc > 2) binaries.emplace_back(argv[2]);
    const std::vector<std::string> drivers = {"dummy", "alsa", "nosuch"};
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
                                          ("dashline-bench-start-" + std::to_string(getpid()));

    // results[binary][driver]
    std::vector<std::vector<std::vector<StartExitRun>>> results(
        binaries.size(), std::vector<std::vector<StartExitRun>>(drivers.size()));
    for (int round = 0; round < runs; ++round)
        for (size_t d = 0; d < drivers.size(); ++d)
            for (size_t b = 0; b < binaries.size(); ++b) {
                const std::optional<StartExitRun> run =
                    RunWindowOnce(binaries[b], drivers[d], dataDir);
                if (!run) {
                    std::filesystem::remove_all(dataDir);
                    return 1;
                }
                results[b][d].push_back(*run);
            }
    std::filesystem::remove_all(dataDir);

    std::printf("%d runs each, --window --frames 1 on a new game; medians (ranges) in ms\n", runs);
    std::printf("%-40s %-8s %-18s %-18s %-18s\n", "binary", "driver", "first frame", "exit",
                "whole");
    for (size_t b = 0; b < binaries.size(); ++b)
        for (size_t d = 0; d < drivers.size(); ++d) {
            std::vector<double> first, exitMs, whole;
            for (const StartExitRun& r : results[b][d]) {
                first.push_back(r.firstFrameMs);
                exitMs.push_back(r.exitMs);
                whole.push_back(r.wholeMs);
            }
            std::string name = binaries[b];
            if (name.size() > 40) name = "..." + name.substr(name.size() - 37);
            std::printf("%-40s %-8s %-18s %-18s %-18s\n", name.c_str(), drivers[d].c_str(),
                        MedianAndRange(first).c_str(), MedianAndRange(exitMs).c_str(),
                        MedianAndRange(whole).c_str());
        }
    return 0;
}
