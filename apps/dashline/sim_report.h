#pragma once
// What a balance run makes of its players' reports: the pacing goals with the median and the
// worst player of each, the files (milestones.csv, timeline.csv) and the charts.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "milestones.h"
#include "sim_player.h"

namespace app {

struct PlayerResult {
    SimStrategy strategy = SimStrategy::Ads;
    bool race = true;  // false: the comparison player who never races
    int index = 0;     // player number within its strategy
    uint64_t seed = 0;
    std::vector<MilestoneEvent> events;
    std::vector<TimelineRow> rows;
    std::map<std::string, double> figures;  // the "s" lines
    bool done = false;                      // the player reported its end
    int status = -1;                        // exit status of its process

    // Game time of the first event of that name, or +infinity when it never happened.
    double TimeOf(const std::string& name) const;
    // Game time at which the player owned `count` arenas, or +infinity.
    double ArenaTime(int count) const;
    double Figure(const std::string& key) const;
};

// One pacing goal and how the players did.
struct GoalResult {
    std::string what;
    double median = 0, worst = 0;
    bool met = false;
    std::string note;
    std::string (*show)(double) = nullptr;  // how median and worst are written; null: as a time
};

// The goals of one active strategy (its players with races; `without` are the same seeds
// without races, empty when not compared).
std::vector<GoalResult> EvaluateGoals(const std::vector<const PlayerResult*>& players,
                                      const std::vector<const PlayerResult*>& without);

// A goal as the summary writes it: verdict, what, median, worst, note.
std::string GoalLine(const GoalResult& g);
// The summary printed at the end of the run.
std::string Summarise(const std::vector<PlayerResult>& results, double hours, double idleDays);
// One player's milestones as a table (races counted in the end line, not one line each).
std::string MilestoneTable(const PlayerResult& player);

// milestones.csv and timeline.csv in `dir`; false with a reason when a file cannot be written.
bool WriteCsv(const std::string& dir, const std::vector<PlayerResult>& results, std::string& error);
// PNG charts of the timeline in `dir` drawn by gnuplot; false with a reason (gnuplot missing).
bool DrawCharts(const std::string& dir, const std::vector<PlayerResult>& results,
                std::string& error);

// Time as the summary writes it: "0:01:05", "2d 04:10:00".
std::string ClockText(double seconds);

}  // namespace app
