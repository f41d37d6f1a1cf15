/*
 * Measures simulated players' long runs against the goals G1 to G7. LongGameFigures() works out
 * one player's figures from the run's milestone events and timeline rows: G4 and G5 for an idle
 * player, the others for an active one. LongGameGoals() then gathers those figures over a group of
 * players into a median, a worst case and a verdict per goal. The two are tied together by the
 * figure names as plain text, so a name changed in one must be changed in the other. An infinite
 * figure stands for "nothing measured" and fails its goal.
 */
#include "long_game.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

#include "screens/lobby_ui.h"
#include "state/game_info.h"

namespace app {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
constexpr double kHour = 3600, kDay = 86400;

// The goal texts further down spell out some of these limits by hand, such as ">= 20" for
// kG2PerHour, so the two must be changed together.
constexpr int kG1FromLevel = 20, kG1ToLevel = 200;
constexpr double kG1ShortestSec = 60, kG1LeastRatio = 0.5;
constexpr double kG2PerHour = 20, kG2PerHourSpan = 48 * kHour;
constexpr double kG2GapSec = 5 * 60, kG2GapSpan = 72 * kHour;
constexpr double kG3NewEverySec = 90 * 60, kG3Span = 24 * kHour;
constexpr double kG4NewEverySec = 7 * kDay, kG4Span = 60 * kDay;
constexpr double kG5PerVisit = 2, kG5NoneShare = 0.05, kG5Span = 60 * kDay, kG5Window = 10 * kDay;
// Eight hours away pay what the cap counts.
constexpr double kG6AwaySec = std::min(8 * kHour, game::GameInfo::kMaxAfkSec);
constexpr double kG6IncomeSec = 5 * 60, kG6Span = 48 * kHour;
constexpr double kG7AdvertIncomeSec = 15, kG7LvUpIncomeSec = 10, kG7Span = 48 * kHour;
// Income is the distance gold of the last ten minutes; the first ten are not judged.
constexpr int kIncomeRows = 10;

std::string Count(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}
std::string Share(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", 100 * v);
    return text;
}
std::string Seconds(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", v);
    return text;
}
std::string Ratio(double v) {
    if (!std::isfinite(v)) return "none";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

bool IsActive(const PlayerResult& p) {
    return p.strategy != SimStrategy::Idle;
}
bool IsNew(const std::string& name) {
    // The trailing space is part of the match, and rfind from position 0 accepts it at the start
    // alone; "level " and "visit" events do not count as new.
    for (const char* kind : {"arena ", "character ", "track ", "trainer "})
        if (name.rfind(kind, 0) == 0) return true;
    return false;
}

// The longest stretch without something new in [0, span], and between what.
PlayerFigure LongestWithoutNew(const PlayerResult& p, const char* goal, double span, double limit) {
    // A run shorter than the span is judged up to its end. With something new at 3000 s and 4000 s
    // and an end at 10000 s, the stretches are 3000, 1000 and 6000, so 6000 is the figure. The
    // events must be in time order for this.
    const double end = std::min(span, p.Figure("end"));
    double prev = 0, longest = 0;
    std::string prevName = "start", where;
    auto stretch = [&](double t, const std::string& name) {
        if (t - prev > longest) {
            longest = t - prev;
            where = ClockText(prev) + " " + prevName + " -> " + ClockText(t) + " " + name;
        }
        prev = t;
        prevName = name;
    };
    for (const MilestoneEvent& e : p.events)
        if (IsNew(e.name) && e.time <= end) stretch(e.time, e.name);
    // Without this last stretch, a player who finds nothing new after a quick start would be
    // judged on the start alone.
    stretch(end, "(end)");
    return {goal, longest, longest <= limit, where};
}

// Distance income per second at each timeline row, over the last kIncomeRows rows; 0 before the
// window is full.
std::vector<double> Income(const PlayerResult& p) {
    std::vector<double> income(p.rows.size(), 0);
    double sum = 0;
    for (size_t i = 0; i < p.rows.size(); ++i) {
        sum += p.rows[i].distancePerSec;
        // A running sum: row 10 adds itself and drops row 0, so it covers rows 1 to 10 and is the
        // first to get a value.
        if (i >= static_cast<size_t>(kIncomeRows)) sum -= p.rows[i - kIncomeRows].distancePerSec;
        if (i >= static_cast<size_t>(kIncomeRows)) income[i] = sum / kIncomeRows;
    }
    return income;
}

// The least, over the rows up to `span`, of `payingSec` seconds away earnings in seconds of
// income.
PlayerFigure LeastInIncome(const PlayerResult& p, const std::vector<double>& income,
                           const char* goal, double payingSec, double span, double limit) {
    double least = kNever;
    std::string where;
    for (size_t i = 0; i < p.rows.size(); ++i) {
        // Rows whose window is not yet full have income 0 and are left out here, which also avoids
        // a division by zero.
        if (p.rows[i].time > span || income[i] <= 0) continue;
        // For example, 100 s away at 3 gold a second against an income of 20 a second is worth 15
        // s of income.
        const double v = payingSec * p.rows[i].awayPerSec / income[i];
        if (v < least) {
            least = v;
            where = "at " + ClockText(p.rows[i].time);
        }
    }
    // The finite test is needed because infinity, left when no row qualified, would pass as large
    // enough.
    return {goal, least, std::isfinite(least) && least >= limit, where};
}

std::string Covered(const std::vector<const PlayerResult*>& players, double span) {
    // The shortest run decides, since it limits what the whole group shows. An active group ending
    // at 40 h for a span of 48 h gets the note; an idle one ending half a day before day 60 does
    // not.
    double shortest = kNever;
    for (const PlayerResult* p : players) shortest = std::min(shortest, p->Figure("end"));
    // An idle player's last day ends with its last visit: the hours after it hold none.
    const double slack = !players.empty() && !IsActive(*players.front()) ? kDay : 1;
    if (shortest >= span - slack) return "";
    return "; the runs cover " + ClockText(shortest) + " of " + ClockText(span);
}

}  // namespace

std::vector<std::pair<int, double>> LevelTimes(const PlayerResult& p) {
    std::map<int, double> reached;
    for (const MilestoneEvent& e : p.events)
        if (e.name.rfind("level ", 0) == 0) reached.emplace(static_cast<int>(e.value), e.time);
    std::vector<std::pair<int, double>> out;
    for (const auto& [level, time] : reached) {
        // A level counts once the next one is reached: levels 5, 6 and 8 at 100, 160 and 400 s
        // give the single entry 5 with 60 s. The map keeps the result in rising order, which the
        // ratio in G1 relies on.
        const auto next = reached.find(level + 1);
        if (next != reached.end()) out.emplace_back(level, next->second - time);
    }
    return out;
}

std::vector<PlayerFigure> LongGameFigures(const PlayerResult& p) {
    std::vector<PlayerFigure> out;
    if (!IsActive(p)) {
        out.push_back(
            LongestWithoutNew(p, "G4 longest without something new", kG4Span, kG4NewEverySec));
        // Visits by ten days: the median bought and the share that bought nothing.
        std::map<int, std::vector<double>> windows;
        // The division drops the fraction, so a visit at day 25 falls in window 2, days 20-30. A
        // window without visits gets no entry and is not judged.
        for (const MilestoneEvent& e : p.events)
            if (e.name == "visit" && e.time < kG5Span)
                windows[static_cast<int>(e.time / kG5Window)].push_back(e.value);
        double leastMedian = kNever, mostNone = -1;
        std::string medianWhere, noneWhere;
        for (auto& [w, bought] : windows) {
            std::sort(bought.begin(), bought.end());
            const size_t n = bought.size();
            // With sorted counts 0, 2, 3, 5 the median is 2.5 and the share without a purchase
            // 0.25.
            const double median = n % 2 ? bought[n / 2] : (bought[n / 2 - 1] + bought[n / 2]) / 2;
            const double none =
                static_cast<double>(std::count(bought.begin(), bought.end(), 0.0)) / n;
            const std::string days =
                "days " + std::to_string(w * 10) + "-" + std::to_string(w * 10 + 10);
            if (median < leastMedian) {
                leastMedian = median;
                medianWhere = days;
            }
            if (none > mostNone) {
                mostNone = none;
                noneWhere = days;
            }
        }
        // The start of -1 let a share of 0 name its window as well; with no visits at all it
        // becomes 0 here, and the test for empty windows fails the goal.
        mostNone = std::max(0.0, mostNone);
        out.push_back({"G5 median purchases a visit", leastMedian,
                       std::isfinite(leastMedian) && leastMedian >= kG5PerVisit, medianWhere});
        out.push_back({"G5 visits without a purchase", mostNone,
                       !windows.empty() && mostNone <= kG5NoneShare, noneWhere});
        return out;
    }

    // G1: each level from 20 on, against a minute and against the level before.
    double shortest = kNever, leastRatio = kNever;
    std::string shortWhere, ratioWhere;
    // Negative until a judged level has been seen, so level 20 has no ratio. After that, 100 s
    // followed by 70 s gives 0.7.
    double before = -1;
    int highest = 0;
    for (const auto& [level, sec] : LevelTimes(p)) {
        // An entry for a level means the next one was reached, hence the + 1; it is taken before
        // the filter, so it covers levels outside 20..199 too.
        highest = std::max(highest, level + 1);
        if (level < kG1FromLevel || level >= kG1ToLevel) continue;
        if (sec < shortest) {
            shortest = sec;
            shortWhere = "level " + std::to_string(level);
        }
        if (before > 0 && sec / before < leastRatio) {
            leastRatio = sec / before;
            ratioWhere = "level " + std::to_string(level);
        }
        before = sec;
    }
    const std::string reached = "reached level " + std::to_string(highest);
    out.push_back({"G1 shortest level", shortest,
                   std::isfinite(shortest) && shortest >= kG1ShortestSec,
                   shortWhere.empty() ? reached : shortWhere + ", " + reached});
    out.push_back({"G1 least ratio to the level before", leastRatio,
                   std::isfinite(leastRatio) && leastRatio >= kG1LeastRatio,
                   ratioWhere.empty() ? reached : ratioWhere + ", " + reached});

    // G2: purchases in each whole hour (the timeline's running count at whole hours), and the
    // longest stretch without one.
    std::map<long long, int64_t> byMinute;
    double longestGap = 0;
    std::string gapWhere;
    for (const TimelineRow& r : p.rows) {
        // Rounding to the nearest minute lets a row at 3599.9 s serve as hour 1; the first row of
        // a minute is kept.
        byMinute.emplace(std::llround(r.time / 60), r.purchases);
        if (r.time <= kG2GapSpan && r.longestWaitSec > longestGap) {
            longestGap = r.longestWaitSec;
            gapWhere = "at " + ClockText(r.time);
        }
    }
    double fewest = kNever;
    std::string fewestWhere;
    // Hours 0 to 47 fit the span. A running count of 100 at 1 h and 130 at 2 h makes 30 for hour
    // 1-2. The first hour without both its rows ends the loop, so an unfinished hour is not
    // judged.
    for (long long h = 0; (h + 1) * kHour <= kG2PerHourSpan; ++h) {
        const auto from = byMinute.find(h * 60), to = byMinute.find((h + 1) * 60);
        if (from == byMinute.end() || to == byMinute.end()) break;
        const double n = static_cast<double>(to->second - from->second);
        if (n < fewest) {
            fewest = n;
            fewestWhere = "hour " + std::to_string(h) + "-" + std::to_string(h + 1);
        }
    }
    out.push_back({"G2 fewest purchases in an hour", fewest,
                   std::isfinite(fewest) && fewest >= kG2PerHour, fewestWhere});
    out.push_back({"G2 longest without a purchase", longestGap, longestGap <= kG2GapSec, gapWhere});

    out.push_back(
        LongestWithoutNew(p, "G3 longest without something new", kG3Span, kG3NewEverySec));

    const std::vector<double> income = Income(p);
    out.push_back(
        LeastInIncome(p, income, "G6 8 h away in income", kG6AwaySec, kG6Span, kG6IncomeSec));
    out.push_back(LeastInIncome(p, income, "G7 gold advert in income",
                                game::LobbyUi::kAdsGoldAfkSec, kG7Span, kG7AdvertIncomeSec));
    out.push_back(LeastInIncome(p, income, "G7 level-up gold in income",
                                game::GameInfo::kLvUpAfkSec, kG7Span, kG7LvUpIncomeSec));
    return out;
}

std::vector<GoalResult> LongGameGoals(const std::vector<const PlayerResult*>& players) {
    std::vector<GoalResult> goals;
    if (players.empty()) return goals;
    // The first player decides which goals apply, so the group should be of one kind: figures of
    // the other kind match no goal and are skipped.
    const bool active = IsActive(*players.front());
    struct GoalDef {
        const char* figure;
        std::string what;
        bool higherIsBetter;
        std::string (*show)(double);
        double span;
    };
    std::vector<GoalDef> goalDefs;
    if (active) {
        goalDefs = {
            {"G1 shortest level", "G1 no level 20..200 under " + ClockText(kG1ShortestSec), true,
             nullptr, 0},
            {"G1 least ratio to the level before", "G1 no level 20..200 under half the one before",
             true, Ratio, 0},
            {"G2 fewest purchases in an hour", "G2 purchases in each hour to 48 h >= 20", true,
             Count, kG2PerHourSpan},
            {"G2 longest without a purchase",
             "G2 longest without a purchase to 72 h <= " + ClockText(kG2GapSec), false, nullptr,
             kG2GapSpan},
            {"G3 longest without something new",
             "G3 something new every " + ClockText(kG3NewEverySec) + " or less to 24 h", false,
             nullptr, kG3Span},
            {"G6 8 h away in income", "G6 8 h away pays >= 0:05:00 of income, to 48 h", true,
             nullptr, kG6Span},
            {"G7 gold advert in income", "G7 gold advert pays >= 15 s of income, to 48 h", true,
             Seconds, kG7Span},
            {"G7 level-up gold in income", "G7 level-up gold pays >= 10 s of income, to 48 h", true,
             Seconds, kG7Span},
        };
    } else {
        goalDefs = {
            {"G4 longest without something new", "G4 something new every 7 days or less to day 60",
             false, nullptr, kG4Span},
            {"G5 median purchases a visit", "G5 median purchases a visit, each 10 days, >= 2", true,
             Count, kG5Span},
            {"G5 visits without a purchase", "G5 visits buying nothing, each 10 days, <= 5%", false,
             Share, kG5Span},
        };
    }
    std::vector<std::vector<PlayerFigure>> figures;
    for (const PlayerResult* p : players) figures.push_back(LongGameFigures(*p));
    for (const GoalDef& def : goalDefs) {
        std::vector<double> values;
        bool met = true;
        double worst = def.higherIsBetter ? kNever : -kNever;
        std::string worstNote;
        for (size_t i = 0; i < players.size(); ++i)
            for (const PlayerFigure& f : figures[i]) {
                if (f.goal != def.figure) continue;
                values.push_back(f.value);
                met = met && f.met;
                const bool worse = def.higherIsBetter ? f.value < worst : f.value > worst;
                // An infinite value is not worse than the infinite start, so the empty note is
                // tested too; otherwise a player with nothing measured would not be named.
                if (worse || worstNote.empty()) {
                    if (worse) worst = f.value;
                    worstNote = "worst: player " + std::to_string(players[i]->index) +
                                (f.where.empty() ? "" : ", " + f.where);
                }
            }
        GoalResult g;
        g.what = def.what;
        std::sort(values.begin(), values.end());
        const size_t n = values.size();
        g.median = n == 0  ? kNever
                   : n % 2 ? values[n / 2]
                           : (values[n / 2 - 1] + values[n / 2]) / 2;
        g.worst = worst;
        // With no matching figure met is still true, so the count has to be checked as well.
        g.met = met && n > 0;
        g.show = def.show;
        g.note = worstNote + (def.span > 0 ? Covered(players, def.span) : "");
        goals.push_back(g);
    }
    return goals;
}

}  // namespace app
