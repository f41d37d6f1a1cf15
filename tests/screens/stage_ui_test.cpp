// The race screen on the real game: the countdown (3 and 0), a paused clock freezing it, taps
// that do not dash before the start, the distance bar, and the level bar beyond the table.
#include <string>
#include <vector>

#include "data/level.h"
#include "data/level_loader.h"
#include "screens_env.h"
#include "state/res_lookup.h"
#include "state/save_mgr.h"

namespace {

using game::GamePageType;
using game::TimeMgr;

class StageTest : public screens_test::ScreenTest {
  protected:
    // The label's texts, one entry per change, from now until the race starts (or `maxSec`).
    std::vector<std::string> CountTexts(double maxSec, double* startedAtSec) {
        std::vector<std::string> seen;
        const auto* lb = stage()->_startCountLb.Get();
        for (int f = 0; f < maxSec * 60; ++f) {
            const bool shown = lb->sceneObject().activeInHierarchy();
            if (shown && (seen.empty() || seen.back() != lb->text())) seen.push_back(lb->text());
            if (TimeMgr::IsPlaying()) {
                *startedAtSec = f / 60.0;
                return seen;
            }
            Step();
        }
        *startedAtSec = -1;
        return seen;
    }
};

TEST_F(StageTest, ACountOfThreeShowsThreeTwoOneGoThenReleasesTheRace) {
    Boot(GamePageType::Stage);  // two frames in
    ASSERT_NE(stage(), nullptr);
    EXPECT_FALSE(TimeMgr::IsPlaying()) << "the race waits at the start line";
    const double distance0 = scene->DistanceTraveled();
    double startedAt = 0;
    const std::vector<std::string> texts = CountTexts(5, &startedAt);
    EXPECT_EQ(texts, (std::vector<std::string>{"3", "2", "1", "GO"}));
    // 0.8 s of waiting and 3 / 1.78 s of counting, from the page's opening.
    EXPECT_NEAR(startedAt + 2.0 / 60, 0.8 + 3 / 1.78, 0.05);
    EXPECT_FALSE(stage()->_startCountLb.Get()->sceneObject().activeInHierarchy());
    EXPECT_EQ(scene->DistanceTraveled(), distance0) << "nothing moved during the countdown";
    Step(30);
    EXPECT_GT(scene->DistanceTraveled(), distance0);
    EXPECT_GT(stage()->_distSl.Get()->value(), 0);
}

TEST_F(StageTest, ACountOfZeroShowsZeroUntilCountingBeginsThenStartsAtOnce) {
    SetSetting("raceStartCount", 0);
    Boot(GamePageType::Stage);
    EXPECT_EQ(stage()->_startCountLb.Get()->text(), "0");
    EXPECT_TRUE(stage()->_startCountLb.Get()->sceneObject().activeInHierarchy());
    double startedAt = 0;
    const std::vector<std::string> texts = CountTexts(3, &startedAt);
    EXPECT_EQ(texts, (std::vector<std::string>{"0"}));
    EXPECT_NEAR(startedAt + 2.0 / 60, 0.8, 0.05);
    EXPECT_FALSE(stage()->_startCountLb.Get()->sceneObject().activeInHierarchy());
}

TEST_F(StageTest, APausedClockFreezesTheCountdownAndResumingFinishesIt) {
    Boot(GamePageType::Stage);
    StepSeconds(1.0);
    ASSERT_TRUE(stage()->startCount());
    TimeMgr::PauseGame();
    const float frozen = stage()->currStartSec();
    StepSeconds(3);
    EXPECT_EQ(stage()->currStartSec(), frozen);
    EXPECT_FALSE(TimeMgr::IsPlaying());
    TimeMgr::UnpauseGame();
    StepSeconds(2.5);
    EXPECT_TRUE(TimeMgr::IsPlaying());
}

TEST_F(StageTest, TapsAndTheDashKeyDoNothingBeforeTheStartAndDashAfter) {
    Boot(GamePageType::Stage);
    StepSeconds(1);
    EXPECT_TRUE(TapAtCanvas({0, -200})) << "the tap area takes it";
    platform::Input::AddKeyDown(platform::Key::Space);
    Step();
    EXPECT_FALSE(scene->isDash());
    StepSeconds(2);
    ASSERT_TRUE(TimeMgr::IsPlaying());
    EXPECT_TRUE(TapAtCanvas({0, -200}));
    EXPECT_TRUE(scene->isDash());
}

TEST_F(StageTest, ALevelBeyondTheTableFillsTheBarAgainstTheLastStepContinued) {
    Boot(GamePageType::Stage);
    // The shipped table: the last two records' maxExp continue in a straight line.
    const auto& ids = game::ResLookup::Levels().ids();
    const double n = static_cast<double>(ids.size());
    const double last = game::ResLookup::Level(ids.back())->_maxExp;
    const double prev = game::ResLookup::Level(ids[ids.size() - 2])->_maxExp;
    game::InvenInfo& inven = info->invenInfo();
    // A save from a player two levels beyond the table, some way into the level.
    std::string why;
    std::optional<game::InvenData> data = game::InvenInfo::Decode(inven.TranslateSaveData(), why);
    ASSERT_TRUE(data) << why;
    data->_level = n + 2;
    data->_exp = 1000;
    ASSERT_TRUE(inven.SyncClouadData(game::SaveMgr::EncodeClassData(*data)));
    stage()->Refresh();
    EXPECT_EQ(stage()->_levelLb.Get()->text(), "Level " + std::to_string(static_cast<int>(n + 2)));
    const double max = last + (last - prev) * 2;
    EXPECT_NEAR(stage()->_levelSl.Get()->value(), 1000 / max, 1e-5);
}

}  // namespace
