#pragma once
// What a balance run watches: the player's progress sampled once a game second, turned into
// the moments that matter (first purchase, each level, each arena, each race and what it paid)
// and a summary of the earnings.

#include <cstdint>
#include <string>
#include <vector>

namespace app {

class Milestones {
public:
    struct Event {
        double time = 0;  // game seconds since the start
        std::string what;
    };

    // Looks at the state; call it every frame (it samples at most once a game second).
    void Sample(double gameTime);

    const std::vector<Event>& events() const { return events_; }
    // The table printed at the end of a run: one line an event, then the totals.
    std::string Table(double gameSeconds) const;
    // The same as a JSON array of {"time", "what"}.
    std::string Json() const;

    // Longest stretch between two purchases or level-ups (the longest the player waited).
    double longestWait() const { return longestWait_; }

private:
    void Add(double time, std::string what);

    std::vector<Event> events_;
    double nextSample_ = 0;
    bool started_ = false;
    double level_ = 0;
    size_t arenas_ = 0;
    double statLevels_ = 0;
    double trainerLevels_ = 0;
    double gems_ = 0;
    double gold_ = 0;
    int64_t races_ = 0;
    bool wasRacing_ = false;
    double raceGemsBefore_ = 0;
    double lastProgress_ = 0;
    double longestWait_ = 0;
    bool firstStat_ = false;
    bool firstTrainer_ = false;
};

}  // namespace app
