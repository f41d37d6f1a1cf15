#include "sim_player.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "assets/asset_registry.h"
#include "autoplay/auto_player.h"
#include "core/const_helper.h"
#include "core/game_mgr.h"
#include "core/time_mgr.h"
#include "milestones.h"
#include "platform/app/application.h"
#include "platform/app/random.h"
#include "platform/app/runner.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/input/input.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"
#include "platform/store/settings_store.h"
#include "platform/time/date_time.h"
#include "platform/time/time.h"

namespace app {
namespace {

// The game's wall clock during a balance run: a fixed first morning plus game time, so a run
// is a pure function of its seed and tables, and time away is a jump of this clock.
constexpr int64_t kFirstMorningMicros = 1'767'600'000'000'000;  // a Monday, 08:00 UTC
int64_t g_clockMicros = kFirstMorningMicros;
int64_t SimClock() {
    return g_clockMicros;
}

// An idle player's day: short visits at these hours of the game clock, the first day's first
// visit longer (a new player looks around: ten minutes beside the usual three).
constexpr double kVisitHours[] = {8.0, 12.5, 18.5, 22.5};
constexpr double kFirstVisitShare = 10.0 / 3;

class Report {
  public:
    explicit Report(int fd) : out_(fdopen(fd, "w")) {}
    ~Report() {
        if (out_) std::fclose(out_);
    }
    void Event(const MilestoneEvent& e) {
        std::fprintf(out_, "e %.6f %.17g %s\t%s\n", e.time, e.value, e.name.c_str(),
                     e.detail.c_str());
    }
    void Row(const TimelineRow& r) {
        std::fprintf(
            out_, "t %.3f %.17g %.17g %.0f %d %.0f %.0f %lld %d %.17g %.17g %.17g %lld %.3f\n",
            r.time, r.gold, r.gems, r.level, r.arenas, r.trainerLevels, r.statLevels,
            static_cast<long long>(r.races), r.characters, r.earnedPerSec, r.distancePerSec,
            r.awayPerSec, static_cast<long long>(r.purchases), r.longestWaitSec);
    }
    void Progress(double sec) {
        std::fprintf(out_, "p %.0f\n", sec);
        std::fflush(out_);
    }
    void Figure(const char* key, double v) { std::fprintf(out_, "s %s %.17g\n", key, v); }
    void Done() {
        std::fputs("x\n", out_);
        std::fflush(out_);
    }
    bool ok() const { return out_ != nullptr; }

  private:
    FILE* out_;
};

// One launch of the game: from the first scene until `seconds` of game time have passed (or the
// player reached what it was asked to). Returns false when the game could not start.
void Launch(const SimPlayerDef& def, const std::filesystem::path& dataDir, double clockStartSec,
            double seconds, Milestones& milestones, Report& report, double& nextProgress,
            game::AutoPlayer::Stats& stats) {
    game::TimeMgr::Reset();
    game::GameMgr::Quited = false;
    platform::Input::BeginFrame();
    assets::RegisterAll();

    platform::SettingsStore store;
    store.Open(dataDir);
    platform::SettingsStore::SetCurrent(&store);
    platform::HeadlessBackend backend;
    {
        platform::World world;
        g_clockMicros = kFirstMorningMicros + static_cast<int64_t>(clockStartSec * 1e6);
        world.LoadScene(game::ConstHelper::kPregameScene);
        game::AutoPlayPolicy policy;
        policy.watchAds = def.strategy != SimStrategy::NoAds;
        policy.race = def.race && def.strategy != SimStrategy::Idle;
        policy.dash = def.strategy != SimStrategy::Idle;
        policy.saveForArena = true;
        game::AutoPlayer player(policy);
        milestones.SetClockOffset(clockStartSec);

        platform::RunnerDef run;
        run.maxGameSeconds = seconds;
        run.afterInput = [&] { player.Step(platform::Time::time()); };
        run.endOfFrame = [&] {
            store.FlushIfDirty();
            const double now = platform::Time::time();
            g_clockMicros = kFirstMorningMicros + static_cast<int64_t>((clockStartSec + now) * 1e6);
            milestones.Sample(now);
            if (def.stopAtArenas > 0 && milestones.last().arenas >= def.stopAtArenas)
                platform::Application::Quit();
            if (clockStartSec + now >= nextProgress) {
                report.Progress(clockStartSec + now);
                nextProgress += 60;
            }
        };
        platform::RunFrames(world, backend, run);
        const game::AutoPlayer::Stats& s = player.stats();
        stats.taps += s.taps;
        stats.dashes += s.dashes;
        stats.statBuys += s.statBuys;
        stats.levelUps += s.levelUps;
        stats.races += s.races;
        stats.adsTaken += s.adsTaken;
        stats.shopBuys += s.shopBuys;
        world.Shutdown();
    }
    store.Flush();
    platform::SettingsStore::SetCurrent(nullptr);
}

}  // namespace

const char* StrategyName(SimStrategy s) {
    switch (s) {
        case SimStrategy::Ads:
            return "ads";
        case SimStrategy::NoAds:
            return "no-ads";
        case SimStrategy::Idle:
            return "idle";
    }
    return "?";
}

bool ParseStrategy(const std::string& text, SimStrategy& out) {
    for (SimStrategy s : {SimStrategy::Ads, SimStrategy::NoAds, SimStrategy::Idle})
        if (text == StrategyName(s)) {
            out = s;
            return true;
        }
    return false;
}

int RunSimPlayer(const SimPlayerDef& def, int fd) {
    namespace fs = std::filesystem;
    Report report(fd);
    if (!report.ok()) return 1;
    // A fresh game's folder is thrown away at the end: in memory when the machine has a memory
    // file system, so the store's synced saves (after every purchase) cost no disk waits.
    std::error_code probe;
    const bool shm = fs::is_directory("/dev/shm", probe) && ::access("/dev/shm", W_OK) == 0;
    std::string pattern = std::string(shm ? "/dev/shm" : "/tmp") + "/dashline-sim-XXXXXX";
    const bool fresh = def.dataDir.empty();
    if (fresh && ::mkdtemp(pattern.data()) == nullptr) return 1;
    const fs::path dataDir = fresh ? fs::path(pattern) : fs::path(def.dataDir);
    std::error_code made;
    fs::create_directories(dataDir, made);

    // Local time is the game clock's UTC: the run does not depend on the machine's time zone.
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    platform::Resources::SetRoot(def.resources);
    platform::Application::SetHeadless(true);
    platform::Application::SetDataDir(dataDir);
    platform::Application::SetForceOnline(
        true);  // advert offers must not depend on this machine's network
    platform::Application::SetSystemLanguage("en_US");
    platform::Random::Seed(def.seed);
    platform::DateTime::SetClock(&SimClock);

    Milestones milestones;
    milestones.onEvent = [&](const MilestoneEvent& e) { report.Event(e); };
    milestones.onRow = [&](const TimelineRow& r) { report.Row(r); };
    game::AutoPlayer::Stats stats;
    double nextProgress = 60;
    double end = 0;
    if (def.strategy == SimStrategy::Idle) {
        const double span = def.idleDays * 86400;
        for (int day = 0; day * 86400.0 < span; ++day)
            for (double hour : kVisitHours) {
                const double start = day * 86400.0 + (hour - kVisitHours[0]) * 3600;
                if (start >= span) break;
                const double length =
                    def.visitSec * (day == 0 && hour == kVisitHours[0] ? kFirstVisitShare : 1);
                nextProgress = start + 60;
                const int64_t before = milestones.purchases();
                Launch(def, dataDir, start, length, milestones, report, nextProgress, stats);
                end = start + length;
                // One event a visit: what it bought.
                report.Event(
                    {start, "visit", static_cast<double>(milestones.purchases() - before), ""});
            }
    } else {
        Launch(def, dataDir, 0, def.hours * 3600, milestones, report, nextProgress, stats);
        end = milestones.last().time;
    }
    milestones.Finish(end - 0);
    report.Figure("end", end);
    report.Figure("longestWithoutPurchase", milestones.longestWithoutPurchase());
    report.Figure("longestWaitEnd", milestones.longestWaitEnd());
    report.Figure("races", static_cast<double>(milestones.races()));
    report.Figure("racesWon", static_cast<double>(milestones.racesWon()));
    report.Figure("raceGems", milestones.raceGems());
    report.Figure("outsideLobbySec", milestones.secondsOutsideLobby());
    report.Figure("adverts", static_cast<double>(stats.adsTaken));
    report.Figure("taps", static_cast<double>(stats.taps));
    report.Figure("gold", milestones.last().gold);
    report.Figure("gems", milestones.last().gems);
    report.Figure("level", milestones.last().level);
    report.Done();

    platform::DateTime::SetClock(nullptr);
    std::error_code ec;
    if (fresh) fs::remove_all(dataDir, ec);
    return 0;
}

}  // namespace app
