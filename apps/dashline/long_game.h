#pragma once
// The long game's goals, read from the players' reports like the early ones:
//   G1  from level 20 to level 200 no level takes under a minute, nor under half as long as the
//       level before it (active players);
//   G2  a purchase at least every 5 minutes through 72 h and at least 20 an hour through 48 h
//       (active);
//   G3  something new (an arena, a character, a track, a trainer hired) at least every 90
//       minutes through 24 h (active);
//   G4  the same at least every 7 days through day 60 (idle);
//   G5  a median of at least 2 purchases a visit and at most 5 % of visits buying nothing, in
//       every 10 days through day 60 (idle);
//   G6  coming back after 8 hours away pays at least 5 minutes of that moment's income, through
//       48 h of play (active);
//   G7  the gold advert pays at least 15 s and the level-up reward at least 10 s of that
//       moment's income, through 48 h (active).
// "Income" is what the distance payouts of the run paid over the last ten game minutes, per
// second: races, adverts and rests included, rewards left out.
// A run shorter than a goal's span is judged over the time it has, and says so.

#include <string>
#include <vector>

#include "sim_report.h"

namespace app {

// One goal's figure for one player, as goals.csv lists it.
struct PlayerFigure {
    std::string goal;  // "G1 shortest level", ...
    double value = 0;
    bool met = false;
    std::string where;  // when, or at which level, the figure was taken
};

// Every long-game figure of one player (the goals of its strategy).
std::vector<PlayerFigure> LongGameFigures(const PlayerResult& player);

// The verdict lines over one strategy's players (active or idle).
std::vector<GoalResult> LongGameGoals(const std::vector<const PlayerResult*>& players);

// The time each level took, by level: {level, seconds from reaching it to reaching the next}.
std::vector<std::pair<int, double>> LevelTimes(const PlayerResult& player);

}  // namespace app
