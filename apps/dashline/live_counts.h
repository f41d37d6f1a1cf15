#pragma once
// How many objects of the kinds a long run could pile up are alive: every scene object, track
// pieces, clouds, floating labels and trail ghosts (inactive ones in pools included, since a pool
// that only grows is a leak too). Sampled once a game second during a run; --report shows the
// last sample and the largest, so a soak run can tell bounded from growing.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {
class World;
}

namespace app {

class LiveCounts {
  public:
    struct Counts {
        size_t sceneObjects = 0;
        size_t trackPieces = 0;
        size_t clouds = 0;
        size_t labels = 0;
        size_t trailGhosts = 0;
    };

    // Counts now when a game second has passed since the last sample; call it every frame.
    void Sample(platform::World& world, double gameTime);
    static Counts CountNow(platform::World& world);

    const Counts& last() const { return last_; }
    const Counts& max() const { return max_; }
    // {"sceneObjects": {"now": n, "max": m}, ...}
    nlohmann::ordered_json Json() const;

  private:
    Counts last_;
    Counts max_;
    double nextSample_ = 0;
};

}  // namespace app
