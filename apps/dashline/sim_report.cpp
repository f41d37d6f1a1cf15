/*
 * Turns the results of a balance run into a text summary, CSV files and gnuplot charts. A player's
 * logged events, summary figures and per-minute rows are the input, and an event that did not
 * happen is carried through the arithmetic as an infinite time. Summarise groups players by
 * strategy, has EvaluateGoals and the long-game goals judge each group, and prints one line per
 * goal. WriteCsv dumps the raw values, while DrawCharts reduces them to median and percentile
 * columns, writes a gnuplot script that refers to those columns by number, and runs gnuplot on it.
 * The column order in the band writers and the numbers in the script therefore have to change
 * together.
 */
#include "sim_report.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "long_game.h"
#include "platform/text/number_formatter.h"

// The environment handed to posix_spawnp, so that gnuplot runs with the same variables as this
// process. POSIX leaves it to the program to declare this one.
extern char** environ;

// Sections: statistics · a player's figures · the summary · CSV files · charts.

namespace app {
namespace {

// Infinity sorts after every real time and fails any "at most" limit, so a player who did not get
// there counts as the slowest without a special case. ClockText prints it as "never".
constexpr double kReportNever = std::numeric_limits<double>::infinity();

// The pacing the game is tuned to, for a player who plays (with or without adverts).
constexpr double kFirstUpgradeSec = 10;
constexpr double kLevel2Sec = 120;
constexpr double kRacesOpenSec = 300;
// A target with two sides: arriving before 45 minutes (2700 s) misses it just as arriving after 90
// minutes (5400 s) does.
constexpr double kSecondArenaFromSec = 45 * 60, kSecondArenaToSec = 90 * 60;
constexpr double kThirdArenaSec = 4 * 3600;
constexpr double kFourthArenaSec = 12 * 3600;
constexpr double kLongestWithoutPurchaseSec = 5 * 60;

// ---- statistics ---------------------------------------------------------------------------------

double Median(std::vector<double> v) {
    // No samples gives "never", so a goal without players cannot look like a fast one.
    if (v.empty()) return kReportNever;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    if (n % 2 == 1) return v[n / 2];
    // With an even count, the upper middle value decides whether the median is finite: 60, 90,
    // 100, never gives 95, but 60, 90, never, never gives never.
    if (!std::isfinite(v[n / 2])) return v[n / 2];
    return (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Interpolates linearly between the two nearest sorted samples; q must lie in 0..1. For 1, 2, 3, 4
// and q = 0.1 the position is 0.3, so the result is 1 + (2 - 1) * 0.3 = 1.3. Samples should be
// finite, because subtracting two infinities gives NaN. An empty list gives 0, unlike Median.
double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const double pos = q * static_cast<double>(v.size() - 1);
    const size_t lo = static_cast<size_t>(std::floor(pos));
    // Clamped so that q = 1, or a single sample, does not read past the end.
    const size_t hi = std::min(v.size() - 1, lo + 1);
    return v[lo] + (v[hi] - v[lo]) * (pos - static_cast<double>(lo));
}

std::string ReportAmount(double v) {
    return platform::NumberFormatter::Format(v, 0);
}

// Names the group a player belongs to in the tables and CSV files. An idle player gets no suffix
// even with race off, as idle players are not split into racing and comparison groups.
std::string Label(const PlayerResult& p) {
    return std::string(StrategyName(p.strategy)) +
           (p.race || p.strategy == SimStrategy::Idle ? "" : "-norace");
}

// Builds a goal that holds only if the slowest player keeps the limit; the median is there for
// information. One player at "never" makes the worst infinite and fails it, and so does an empty
// list.
GoalResult AtMost(const std::string& what, const std::vector<double>& times, double limit) {
    GoalResult g;
    g.what = what + " <= " + ClockText(limit);
    g.median = Median(times);
    g.worst = times.empty() ? kReportNever : *std::max_element(times.begin(), times.end());
    g.met = !times.empty() && g.worst <= limit;
    return g;
}

// The trailing space is part of the match: rfind(prefix, 0) == 0 is a "starts with" test, and only
// names such as "level 5" should pass.
bool IsProgress(const std::string& name) {
    return name.rfind("level ", 0) == 0 || name.rfind("arena ", 0) == 0;
}

}  // namespace

// ---- a player's figures -------------------------------------------------------------------------

std::string ClockText(double seconds) {
    if (!std::isfinite(seconds)) return "never";
    // The tiny addition keeps a time that rounding left just under a whole second, such as
    // 59.9999999999, from showing one second less. Days appear from 86400 s on: 90061 becomes "1d
    // 01:01:01", while 5400 becomes "1:30:00".
    const auto s = static_cast<long long>(std::floor(seconds + 1e-9));
    char text[48];
    if (s >= 86400)
        std::snprintf(text, sizeof text, "%lldd %02lld:%02lld:%02lld", s / 86400, s / 3600 % 24,
                      s / 60 % 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

// Returns the first event with exactly this name, so the result is the earliest one as long as
// events are stored in time order.
double PlayerResult::TimeOf(const std::string& name) const {
    for (const MilestoneEvent& e : events)
        if (e.name == name) return e.time;
    return kReportNever;
}

// Matches on the event's value rather than its name, and accepts a higher count, so a player whose
// first logged arena event already says 3 also answers ArenaTime(2). The same time order as in
// TimeOf is assumed.
double PlayerResult::ArenaTime(int count) const {
    for (const MilestoneEvent& e : events)
        if (e.name.rfind("arena ", 0) == 0 && e.value >= count) return e.time;
    return kReportNever;
}

// A figure that was not reported reads as 0, and the caller cannot tell it from a reported zero.
double PlayerResult::Figure(const std::string& key) const {
    const auto it = figures.find(key);
    return it == figures.end() ? 0 : it->second;
}

// Judges one strategy's players. The players in `without` are the comparison group: they feed only
// the racing goal at the end, which is left out when that group is empty.
std::vector<GoalResult> EvaluateGoals(const std::vector<const PlayerResult*>& players,
                                      const std::vector<const PlayerResult*>& without) {
    // Collects one number per player, in player order, using the given accessor.
    auto times = [&](auto of) {
        std::vector<double> v;
        for (const PlayerResult* p : players) v.push_back(of(*p));
        return v;
    };
    std::vector<GoalResult> goals;
    goals.push_back(AtMost("first upgrade",
                           times([](const PlayerResult& p) { return p.TimeOf("first upgrade"); }),
                           kFirstUpgradeSec));
    goals.push_back(AtMost(
        "level 2", times([](const PlayerResult& p) { return p.TimeOf("level 2"); }), kLevel2Sec));
    goals.push_back(AtMost("races open",
                           times([](const PlayerResult& p) { return p.TimeOf("races open"); }),
                           kRacesOpenSec));
    {
        const std::vector<double> v = times([](const PlayerResult& p) { return p.ArenaTime(2); });
        GoalResult g;
        g.what = "second arena in " + ClockText(kSecondArenaFromSec) + " .. " +
                 ClockText(kSecondArenaToSec);
        g.median = Median(v);
        // The worst is picked by comparing the distance past each edge. With the earliest at 40:00
        // (300 s too soon) and the latest at 1:32:00 (120 s too late), the earliest is the worst.
        // When everyone is inside, both distances are negative and the player closest to an edge
        // is shown. A player who never got there makes the latest infinite, which fails the goal.
        const double earliest = v.empty() ? kReportNever : *std::min_element(v.begin(), v.end());
        const double latest = v.empty() ? kReportNever : *std::max_element(v.begin(), v.end());
        // The worst player is the one furthest outside the window.
        g.worst = kSecondArenaFromSec - earliest > latest - kSecondArenaToSec ? earliest : latest;
        g.met = !v.empty() && earliest >= kSecondArenaFromSec && latest <= kSecondArenaToSec;
        g.note = "earliest " + ClockText(earliest) + ", latest " + ClockText(latest);
        goals.push_back(g);
    }
    goals.push_back(AtMost("third arena",
                           times([](const PlayerResult& p) { return p.ArenaTime(3); }),
                           kThirdArenaSec));
    goals.push_back(AtMost("fourth arena",
                           times([](const PlayerResult& p) { return p.ArenaTime(4); }),
                           kFourthArenaSec));
    {
        GoalResult g =
            AtMost("longest without a purchase",
                   times([](const PlayerResult& p) { return p.Figure("longestWithoutPurchase"); }),
                   kLongestWithoutPurchaseSec);
        // Finds who had the worst wait. Comparing doubles for equality works here because g.worst
        // is a copy of one of these same figures, with no arithmetic in between. On a tie the
        // first player is named.
        for (const PlayerResult* p : players)
            if (p->Figure("longestWithoutPurchase") == g.worst) {
                g.note = "worst ended at " + ClockText(p->Figure("longestWaitEnd")) + " (player " +
                         std::to_string(p->index) + ")";
                break;
            }
        goals.push_back(g);
    }
    // Racing pays when the same seeds reach the second arena sooner with races than without.
    if (!without.empty()) {
        // Second arena times of the comparison players, keyed by player index. The index is what
        // pairs a racing player with the one who did not race, so both groups must be numbered
        // alike.
        std::map<int, double> alone;
        for (const PlayerResult* p : without) alone[p->index] = p->ArenaTime(2);
        std::vector<double> with, none, delay;
        for (const PlayerResult* p : players) {
            const auto it = alone.find(p->index);
            // Players without a partner are left out, so that both medians cover the same set of
            // indices.
            if (it == alone.end()) continue;
            with.push_back(p->ArenaTime(2));
            none.push_back(it->second);
            // Negative means the racing player got there sooner.
            delay.push_back(p->ArenaTime(2) - it->second);
        }
        GoalResult g;
        g.what = "racing gains more than it costs (second arena, with races vs without)";
        g.median = Median(with);
        // The worst is a delay between partners, while the median above is a time of day on the
        // game clock; GoalLine prints the two differently. For times 3000, 3600, 4200 with races
        // and 3300, 3900, 3600 without, the delays are -300, -300 and +600, so the worst is 600.
        g.worst = delay.empty() ? kReportNever : *std::max_element(delay.begin(), delay.end());
        // Only the medians decide, and strictly: in that example both are 3600, so the goal is not
        // met. One player slowed down by racing does not fail it alone.
        g.met = !with.empty() && Median(with) < Median(none);
        // Totals over all racing players, paired or not. Dividing total by total below gives an
        // average per race, so a player with many races weighs more than one with few.
        double races = 0, outside = 0, gems = 0, won = 0;
        for (const PlayerResult* p : players) {
            races += p->Figure("races");
            outside += p->Figure("outsideLobbySec");
            gems += p->Figure("raceGems");
            won += p->Figure("racesWon");
        }
        // snprintf cuts the text at the buffer size instead of overrunning it; keep that in mind
        // when lengthening the format.
        char note[200];
        std::snprintf(note, sizeof note,
                      "without races %s; a race: %.0f s out of the lobby, %.1f gems, %.0f%% won",
                      ClockText(Median(none)).c_str(), races > 0 ? outside / races : 0.0,
                      races > 0 ? gems / races : 0.0, races > 0 ? 100 * won / races : 0.0);
        g.note = note;
        goals.push_back(g);
    }
    return goals;
}

// ---- the summary --------------------------------------------------------------------------------

std::string GoalLine(const GoalResult& g) {
    // A goal may bring its own formatter for values that are not times; without one, the values
    // are printed as clock times.
    auto show = [&](double v) { return g.show ? g.show(v) : ClockText(v); };
    // The racing goal is recognised by how its text starts, so rewording it in EvaluateGoals means
    // changing this prefix too. Its worst is a signed difference: -300 prints as "0:05:00 sooner",
    // and 0 or more as "later".
    const std::string worst =
        g.what.rfind("racing", 0) == 0
            ? ClockText(std::fabs(g.worst)) + (g.worst < 0 ? " sooner" : " later")
            : show(g.worst);
    // The widths pad but do not cut, so a goal text over 48 characters shifts its columns. A line
    // over the buffer size would lose its end, including the newline.
    char line[768];
    std::snprintf(line, sizeof line, "  %-4s %-48s median %-11s worst %-11s%s%s\n",
                  g.met ? "met" : "NOT", g.what.c_str(), show(g.median).c_str(), worst.c_str(),
                  g.note.empty() ? "" : "  ", g.note.c_str());
    return line;
}

std::string MilestoneTable(const PlayerResult& player) {
    std::string out = "player " + std::to_string(player.index) + " (" + Label(player) + ", seed " +
                      std::to_string(player.seed) + ")\n";
    for (const MilestoneEvent& e : player.events) {
        // Single races and idle visits would swamp the table. The races are summed up in the
        // closing line instead.
        if (e.name.rfind("race ", 0) == 0 && e.name != "races open") continue;
        if (e.name == "visit") continue;
        std::string line = ClockText(e.time) + "  " + e.name;
        if (e.name == "start") line += ": level " + ReportAmount(e.value) + ", arena " + e.detail;
        out += line + "\n";
    }
    // Taken from the reported figures, not from the events above, so a figure that is absent shows
    // as 0.
    out += ClockText(player.Figure("end")) + "  end: level " +
           ReportAmount(player.Figure("level")) + ", gold " + ReportAmount(player.Figure("gold")) +
           ", gems " + ReportAmount(player.Figure("gems")) + ", races " +
           ReportAmount(player.Figure("races")) + " (won " +
           ReportAmount(player.Figure("racesWon")) + ", " +
           platform::NumberFormatter::Format(player.Figure("raceGems")) +
           " gems), longest without a purchase " +
           ClockText(player.Figure("longestWithoutPurchase")) + "\n";
    return out;
}

// `hours` and `idleDays` only fill the headings; the goals are judged on the players' own data. A
// strategy nobody played adds nothing to the text.
std::string Summarise(const std::vector<PlayerResult>& results, double hours, double idleDays) {
    std::string out;
    for (SimStrategy s : {SimStrategy::Ads, SimStrategy::NoAds}) {
        std::vector<const PlayerResult*> players, without;
        for (const PlayerResult& r : results)
            if (r.strategy == s) (r.race ? players : without).push_back(&r);
        // Nobody raced (--no-race): those are the players, and there is nothing to compare.
        if (players.empty()) players.swap(without);
        if (players.empty()) continue;
        char head[160];
        std::snprintf(head, sizeof head, "%s: %zu players, %s of play each\n", StrategyName(s),
                      players.size(), ClockText(hours * 3600).c_str());
        out += head;
        std::vector<GoalResult> goals = EvaluateGoals(players, without);
        // The long-game goals are judged on the same players and follow the pacing goals in the
        // same line format.
        for (GoalResult& g : LongGameGoals(players)) goals.push_back(std::move(g));
        for (const GoalResult& g : goals) out += GoalLine(g);
    }
    std::vector<const PlayerResult*> idle;
    for (const PlayerResult& r : results)
        if (r.strategy == SimStrategy::Idle) idle.push_back(&r);
    if (!idle.empty()) {
        std::vector<double> levels, arenas, waits;
        std::map<std::string, int> where;
        for (const PlayerResult* p : idle) {
            levels.push_back(p->Figure("level"));
            // Ownership starts at one, so a player without any arena event counts as owning one
            // arena rather than none.
            int owned = 1;
            for (const MilestoneEvent& e : p->events)
                if (e.name.rfind("arena ", 0) == 0)
                    owned = std::max(owned, static_cast<int>(e.value));
            arenas.push_back(owned);
            // The longest stretch between two steps of progress (a level or an arena), and
            // between which two.
            double prev = 0, longest = 0;
            // The first wait runs from time 0. With steps at 100, 400 and 1000 s and the end at
            // 1500, the gaps are 100, 300, 600 and 500, and the pair kept is the one around the
            // 600 s gap. The strict comparison keeps the earlier of two equal gaps.
            std::string prevName = "start", pair;
            for (const MilestoneEvent& e : p->events) {
                if (!IsProgress(e.name)) continue;
                if (e.time - prev > longest) {
                    longest = e.time - prev;
                    pair = prevName + " -> " + e.name;
                }
                prev = e.time;
                prevName = e.name;
            }
            // The stretch still open when the run ended counts as well; otherwise a player who got
            // stuck early would seem to have waited only briefly.
            if (p->Figure("end") - prev > longest) {
                longest = p->Figure("end") - prev;
                pair = prevName + " -> (still waiting at the end)";
            }
            waits.push_back(longest);
            // Counts players by the text of the pair, so waits group together only if both event
            // names agree.
            ++where[pair];
        }
        // There is at least one idle player here, so the map is not empty and the iterator can be
        // dereferenced. On a tie the pair that sorts first wins.
        const auto common =
            std::max_element(where.begin(), where.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
        char text[640];
        std::snprintf(text, sizeof text,
                      "idle: %zu players, %.0f days of game time, four short visits a day\n"
                      "  reaches level %s (lowest %s), arenas %s (fewest %s)\n"
                      "  waits longest between two steps of progress: median %s, worst %s; most "
                      "often %s (%d players)\n",
                      idle.size(), idleDays, ReportAmount(Median(levels)).c_str(),
                      ReportAmount(*std::min_element(levels.begin(), levels.end())).c_str(),
                      ReportAmount(Median(arenas)).c_str(),
                      ReportAmount(*std::min_element(arenas.begin(), arenas.end())).c_str(),
                      ClockText(Median(waits)).c_str(),
                      ClockText(*std::max_element(waits.begin(), waits.end())).c_str(),
                      common->first.c_str(), common->second);
        out += text;
        for (const GoalResult& g : LongGameGoals(idle)) out += GoalLine(g);
    }
    return out;
}

// ---- CSV files ----------------------------------------------------------------------------------

bool WriteCsv(const std::string& dir, const std::vector<PlayerResult>& results,
              std::string& error) {
    namespace fs = std::filesystem;
    // The folder must exist already, as opening a file does not create it. Files from an earlier
    // run are overwritten.
    std::ofstream ms(fs::path(dir) / "milestones.csv", std::ios::binary | std::ios::trunc);
    std::ofstream tl(fs::path(dir) / "timeline.csv", std::ios::binary | std::ios::trunc);
    if (!ms || !tl) {
        error = "cannot write the csv files in " + dir;
        return false;
    }
    // The classic locale fixes the decimal point and leaves out digit grouping. A decimal comma or
    // a thousands separator would split a number into two CSV fields.
    ms.imbue(std::locale::classic());
    tl.imbue(std::locale::classic());
    // The default of 6 significant digits would write 1234567 as 1.23457e+06 and lose whole
    // seconds in long runs.
    ms.precision(10);
    tl.precision(10);
    ms << "strategy,player,seed,milestone,game_seconds,value,detail\n";
    tl << "strategy,player,game_minute,gold,gems,level,arenas,trainer_levels,stat_levels,races,"
          "characters,"
          "gold_per_second,distance_gold_per_second,away_gold_per_second,purchases,longest_wait_"
          "seconds\n";
    // Both files hold every player, the comparison ones too; the label tells them apart.
    for (const PlayerResult& p : results) {
        const std::string label = Label(p);
        for (const MilestoneEvent& e : p.events)
            ms << label << ',' << p.index << ',' << p.seed << ',' << e.name << ',' << e.time << ','
               << e.value << ',' << e.detail << '\n';
        for (const TimelineRow& r : p.rows)
            tl << label << ',' << p.index << ',' << r.time / 60 << ',' << r.gold << ',' << r.gems
               << ',' << r.level << ',' << r.arenas << ',' << r.trainerLevels << ',' << r.statLevels
               << ',' << r.races << ',' << r.characters << ',' << r.earnedPerSec << ','
               << r.distancePerSec << ',' << r.awayPerSec << ',' << r.purchases << ','
               << r.longestWaitSec << '\n';
    }
    // Each player's figure for each long-game goal, and where it was taken.
    std::ofstream gs(fs::path(dir) / "goals.csv", std::ios::binary | std::ios::trunc);
    gs.imbue(std::locale::classic());
    gs.precision(10);
    gs << "strategy,player,seed,goal,value,met,where\n";
    for (const PlayerResult& p : results) {
        if (!p.race && p.strategy != SimStrategy::Idle)
            continue;  // the comparison players stop early
        // The last field is quoted so that a comma in its text does not start a new column.
        for (const PlayerFigure& f : LongGameFigures(p))
            gs << Label(p) << ',' << p.index << ',' << p.seed << ',' << f.goal << ',' << f.value
               << ',' << (f.met ? "yes" : "no") << ",\"" << f.where << "\"\n";
    }
    // Writes are buffered, so a full disk may show only when flushing. A failure to open goals.csv
    // also surfaces here, because the stream keeps its failed state.
    if (!ms.flush() || !tl.flush() || !gs.flush()) {
        error = "cannot write the csv files in " + dir;
        return false;
    }
    return true;
}

namespace {

// ---- charts -------------------------------------------------------------------------------------

// Median and the 10th and 90th percentiles across players of each timeline value, per minute.
// Columns: time (hours, or days for the idle player), then for gold, gems, level, arenas,
// trainer levels and gold earned per second: median, p10, p90.
bool WriteBands(const std::filesystem::path& file, const std::vector<const PlayerResult*>& players,
                bool days) {
    // Rounding to the nearest minute lines up rows that players logged slightly apart: 179.9 s and
    // 180.2 s both fall in minute 3. The map's order also puts the output in time order, which the
    // line plots need.
    std::map<long long, std::vector<const TimelineRow*>> byMinute;
    for (const PlayerResult* p : players)
        for (const TimelineRow& r : p->rows) byMinute[std::llround(r.time / 60)].push_back(&r);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.imbue(std::locale::classic());
    out.precision(8);
    for (const auto& [minute, rows] : byMinute) {
        // A minute that only some players reached (an idle visit) is left out of the bands.
        if (!days && rows.size() < players.size()) continue;
        // Days for the idle player (1440 minutes each), hours for the others.
        out << (days ? static_cast<double>(minute) / 1440 : static_cast<double>(minute) / 60);
        // Writes three columns per value, median first. `positive` lifts values to at least 1,
        // since the gold and income charts have a logarithmic axis, where 0 has no place.
        auto put = [&](auto field, bool positive) {
            std::vector<double> v;
            for (const TimelineRow* r : rows)
                v.push_back(positive ? std::max(1.0, field(*r)) : field(*r));
            out << ' ' << Quantile(v, 0.5) << ' ' << Quantile(v, 0.1) << ' ' << Quantile(v, 0.9);
        };
        // The order of these calls fixes the column numbers: time is 1, gold 2-4, gems 5-7, level
        // 8-10, arenas 11-13, trainer levels 14-16, income 17-19. A value put in the middle shifts
        // those after it, and kCharts and the idle plots must follow.
        put([](const TimelineRow& r) { return r.gold; }, true);
        put([](const TimelineRow& r) { return r.gems; }, false);
        put([](const TimelineRow& r) { return r.level; }, false);
        // The cast is needed even though `positive` is false: put compiles std::max(1.0, ...) for
        // each field, and that does not accept an int.
        put([](const TimelineRow& r) { return static_cast<double>(r.arenas); }, false);
        put([](const TimelineRow& r) { return r.trainerLevels; }, false);
        put([](const TimelineRow& r) { return r.earnedPerSec; }, true);
        out << '\n';
    }
    return static_cast<bool>(out.flush());
}

// The time each level took (minutes): level, median, p10, p90 over the players who finished it.
bool WriteLevelBands(const std::filesystem::path& file,
                     const std::vector<const PlayerResult*>& players, size_t& rows) {
    // Levels are reached by differing numbers of players, so the bands of the highest levels may
    // rest on just a few of them.
    std::map<int, std::vector<double>> byLevel;
    for (const PlayerResult* p : players)
        for (const auto& [level, sec] : LevelTimes(*p)) byLevel[level].push_back(sec / 60);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.imbue(std::locale::classic());
    out.precision(8);
    // Tells the caller whether there is anything to plot, as gnuplot fails on a file without data.
    rows = byLevel.size();
    for (const auto& [level, minutes] : byLevel)
        out << level << ' ' << Quantile(minutes, 0.5) << ' ' << Quantile(minutes, 0.1) << ' '
            << Quantile(minutes, 0.9) << '\n';
    return static_cast<bool>(out.flush());
}

// Purchases in each whole game hour and the longest stretch without one that the hour saw
// (minutes): hour, purchases median, p10, p90, longest stretch median, worst player's.
bool WriteHourBands(const std::filesystem::path& file,
                    const std::vector<const PlayerResult*>& players, size_t& rows) {
    std::map<long long, std::vector<double>> bought, waits;
    for (const PlayerResult* p : players) {
        std::map<long long, int64_t> atMinute;
        std::map<long long, double> wait;
        for (const TimelineRow& r : p->rows) {
            const long long minute = std::llround(r.time / 60);
            // Purchases are a running total, so the count for an hour is the difference between
            // its two boundary minutes: 40 at minute 60 and 55 at minute 120 make 15 in hour 1.
            // emplace keeps the first row if a minute occurs twice.
            atMinute.emplace(minute, r.purchases);
            // A new hour starts at 0 and keeps the largest value among its minutes, converted from
            // seconds to minutes.
            double& w = wait[minute / 60];
            w = std::max(w, r.longestWaitSec / 60);
        }
        for (const auto& [hour, w] : wait) {
            const auto from = atMinute.find(hour * 60), to = atMinute.find((hour + 1) * 60);
            // Without a row at both boundaries the hour is not whole, and a partial count would
            // look like a slow hour. This usually drops the last hour of a run that ends partway
            // through it.
            if (from == atMinute.end() || to == atMinute.end()) continue;
            bought[hour].push_back(static_cast<double>(to->second - from->second));
            waits[hour].push_back(w);
        }
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.imbue(std::locale::classic());
    out.precision(8);
    rows = bought.size();
    for (const auto& [hour, n] : bought) {
        // Filled together with `bought`, so each hour listed there has at least one wait and
        // max_element has something to point at.
        const std::vector<double>& w = waits[hour];
        // Places the point in the middle of its hour: hour 1 is drawn at 1.5.
        out << hour + 0.5 << ' ' << Quantile(n, 0.5) << ' ' << Quantile(n, 0.1) << ' '
            << Quantile(n, 0.9) << ' ' << Quantile(w, 0.5) << ' '
            << *std::max_element(w.begin(), w.end()) << '\n';
    }
    return static_cast<bool>(out.flush());
}

// Quotes a path for the gnuplot script. Inside single quotes gnuplot takes backslashes literally
// and writes a quote as two, so it's becomes 'it''s'.
std::string Quoted(const std::filesystem::path& p) {
    std::string s = "'";
    for (char c : p.string()) s += c == '\'' ? std::string("''") : std::string(1, c);
    return s + "'";
}

}  // namespace

// Writes the data files, then one script for all charts, then runs gnuplot and waits for it. On
// failure it returns false with `error` set, and the data files already written stay in
// chart-data.
bool DrawCharts(const std::string& dir, const std::vector<PlayerResult>& results,
                std::string& error) {
    namespace fs = std::filesystem;
    // Absolute paths go into the script, so it can also be run by hand from another folder.
    const fs::path root = fs::absolute(dir);
    const fs::path data = root / "chart-data";
    std::error_code ec;
    // The error code is not examined here: if the folder cannot be made, opening the first data
    // file fails and reports it.
    fs::create_directories(data, ec);
    std::vector<std::pair<std::string, fs::path>> active, levelFiles, hourFiles;
    fs::path idleFile;
    for (SimStrategy s : {SimStrategy::Ads, SimStrategy::NoAds, SimStrategy::Idle}) {
        std::vector<const PlayerResult*> players;
        for (const PlayerResult& r : results)
            if (r.strategy == s && (r.race || s == SimStrategy::Idle)) players.push_back(&r);
        // A run where nobody races charts those players (they played the whole run).
        if (players.empty())
            for (const PlayerResult& r : results)
                if (r.strategy == s) players.push_back(&r);
        if (players.empty()) continue;
        const fs::path file = data / (std::string(StrategyName(s)) + ".dat");
        if (!WriteBands(file, players, s == SimStrategy::Idle)) {
            error = "cannot write " + file.string();
            return false;
        }
        // The idle player has only the bands file and charts of its own, so it stays out of the
        // lists that the shared charts loop over.
        if (s == SimStrategy::Idle) {
            idleFile = file;
            continue;
        }
        active.emplace_back(StrategyName(s), file);
        const fs::path levels = data / (std::string(StrategyName(s)) + "-levels.dat");
        const fs::path hours = data / (std::string(StrategyName(s)) + "-hours.dat");
        size_t levelRows = 0, hourRows = 0;
        if (!WriteLevelBands(levels, players, levelRows) ||
            !WriteHourBands(hours, players, hourRows)) {
            error = "cannot write " + levels.string();
            return false;
        }
        // A short run may have no level finished yet, or no whole hour: no chart of it then.
        if (levelRows > 0) levelFiles.emplace_back(StrategyName(s), levels);
        if (hourRows > 0) hourFiles.emplace_back(StrategyName(s), hours);
    }

    // One colour per active strategy, picked by position, so a strategy's band and median line
    // match within a chart.
    static constexpr const char* kColours[] = {"#1f77b4", "#d62728"};
    struct Chart {
        const char* file;
        const char* title;
        int column;  // first column of the value's median, p10, p90
        bool log;
    };
    // The column numbers are those of the medians written by WriteBands; the 10th and 90th
    // percentiles follow in the next two columns.
    static constexpr Chart kCharts[] = {
        {"gold", "Gold in hand", 2, true},         {"gems", "Gems in hand", 5, false},
        {"level", "Player level", 8, false},       {"arenas", "Arenas owned", 11, false},
        {"trainers", "Trainer levels", 14, false}, {"income", "Gold earned per second", 17, true},
    };
    std::ostringstream gp;
    // Settings in a gnuplot script last until they are changed, so each chart below sets what it
    // needs and undoes what the next one must not inherit.
    gp << "set terminal pngcairo size 1000,600 font 'sans,10'\nset grid\nset key left top\n";
    // A little room above and below the data, so a line at its highest or lowest (the last
    // arena, a level that ends on a tic) is not drawn on the frame.
    // The range is the data's own (not stretched to the next tic), so the room stays small.
    gp << "set offsets 0, 0, graph 0.06, graph 0.06\nset autoscale yfix\n";
    gp << "set style fill transparent solid 0.2 noborder\n";
    for (const Chart& c : kCharts) {
        if (active.empty()) break;
        gp << "set output " << Quoted(root / (std::string(c.file) + ".png")) << "\n";
        gp << "set title '" << c.title
           << ": median and 10-90 % of players'\nset xlabel 'game hours'\n";
        // Both branches set the scale and the format explicitly, because linear and logarithmic
        // charts alternate in the table.
        gp << (c.log ? "set logscale y\nset format y '10^{%L}'\n"
                     : "unset logscale y\nset format y '%g'\n");
        gp << "plot ";
        // Each strategy adds two plot elements: the area between the percentiles, then the median
        // line over it. For income, at column 17, that is "using 1:18:19" and "using 1:17". Only
        // the line has a title, so the key lists each strategy once.
        for (size_t i = 0; i < active.size(); ++i) {
            const char* colour = kColours[i % 2];
            gp << (i ? ", " : "") << Quoted(active[i].second) << " using 1:" << c.column + 1 << ":"
               << c.column + 2 << " with filledcurves lc rgb '" << colour << "' notitle, "
               << Quoted(active[i].second) << " using 1:" << c.column << " with lines lw 2 lc rgb '"
               << colour << "' title '" << active[i].first << "'";
        }
        gp << "\n";
    }
    if (!levelFiles.empty()) {
        gp << "set output " << Quoted(root / "levels.png") << "\n";
        gp << "set title 'Time each level takes: median and 10-90 % of players'\nset xlabel "
              "'player level'\n";
        // The columns are those of WriteLevelBands: level, median, p10, p90.
        gp << "set ylabel 'game minutes'\nset logscale y\nset format y '%g'\nplot ";
        for (size_t i = 0; i < levelFiles.size(); ++i) {
            const char* colour = kColours[i % 2];
            gp << (i ? ", " : "") << Quoted(levelFiles[i].second)
               << " using 1:3:4 with filledcurves lc rgb '" << colour << "' notitle, "
               << Quoted(levelFiles[i].second)
               << " using 1:2 with linespoints pt 7 ps 0.4 lw 2 lc rgb '" << colour << "' title '"
               << levelFiles[i].first << "'";
        }
        gp << "\nunset ylabel\n";
    }
    if (!hourFiles.empty()) {
        gp << "set output " << Quoted(root / "purchases.png") << "\n";
        gp << "set title 'Purchases in each game hour (median and 10-90 %) and the longest stretch "
              "without one'\n";
        gp << "set xlabel 'game hours'\nset ylabel 'purchases in the hour'\nset logscale y\nset "
              "format y '%g'\n";
        // The waits get the right-hand axis. Without "nomirror" the purchase tics would be
        // repeated there and mix with the minutes.
        gp << "set y2label 'longest stretch without a purchase (minutes)'\nset y2tics\nset ytics "
              "nomirror\n";
        gp << "set y2range [0:*]\nplot ";
        for (size_t i = 0; i < hourFiles.size(); ++i) {
            const char* colour = kColours[i % 2];
            const std::string f = Quoted(hourFiles[i].second);
            gp << (i ? ", " : "") << f << " using 1:3:4 with filledcurves lc rgb '" << colour
               << "' notitle, " << f << " using 1:2 with lines lw 2 lc rgb '" << colour
               << "' title '" << hourFiles[i].first << " purchases', " << f
               << " using 1:5 axes x1y2 with lines dt 2 lw 1.5 lc rgb '" << colour << "' title '"
               << hourFiles[i].first << " longest stretch, median', " << f
               << " using 1:6 axes x1y2 with points pt 6 ps 0.6 lc rgb '" << colour << "' title '"
               << hourFiles[i].first << " longest stretch, worst player'";
        }
        // Takes the second axis and the labels away again; otherwise they would carry over into
        // the idle charts.
        gp << "\nunset y2tics\nunset y2label\nunset ylabel\nset ytics mirror\nunset y2range\n";
    }
    if (!idleFile.empty()) {
        gp << "set output " << Quoted(root / "idle.png") << "\n";
        gp << "set title 'Idle player (visits only): level and arenas, median and 10-90 %'\nset "
              "xlabel 'game days'\n";
        // The offsets do not reach the second axis: the arenas get their half step above and below.
        int arenasMax = 1;
        // Uses the highest count any idle player had, not the median, so the axis has room for the
        // whole range.
        for (const PlayerResult& r : results)
            if (r.strategy == SimStrategy::Idle)
                for (const TimelineRow& row : r.rows) arenasMax = std::max(arenasMax, row.arenas);
        gp << "unset logscale y\nset format y '%g'\nset ytics nomirror\nset y2tics 1\nset y2label "
              "'arenas'\n";
        // The ".5" is appended as text: a maximum of 4 gives the range [0.5:4.5].
        gp << "set y2range [0.5:" << arenasMax << ".5]\n";
        // Level is read from columns 8-10 and the median arena count from column 11. The arenas
        // are drawn as steps, on the right-hand axis.
        gp << "plot " << Quoted(idleFile)
           << " using 1:9:10 with filledcurves lc rgb '#2ca02c' notitle, " << Quoted(idleFile)
           << " using 1:8 with linespoints pt 7 ps 0.4 lc rgb '#2ca02c' title 'level', "
           << Quoted(idleFile)
           << " using 1:11 axes x1y2 with steps lw 2 lc rgb '#9467bd' title 'arenas'\n";
        // The gold chart that follows has a single axis, so the second one is removed first.
        gp << "unset y2tics\nunset y2label\nset ytics mirror\n";
        gp << "set output " << Quoted(root / "idle-gold.png") << "\n";
        gp << "set title 'Idle player: gold in hand, median and 10-90 %'\nset logscale y\nset "
              "format y '10^{%L}'\n";
        gp << "plot " << Quoted(idleFile)
           << " using 1:3:4 with filledcurves lc rgb '#2ca02c' notitle, " << Quoted(idleFile)
           << " using 1:2 with linespoints pt 7 ps 0.4 lc rgb '#2ca02c' title 'gold'\n";
    }
    const fs::path script = data / "charts.gp";
    // The temporary stream is destroyed at the end of this condition, which closes the file and
    // puts the script on disk before gnuplot is started.
    if (!(std::ofstream(script, std::ios::binary | std::ios::trunc) << gp.str())) {
        error = "cannot write " + script.string();
        return false;
    }
    pid_t pid = -1;
    // argv needs writable char pointers, so the path is kept in a named string that outlives the
    // call.
    std::string scriptText = script.string();
    char* argv[] = {const_cast<char*>("gnuplot"), scriptText.data(), nullptr};
    // Searches PATH for the program. The result is an error number, not -1 with errno, so anything
    // other than 0 means there is no child to wait for.
    if (::posix_spawnp(&pid, "gnuplot", nullptr, nullptr, argv, environ) != 0) {
        error = "charts: gnuplot not found (scripts/deps installs gnuplot-nox); the data is in " +
                data.string();
        return false;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The exit status is meaningful only after a normal exit, so that is tested first; a gnuplot
    // ended by a signal counts as failed too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "charts: gnuplot failed on " + script.string();
        return false;
    }
    return true;
}

}  // namespace app
