// The live counts that --report shows, kept as objects are made and destroyed, agree with a scan
// of every object, while the lobby streams track pieces and clouds past, labels float and the
// trail's ghosts come and go, and after the scene is built again for a race.

#include "fx/label_effect.h"
#include "fx/motion_trail_renderer.h"
#include "screens_env.h"
#include "sim/cloud.h"
#include "sim/track_segment.h"

namespace screens_test {
namespace {

class LiveCountScanTest : public ScreenTest {
  protected:
    void ExpectCountsMatchAScan(const char* when) {
        EXPECT_EQ(game::TrackSegment::Live(),
                  world->FindObjectsOfType<game::TrackSegment>(true).size())
            << when;
        EXPECT_EQ(game::Cloud::Live(), world->FindObjectsOfType<game::Cloud>(true).size()) << when;
        EXPECT_EQ(game::LabelEffect::Live(),
                  world->FindObjectsOfType<game::LabelEffect>(true).size())
            << when;
        EXPECT_EQ(game::MotionTrailRenderer::Live(),
                  world->FindObjectsOfType<game::MotionTrailRenderer>(true).size())
            << when;
    }
};

TEST_F(LiveCountScanTest, CountsAgreeWithAScanOfEveryObject) {
    Boot(game::GamePageType::Lobby);
    ExpectCountsMatchAScan("at the start");
    EXPECT_GT(game::TrackSegment::Live(), 0u);
    for (int second = 0; second < 20; ++second) {
        if (second % 2 == 0) scene->StartDash();
        Step(60);
    }
    ExpectCountsMatchAScan("after twenty seconds of running and dashing");
    EXPECT_GT(game::MotionTrailRenderer::Live(), 0u);
    Boot(game::GamePageType::Stage);
    StepSeconds(5);
    ExpectCountsMatchAScan("in a race");
}

}  // namespace
}  // namespace screens_test
