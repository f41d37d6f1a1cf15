/*
 * Runs a balance simulation by starting this same program once per player and collecting what each
 * child writes to a pipe. SimCommand::Run has two roles: with --as-player it plays one game
 * through RunSimPlayer, otherwise it is the parent that builds the Job list, keeps up to `threads`
 * children running and polls their pipes. Drain cuts the output into lines and ParseLine stores
 * them in each job's PlayerResult. Once every child has ended, the results become the printed
 * summary and, with --out, the files and charts. The parent does all this in one thread, so jobs
 * need no locking.
 */
#include "sim_command.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app_paths.h"
#include "error_line.h"
#include "number_checks.h"
#include "platform/app/debug.h"
#include "sim_report.h"

// POSIX leaves this declaration to the program; Spawn passes it on so that children inherit the
// parent's environment.
extern char** environ;

namespace app {
namespace {

// Idle players' first seeds are far from the active ones', so no two players of a run share one.
constexpr uint64_t kSeedStride = 1000;
// The player who never races only has to show when the second arena comes without races.
constexpr double kCompareHoursMax = 3;

// One child from its command line to its exit. `fd` is -1 before the start, after a failed start
// and once the output has ended, so fd >= 0 is the test for a player still running.
struct Job {
    PlayerResult result;
    std::vector<std::string> args;
    double target = 0;  // game seconds the player will play, for the progress bar
    // Used only by the progress bar. It differs from `target` for idle players, whose clock mostly
    // jumps: 7 days with 3-minute visits give a target of 604800 but a weight of 7 * 4 * 180 =
    // 5040.
    double weight = 0;  // its share of the work
    double progress = 0;
    pid_t pid = -1;
    int fd = -1;
    std::string pending;  // a line not yet complete
};

// Reads one line of the child's report: a letter, a space, then the fields in the order that
// Report in sim_player.cpp prints them. The two must change together. Lines with an unknown letter
// are ignored.
void ParseLine(Job& job, const std::string& line) {
    if (line.empty()) return;
    // The closing "x" line is one character long, and substr(2) on it would throw.
    std::istringstream in(line.size() > 2 ? line.substr(2) : std::string());
    in.imbue(std::locale::classic());
    PlayerResult& r = job.result;
    switch (line[0]) {
        case 'p':
            in >> job.progress;
            break;
        case 'e': {
            MilestoneEvent e;
            in >> e.time >> e.value;
            // Eats the single space after the value, which getline would otherwise put at the
            // front of the name.
            in.get();
            std::string rest;
            std::getline(in, rest);
            // Name and detail are split by a tab so that both may contain spaces. Without a tab
            // the whole rest is the name and the detail stays empty.
            const size_t tab = rest.find('\t');
            e.name = rest.substr(0, tab);
            if (tab != std::string::npos) e.detail = rest.substr(tab + 1);
            r.events.push_back(std::move(e));
            break;
        }
        case 't': {
            TimelineRow row;
            long long races = 0;
            long long purchases = 0;
            in >> row.time >> row.gold >> row.gems >> row.level >> row.arenas >>
                row.trainerLevels >> row.statLevels >> races >> row.characters >>
                row.earnedPerSec >> row.distancePerSec >> row.awayPerSec >> purchases >>
                row.longestWaitSec;
            row.races = races;
            row.purchases = purchases;
            r.rows.push_back(row);
            break;
        }
        case 's': {
            std::string key;
            double v = 0;
            in >> key >> v;
            r.figures[key] = v;
            break;
        }
        case 'x':
            // The child writes this line last, so Run can tell a complete report from one that was
            // cut off, whatever the exit status says.
            r.done = true;
            break;
        default:
            break;
    }
}

// Starts the player with its standard output on a new pipe and keeps the read end in job.fd. On
// failure both ends are closed and job.fd stays -1, so Run never polls the job.
bool Spawn(Job& job, const std::string& exe) {
    int pipefd[2];
    // With O_CLOEXEC a child does not inherit the pipe ends of this or other players. The copy
    // that adddup2 makes as standard output does not carry the flag and survives the exec.
    if (::pipe2(pipefd, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], STDOUT_FILENO);
    // These pointers refer into `exe` and job.args, so neither may change until posix_spawn
    // returns. The list must end with a null pointer.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(exe.c_str()));
    for (std::string& a : job.args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = ::posix_spawn(&job.pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    // The parent's write end is closed next, whether or not the start worked: while it stayed
    // open, read would never report the end of the child's output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipefd[1]);
    if (rc != 0) {
        ::close(pipefd[0]);
        return false;
    }
    job.fd = pipefd[0];
    return true;
}

// Reads what the player wrote; false at the end of its output.
bool Drain(Job& job) {
    char buffer[1 << 16];
    const ssize_t n = ::read(job.fd, buffer, sizeof buffer);
    // An interrupted read is not the end of the output; the job stays in the poll set and is read
    // again.
    if (n < 0 && errno == EINTR) return true;
    if (n <= 0) return false;
    job.pending.append(buffer, static_cast<size_t>(n));
    size_t start = 0;
    // Only whole lines are parsed and the tail waits for the next read. If "p 60\np 1" arrives and
    // then "20\n", the first read yields "p 60" and the second "p 120", not a progress of 1.
    for (size_t nl; (nl = job.pending.find('\n', start)) != std::string::npos; start = nl + 1)
        ParseLine(job, job.pending.substr(start, nl - start));
    job.pending.erase(0, start);
    return true;
}

// Draws on standard error, which leaves standard output to the summary. A terminal gets one line
// redrawn in place, anything else a new line each time.
class ProgressBar {
  public:
    explicit ProgressBar(bool on) : on_(on), tty_(::isatty(STDERR_FILENO) == 1) {}
    void Show(const std::vector<Job>& jobs, int done, bool force = false) {
        if (!on_) return;
        const auto now = std::chrono::steady_clock::now();
        // At most one redraw per 200 ms on a terminal and one line per 5 s in a log, however often
        // the poll loop calls.
        if (!force && now - last_ < std::chrono::milliseconds(tty_ ? 200 : 5000)) return;
        last_ = now;
        double total = 0, reached = 0;
        for (const Job& j : jobs) {
            total += j.weight;
            // A finished player counts in full even if it stopped short of its target, as
            // comparison players may. The floor of 1 avoids a division by zero.
            const double f =
                j.result.done ? 1.0 : std::clamp(j.progress / std::max(1.0, j.target), 0.0, 1.0);
            reached += j.weight * f;
        }
        const double f = total > 0 ? reached / total : 1;
        const int width = 30;
        // `f` lies in 0..1, so `filled` is 0 to 30 and the count of dots below cannot go negative.
        const int filled = static_cast<int>(f * width);
        const double elapsed = std::chrono::duration<double>(now - begin_).count();
        std::string eta = "--:--";
        // Near zero the division would give wild estimates, so none is shown up to 2%. Later, 30 s
        // spent at f = 0.25 gives 30 * 0.75 / 0.25 = 90, shown as "1:30".
        if (f > 0.02) {
            const int left = static_cast<int>(elapsed * (1 - f) / f);
            char text[16];
            std::snprintf(text, sizeof text, "%d:%02d", left / 60, left % 60);
            eta = text;
        }
        std::fprintf(stderr, "%ssim [%s%s] %3d%%  %d/%zu players  %.0fs, about %s left%s",
                     tty_ ? "\r" : "", std::string(static_cast<size_t>(filled), '#').c_str(),
                     std::string(static_cast<size_t>(width - filled), '.').c_str(),
                     static_cast<int>(f * 100), done, jobs.size(), elapsed, eta.c_str(),
                     tty_ ? "\033[K" : "\n");
        std::fflush(stderr);
    }
    void End() {
        if (on_ && tty_) std::fputc('\n', stderr);
    }
    double elapsed() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin_).count();
    }

  private:
    bool on_, tty_;
    // Starts when the bar is built, even with the bar switched off, because Run takes its "took"
    // time from elapsed().
    std::chrono::steady_clock::time_point begin_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point last_{};
};

// Seventeen significant digits bring a double back unchanged, so the child plays exactly the hours
// the parent was given. The classic locale keeps the decimal point whatever the user's settings.
std::string SimNumber(double v) {
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s.precision(17);
    s << v;
    return s.str();
}

}  // namespace

// The options are bound to the fields of options_ by reference, so this object must stay in place
// until the command line has been parsed.
SimCommand::SimCommand(CLI::App& cli) {
    cmd_ = cli.add_subcommand(
        "sim",
        "Balance run: seeded players play headless, in parallel, and the pacing goals are checked");
    const CLI::Validator positive = CLI::PositiveNumber;
    cmd_->add_option("--players", options_.players, "Players per strategy (default 1)")
        ->check(CLI::Range(1, 100000));
    // The same range checks as play's: NaN or 1e308 hours would be a run without end.
    cmd_->add_option("--hours", options_.hours, "Game hours each active player plays (default 2)")
        ->check(Limit(kMaxSeconds / 3600, "hours"));
    cmd_->add_option("--idle-days", options_.idleDays,
                     "Days on the game clock for the idle player (default 7)")
        ->check(positive)
        ->check(Limit(kMaxSeconds / 86400, "days"));
    cmd_->add_option("--visit-minutes", options_.visitMinutes,
                     "Length of an idle visit in game minutes (default 3; a new game's first is "
                     "10/3 as long)")
        ->check(positive)
        ->check(Limit(24 * 60, "minutes"));
    cmd_->add_option(
            "--strategy", options_.strategies,
            "ads (plays, takes adverts), no-ads, idle (short visits a day); several with commas "
            "(default: all three)")
        ->delimiter(',')
        ->check(CLI::IsMember({"ads", "no-ads", "idle"}));
    cmd_->add_option("--out", options_.out,
                     "Folder for milestones.csv, timeline.csv, summary.txt and the charts");
    cmd_->add_option("--threads", options_.threads, "Players run at once (default: every core)")
        ->check(CLI::Range(1, 1024));
    cmd_->add_flag("--no-ads", options_.noAds, "The same as --strategy no-ads");
    cmd_->add_flag("--no-race", options_.noRace, "Nobody races");
    // The leading "!" makes the flag store false, so `compare` stays true unless the flag is
    // given.
    cmd_->add_flag("!--no-compare", options_.compare,
                   "Skip the players who never race (racing's worth is then not measured)");
    cmd_->add_flag("!--no-progress", options_.progress, "No progress bar on standard error");
    // One player of a run, in its own process: the parent starts these.
    auto* group = cmd_->add_option_group("");
    group->add_option("--as-player", options_.asPlayer);
    group->add_option("--as-strategy", options_.asStrategy);
    group->add_flag("--as-no-race", options_.asNoRace);
    group->add_option("--as-stop-at", options_.asStopAtArenas);
    // `sim` does not define --seed, --resources, --data-dir or --log-level itself. Fallthrough
    // hands them to the parent command, which lets Run place them after "sim" in a child's
    // arguments.
    cmd_->fallthrough();
}

bool SimCommand::chosen() const {
    return cmd_->parsed();
}

// Returns 1 if a player failed or the files could not be written. Bad settings are refused before
// any player starts.
int SimCommand::Run(const std::string& resourcesOption, std::optional<uint64_t> seedOption,
                    const std::string& dataDir) {
    namespace fs = std::filesystem;
    const fs::path resources =
        resourcesOption.empty() ? DefaultResources() : fs::path(resourcesOption);
    std::error_code ec;
    if (!fs::is_directory(resources / "Json", ec))
        return RefuseCommand("resources folder not found (no Json/ inside): " + resources.string());
    const uint64_t firstSeed = seedOption.value_or(1);

    // The default is -1, so an index from 0 up marks a child. The index has no other use here: the
    // seed arrives already computed through --seed.
    if (options_.asPlayer >= 0) {
        SimPlayerDef def;
        if (!ParseStrategy(options_.asStrategy, def.strategy))
            return RefuseCommand("unknown strategy " + options_.asStrategy);
        def.seed = firstSeed;
        def.hours = options_.hours;
        def.idleDays = options_.idleDays;
        def.visitSec = options_.visitMinutes * 60;
        def.race = !options_.asNoRace;
        def.stopAtArenas = options_.asStopAtArenas;
        def.resources = fs::absolute(resources).string();
        def.dataDir = dataDir;
        // The report goes to the pipe the parent gave as standard output; anything else that
        // might print there goes nowhere.
        const int report = ::dup(STDOUT_FILENO);
        // Standard output was duplicated first because the dup2 below replaces it; the other way
        // round, the pipe to the parent would be lost.
        const int devnull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (report < 0 || devnull < 0) return 1;
        ::dup2(devnull, STDOUT_FILENO);
        ::close(devnull);
        // RunSimPlayer takes over `report` and closes it when it returns.
        return RunSimPlayer(def, report);
    }

    if (options_.strategies.empty()) options_.strategies = {"ads", "no-ads", "idle"};
    if (options_.noAds) options_.strategies = {"no-ads"};
    // A kept data folder holds one game: no comparison player beside it.
    if (!dataDir.empty()) options_.compare = false;
    // The three default strategies already make 1 * 3 = 3 players, so --data-dir also needs a
    // single --strategy or --no-ads.
    if (!dataDir.empty() && options_.players * options_.strategies.size() > 1)
        return RefuseCommand(
            "--data-dir keeps one player's progress: use it with one player and one strategy");
    // Made before the players start, so that a bad path fails at once and not after a long run.
    if (!options_.out.empty()) {
        fs::create_directories(options_.out, ec);
        if (!fs::is_directory(options_.out, ec))
            return RefuseCommand("cannot make the output folder " + options_.out);
    }
    // hardware_concurrency() may return 0 when the count is unknown; with no slots the loop below
    // would start nobody.
    const int threads = options_.threads > 0
                            ? options_.threads
                            : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string exe = fs::read_symlink("/proc/self/exe", ec).string();
    if (exe.empty())
        return RefuseCommand("cannot find this program's own file to start the players");

    // Active players first (the longest), then the comparisons, then the idle ones.
    std::vector<Job> jobs;
    auto add = [&](SimStrategy s, int index, bool race, int stopAt) {
        Job job;
        job.result.strategy = s;
        job.result.race = race;
        job.result.index = index;
        // With --seed 5, player 2 gets seed 7 under ads, no-ads and in the comparison, so those
        // runs start alike and differ by what is being compared. The idle player 2 gets 1007.
        job.result.seed =
            firstSeed + static_cast<uint64_t>(index) + (s == SimStrategy::Idle ? kSeedStride : 0);
        // Only the comparison players stop early; a run where nobody races plays its full hours.
        const double hours =
            stopAt > 0 ? std::min(options_.hours, kCompareHoursMax) : options_.hours;
        job.target = s == SimStrategy::Idle ? options_.idleDays * 86400 : hours * 3600;
        // An idle day is four visits of play.
        job.weight = s == SimStrategy::Idle ? options_.idleDays * 4 * options_.visitMinutes * 60
                                            : job.target;
        // Everything the child needs travels in these arguments, so a setting added for players
        // must be added here and read back in the --as-player branch. Spawn puts the program's
        // path in front.
        job.args = {"sim",
                    "--as-player",
                    std::to_string(index),
                    "--as-strategy",
                    StrategyName(s),
                    "--seed",
                    std::to_string(job.result.seed),
                    "--hours",
                    SimNumber(hours),
                    "--idle-days",
                    SimNumber(options_.idleDays),
                    "--visit-minutes",
                    SimNumber(options_.visitMinutes),
                    "--resources",
                    fs::absolute(resources).string(),
                    "--log-level",
                    "error"};
        if (!race) job.args.push_back("--as-no-race");
        if (stopAt > 0) {
            job.args.push_back("--as-stop-at");
            job.args.push_back(std::to_string(stopAt));
        }
        if (!dataDir.empty()) {
            job.args.push_back("--data-dir");
            job.args.push_back(dataDir);
        }
        jobs.push_back(std::move(job));
    };
    std::vector<SimStrategy> strategies;
    for (const std::string& name : options_.strategies) {
        SimStrategy s;
        // Repeated names are dropped, so "ads,ads" runs once; the order given is kept.
        if (ParseStrategy(name, s) &&
            std::find(strategies.begin(), strategies.end(), s) == strategies.end())
            strategies.push_back(s);
    }
    for (SimStrategy s : strategies)
        if (s != SimStrategy::Idle)
            for (int i = 0; i < options_.players; ++i) add(s, i, !options_.noRace, 0);
    // Left out under --no-race, where the main players already do without races. The 2 ends a
    // comparison once it has two arenas. By default this makes five jobs: ads, no-ads, the same
    // two without races, then idle.
    if (options_.compare && !options_.noRace)
        for (SimStrategy s : strategies)
            if (s != SimStrategy::Idle)
                for (int i = 0; i < options_.players; ++i) add(s, i, false, 2);
    for (SimStrategy s : strategies)
        if (s == SimStrategy::Idle)
            for (int i = 0; i < options_.players; ++i) add(s, i, false, 0);

    ProgressBar bar(options_.progress);
    size_t next = 0;
    int running = 0, finished = 0, failed = 0;
    // Each round fills the free slots, waits for output, then reads and reaps. `finished` also
    // counts failed starts, otherwise the loop would wait for players that never ran.
    while (finished < static_cast<int>(jobs.size())) {
        while (running < threads && next < jobs.size()) {
            if (!Spawn(jobs[next], exe)) {
                jobs[next].result.status = 127;
                ++finished;
                ++failed;
            } else {
                ++running;
            }
            ++next;
        }
        // Rebuilt each round because players come and go. fds[i] and polled[i] belong together,
        // and the pointers hold because `jobs` no longer grows.
        std::vector<pollfd> fds;
        std::vector<Job*> polled;
        for (Job& j : jobs)
            if (j.fd >= 0) {
                fds.push_back({j.fd, POLLIN, 0});
                polled.push_back(&j);
            }
        // Empty when every remaining start has failed, which leaves nothing to wait for.
        if (fds.empty()) break;
        // The 500 ms limit lets the bar move on while the players are silent.
        if (::poll(fds.data(), fds.size(), 500) < 0 && errno != EINTR) break;
        for (size_t i = 0; i < fds.size(); ++i) {
            // POLLHUP alone can mean that the child closed its end with nothing left to read;
            // Drain must still run to see the end of the output.
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Job& j = *polled[i];
            if (Drain(j)) continue;
            ::close(j.fd);
            j.fd = -1;
            // Waiting only after the output has ended keeps this from blocking on a child that is
            // still playing. It also reaps the process.
            int status = 0;
            ::waitpid(j.pid, &status, 0);
            // A death by signal becomes 128 plus its number, as in a shell: signal 9 gives 137.
            j.result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            if (j.result.status != 0 || !j.result.done) {
                ++failed;
                std::fprintf(
                    stderr, "%sdashline: player %d (%s, seed %llu) ended with status %d%s\n",
                    options_.progress ? "\n" : "", j.result.index, StrategyName(j.result.strategy),
                    static_cast<unsigned long long>(j.result.seed), j.result.status,
                    j.result.done ? "" : " before its end");
            }
            --running;
            ++finished;
        }
        bar.Show(jobs, finished);
    }
    // Forced past the time limit, so that the last state is always drawn.
    bar.Show(jobs, finished, true);
    bar.End();

    std::vector<PlayerResult> results;
    // Results keep the job order, so the first is an active player whenever there is one. They are
    // moved out, so the jobs must not be shown again after this.
    for (Job& j : jobs) results.push_back(std::move(j.result));
    std::string summary;
    // A single player's own story first.
    if (!results.empty()) summary += MilestoneTable(results.front()) + "\n";
    summary += Summarise(results, options_.hours, options_.idleDays);
    char took[96];
    std::snprintf(took, sizeof took, "took %.0f s of real time for %zu players, %d at once\n",
                  bar.elapsed(), results.size(), threads);
    summary += took;
    std::fwrite(summary.data(), 1, summary.size(), stdout);
    std::fflush(stdout);

    int status = failed > 0 ? 1 : 0;
    if (failed > 0)
        std::fprintf(stderr, "dashline: %d player(s) did not finish their run\n", failed);
    if (!options_.out.empty()) {
        std::string error;
        std::ofstream(fs::path(options_.out) / "summary.txt", std::ios::binary) << summary;
        // If the CSV files fail, the charts are skipped and `error` holds the first reason.
        if (!WriteCsv(options_.out, results, error) || !DrawCharts(options_.out, results, error)) {
            ErrorLine(error);
            status = 1;
        }
    }
    return status;
}

}  // namespace app
