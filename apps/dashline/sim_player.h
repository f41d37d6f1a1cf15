#pragma once
// One player of a balance run: a whole game, headless, on a fresh data folder, played by the
// autoplay with one strategy. It runs in a process of its own (the game keeps process-wide state:
// the world, the clocks, the input, the random source, the singletons), so a balance run starts
// one child process per player, and the child reports on a pipe in lines of text:
//
//   p <game seconds>                                  progress, every game minute
//   e <seconds> <value> <name>\t<detail>              a milestone (milestones.h)
//   t <seconds> <gold> <gems> <level> <arenas> <trainer levels> <stat levels> <races> <characters>
//     <gold earned per second over the minute> <of it, distance gold> <gold a second away pays>
//     <purchases so far> <longest stretch without a purchase seen in the minute>
//   e <start> <purchases> visit\t                    an idle player's visit and what it bought
//   s <key> <value>                                   a figure of the end summary
//   x                                                 the player is done
//
// Times are game seconds from the first launch, on the game's own clock: an idle player's time
// away is the clock moved forward between two launches, never the machine's.

#include <cstdint>
#include <string>

namespace app {

enum class SimStrategy {
    Ads,    // plays all the time and takes every advert offer
    NoAds,  // plays all the time, never watches an advert
    Idle,   // a few short visits a day: collects the away earnings, spends, leaves
};

const char* StrategyName(SimStrategy s);
bool ParseStrategy(const std::string& text, SimStrategy& out);

struct SimPlayerDef {
    SimStrategy strategy = SimStrategy::Ads;
    uint64_t seed = 1;
    double hours = 12;      // game hours of play (active strategies)
    double idleDays = 7;    // days on the game clock (idle)
    double visitSec = 180;  // an idle visit (a new game's first one is 10/3 as long)
    bool race = true;       // false: the comparison player who never races
    int stopAtArenas = 0;   // > 0: stop once this many arenas are owned
    std::string resources;  // folder holding Json/
    std::string dataDir;    // kept after the run; empty: a fresh temporary folder
};

// Runs the player and writes its report to `fd`; returns the exit status.
int RunSimPlayer(const SimPlayerDef& def, int fd);

}  // namespace app
