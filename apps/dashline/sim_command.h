#pragma once
// `dashline sim`: the balance tool. It plays many seeded games at once, each in a child process
// of this same binary (sim_player.h says why), gathers what they report, writes
// milestones.csv, timeline.csv and charts (gnuplot) into --out, and prints whether the pacing
// goals are met, with the median and the worst player of each.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim_player.h"

namespace CLI {
class App;
}

namespace app {

struct SimOptions {
    int players = 1;
    double hours = 2;
    double idleDays = 7;
    double visitMinutes = 3;
    std::vector<std::string> strategies;  // empty: ads, no-ads and idle
    std::string out;                      // folder for the files and charts; empty: none
    int threads = 0;                      // 0: every core
    std::optional<uint64_t> seed;         // first player's seed (the others follow it)
    std::string resources;
    bool noAds = false;   // the old flag: the same as --strategy no-ads
    bool noRace = false;  // nobody races (and racing is not compared)
    bool compare = true;  // also run each active player without races, to see what racing is worth
    bool progress = true;
    int asPlayer = -1;  // internal: this process is one player of a run
    std::string asStrategy;
    bool asNoRace = false;
    int asStopAtArenas = 0;
};

class SimCommand {
  public:
    explicit SimCommand(CLI::App& cli);
    bool chosen() const;
    int Run(const std::string& resources, std::optional<uint64_t> seed, const std::string& dataDir);

  private:
    CLI::App* cmd_;
    SimOptions options_;
};

}  // namespace app
