#pragma once
// What a balance run watches in one game: looked at every frame, so each moment is known to the
// frame it happened in. It turns the player's state into
// - milestones: first upgrade, each level, races open, each arena, first trainer and character,
//   and each race with the prize it actually paid and the place; each piece of content met for
//   the first time ("trainer <id>" hired, "character <id>" bought, "track <id>" run on);
// - a timeline row every game minute (gold, gems, level, arenas, trainers, races, stat levels);
// - the longest stretch without a purchase (a stat, a trainer level, an arena or a character),
//   and where it ended;
// - what racing cost: the time spent outside the lobby run.
// It only reads; a run with it is the same run as without it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/object.h"

namespace game {
class GameScene;
class GameUiCtrl;
}  // namespace game

namespace app {

struct MilestoneEvent {
    double time = 0;     // game seconds since the start of the run
    std::string name;    // "first upgrade", "level 2", "races open", "arena harbor", "race 3", ...
    double value = 0;    // the level, the arena count, a race's prize in gems
    std::string detail;  // a race: its place ("1st"); an arena: its position
};

struct TimelineRow {
    double time = 0;  // game seconds
    double gold = 0, gems = 0, level = 0;
    int arenas = 0;
    std::string arena;  // the current (last acquired) arena
    double trainerLevels = 0, statLevels = 0;
    int64_t races = 0;
    int characters = 0;
    double earnedPerSec = 0;    // gold that came in over the last game minute, per second
    double distancePerSec = 0;  // of it, what the distance payouts of the run paid
    double awayPerSec = 0;      // what a second away pays now (before the cap)
    int64_t purchases = 0;      // purchases so far (stats, trainer levels, arenas, characters)
    double longestWaitSec = 0;  // the longest stretch without a purchase that this minute saw
};

class Milestones {
  public:
    // Called with every milestone and every timeline row as they happen (a balance run streams
    // them to the parent process); may be empty.
    std::function<void(const MilestoneEvent&)> onEvent;
    std::function<void(const TimelineRow&)> onRow;

    // Looks at the state at `gameTime`; call it once per frame. `clockOffsetSec` is added to the
    // times reported (a later launch of the same game continues the earlier one's clock).
    void Sample(double gameTime);
    void SetClockOffset(double sec) { clockOffset_ = sec; }

    const std::vector<MilestoneEvent>& events() const { return events_; }
    // One line an event, then the end state.
    std::string Table(double gameSeconds) const;

    double longestWithoutPurchase() const { return longestWait_; }
    int64_t purchases() const { return purchases_; }
    double longestWaitEnd() const { return longestWaitEnd_; }  // when that stretch ended
    int64_t races() const { return races_; }
    int64_t racesWon() const { return racesWon_; }
    double raceGems() const { return raceGems_; }
    double secondsOutsideLobby() const { return outsideLobby_; }
    // The last state seen.
    const TimelineRow& last() const { return last_; }
    // Ends the run at `timeSec` (clock offset included): the stretch since the last purchase
    // counts as a wait too.
    void Finish(double timeSec);

  private:
    void Add(double time, std::string name, double value = 0, std::string detail = {});
    void Purchase(double time, int64_t count = 1);
    // Content met for the first time: an event the first time each id is seen.
    void Meet(double time, const std::string& kind, const std::string& id);

    double clockOffset_ = 0;
    std::vector<MilestoneEvent> events_;
    bool started_ = false;
    TimelineRow last_;
    double nextRow_ = 0;
    double lastFrame_ = 0;
    double earned_ = 0;  // gold that came in since the last row
    bool racing_ = false;
    bool racesOpen_ = false;
    bool firstStat_ = false, firstTrainer_ = false, firstCharacter_ = false;
    int64_t races_ = 0, racesWon_ = 0;
    double raceGems_ = 0;
    double outsideLobby_ = 0;
    double lastPurchase_ = 0;
    double longestWait_ = 0, longestWaitEnd_ = 0;
    int64_t purchases_ = 0;
    double minuteWait_ = 0;         // longest stretch that ended since the last row
    double distanceSeen_ = 0;       // the game's distance-gold total at the last frame
    double distanceEarned_ = 0;     // distance gold since the last row
    std::vector<std::string> met_;  // "<kind> <id>" of the content already met
    std::string trackArena_;        // the arena and level the track was last looked up for
    double trackLevel_ = -1;
    double boughtStatLevels_ = 0;
    platform::Ref<game::GameScene> paidScene_;  // the race scene whose prize is counted
    platform::Ref<game::GameUiCtrl> ui_;        // the running scene's UI root
};

}  // namespace app
