/*
 * Samples the number of live objects about once a second of game time and keeps, beside the latest
 * counts, the largest seen of each kind. Sample() drives it: it calls CountNow(), then raises the
 * maxima, and Json() pairs the two sets for a report.
 */
#include "live_counts.h"

#include <algorithm>

#include "fx/label_effect.h"
#include "fx/motion_trail_renderer.h"
#include "platform/scene/world.h"
#include "sim/cloud.h"
#include "sim/track_segment.h"

namespace app {

LiveCounts::Counts LiveCounts::CountNow(platform::World& world) {
    Counts c;
    c.sceneObjects = world.objectCount();
    // Kept as they are made and destroyed (platform/scene/live_counted.h): a scan of every
    // object each game second cost a headless run a quarter of its time.
    c.trackPieces = game::TrackSegment::Live();
    c.clouds = game::Cloud::Live();
    c.labels = game::LabelEffect::Live();
    c.trailGhosts = game::MotionTrailRenderer::Live();
    return c;
}

void LiveCounts::Sample(platform::World& world, double gameTime) {
    if (gameTime < nextSample_) return;
    // Counted from this frame, not from the planned time: a sample at 3.4 s makes 4.4 s the next,
    // so a long frame brings one sample and no catching up.
    nextSample_ = gameTime + 1.0;
    last_ = CountNow(world);
    // Each maximum stands alone, so the five may come from different samples.
    max_.sceneObjects = std::max(max_.sceneObjects, last_.sceneObjects);
    max_.trackPieces = std::max(max_.trackPieces, last_.trackPieces);
    max_.clouds = std::max(max_.clouds, last_.clouds);
    max_.labels = std::max(max_.labels, last_.labels);
    max_.trailGhosts = std::max(max_.trailGhosts, last_.trailGhosts);
}

nlohmann::ordered_json LiveCounts::Json() const {
    const auto pair = [](size_t now, size_t max) {
        return nlohmann::ordered_json{{"now", now}, {"max", max}};
    };
    return {{"sceneObjects", pair(last_.sceneObjects, max_.sceneObjects)},
            {"trackPieces", pair(last_.trackPieces, max_.trackPieces)},
            {"clouds", pair(last_.clouds, max_.clouds)},
            {"labels", pair(last_.labels, max_.labels)},
            {"trailGhosts", pair(last_.trailGhosts, max_.trailGhosts)}};
}

}  // namespace app
