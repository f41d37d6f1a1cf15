// The same game at any frame rate: the real game, booted headless on the shipped tables and
// assets, fed presented frames of a fake display clock (15 to 240 frames a second, steady or
// jittered, with a stall) through the frame loop's own scheduling (World::RunFrame). Each run
// must make the same world steps as a 60-frame display: the same lobby run (distance, gold,
// experience, stamina) step by step, as many steps per real second, and the same race.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/const_helper.h"
#include "core/game_mgr.h"
#include "core/game_reset.h"
#include "core/time_mgr.h"
#include "platform/input/input.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"
#include "platform/time/step_scheduler.h"
#include "platform/time/time.h"
#include "sim/game_scene.h"
#include "sim/race_scene_module.h"
#include "state/game_info.h"
#include "support/game_test.h"

namespace {

using platform::StepScheduler;

// What the game holds at the start of a step.
struct Snapshot {
    double distance = 0;
    double gold = 0;
    double gems = 0;
    double exp = 0;
    double stamina = 0;
    bool operator==(const Snapshot&) const = default;
};

constexpr int64_t kRaceStep = 3600;  // the race button is pressed at the start of this step

// Kept across scene loads and created before the game, so its Update opens every step: it
// takes a snapshot, presses the race button on step kRaceStep (a step, not a frame: every run
// starts its race at the same point of the game) and notes the race's finish.
class Recorder : public platform::Component {
  public:
    void Update() override {
        const int64_t step = platform::Time::frameCount();
        if (platform::Input::GetKeyDown(platform::Key::Space)) keySteps.push_back(step);
        game::GameMgr* mgr = game::GameMgr::InstanceIfExists();
        game::GameScene* scene = platform::World::Current().FindObjectOfType<game::GameScene>();
        if (mgr == nullptr) return;
        game::GameInfo& info = mgr->gameInfo();
        Snapshot s;
        if (scene != nullptr) {
            s.distance = scene->TotalDistanceTraveled();
            dashing = scene->isDash();
        }
        s.gold = info.invenInfo().Balance();
        s.gems = info.invenInfo().Gem();
        s.exp = info.invenInfo().Exp();
        s.stamina = info.battleInfo().Hp();
        trace.push_back(s);
        if (raceAt > 0 && step == raceAt) {
            game::TimeMgr::UnplayGame();
            info.SetGamePageType(game::GamePageType::Stage);
            mgr->MoveScene(std::string(game::ConstHelper::kGameScene), false);
        }
        auto* race = scene ? dynamic_cast<game::RaceSceneModule*>(scene->module()) : nullptr;
        if (race != nullptr && race->IsComplete() && finishStep < 0) {
            finishStep = step;
            rankings = race->rankings();
            raceSec = scene->RunningTime();
        }
    }

    int64_t raceAt = kRaceStep;
    std::vector<Snapshot> trace;  // trace[k]: at the start of step k + 1
    std::vector<int64_t> keySteps;
    bool dashing = false;
    int64_t finishStep = -1;
    std::vector<int32_t> rankings;
    float raceSec = 0;
};

// A display: frames of 1 / fps seconds, each stretched or shortened by up to `jitter` (a
// fraction) at random, and optionally one frame of `stallSec` once real time reaches 30 s.
struct Display {
    std::string name;
    double fps = 60;
    double jitter = 0;
    double stallSec = 0;
};

class FrameRateTest : public test_support::GameTest {
  protected:
    FrameRateTest() { seed = 9; }

    void SetUp() override {
        RegisterGame();
        GameTest::SetUp();
    }

    // Boots a new game and feeds it the display's frames until `untilSec` of real time; returns
    // the recorder. The fake wall clock moves with real time.
    Recorder* Boot() {
        // A fresh process: no save, the same random numbers, the clocks and switches at their
        // start.
        world.reset();
        game::ResetGameState();
        RegisterGame();
        GameTest::SetUp();
        store.DeleteAll();
        test_support::g_nowMicros = kStartMicros;
        realSec_ = 0;
        frames = drawnFrames = 0;
        stalled = false;
        world = std::make_unique<platform::World>();
        platform::SceneObject* keeper = world->CreateObject("FrameRateRecorder");
        world->DontDestroyOnLoad(keeper);
        Recorder* r = keeper->AddComponent<Recorder>();
        EXPECT_TRUE(world->LoadScene(game::ConstHelper::kPregameScene));
        return r;
    }

    // One presented frame of `sec`, as the frame loop runs it: the backend's poll (where
    // `events` come in), then the steps due; the wall clock moves.
    int Frame(double sec, const std::function<void()>& events = {}) {
        platform::Input::BeginPoll();
        if (events) events();
        realSec_ += sec;
        test_support::g_nowMicros += static_cast<int64_t>(std::llround(sec * 1e6));
        ++frames;
        const int steps = world->RunFrame(sec);
        if (steps > 0) ++drawnFrames;
        return steps;
    }

    // Frames of the display until real time reaches `untilSec` (the last one cut to land on it),
    // or until `stop` says so. Returns the steps run.
    template <class Stop>
    int64_t Play(const Display& d, double untilSec, std::mt19937& noise, Stop stop) {
        int64_t steps = 0;
        while (realSec_ < untilSec - 1e-9 && !stop()) {
            double sec = 1.0 / d.fps;
            if (d.jitter > 0) sec *= 1 + d.jitter * (2.0 * (noise() / 4294967296.0) - 1);
            if (d.stallSec > 0 && !stalled && realSec_ >= 30) {
                sec = d.stallSec;
                stalled = true;
            }
            sec = std::min(sec, untilSec - realSec_);
            steps += Frame(sec);
        }
        return steps;
    }
    int64_t Play(const Display& d, double untilSec, std::mt19937& noise) {
        return Play(d, untilSec, noise, [] { return false; });
    }

    static constexpr int64_t kStartMicros = 1'700'000'000'000'000;
    double realSec_ = 0;
    int64_t frames = 0, drawnFrames = 0;
    bool stalled = false;
};

// The reference: a display that draws exactly 60 frames a second, one step each.
struct Reference {
    std::vector<Snapshot> trace;
    int64_t finishStep = -1;
    std::vector<int32_t> rankings;
    float raceSec = 0;
};

TEST_F(FrameRateTest, EveryDisplayPlaysTheSameGameAsOneAtSixtyFramesASecond) {
    // 60 s of lobby run from a new game (the race button pressed at step 3600), then the race
    // to its finish.
    const auto runRace = [&](const Display& d, Recorder* r, std::mt19937& noise) {
        Play(d, 600, noise, [r] { return r->finishStep > 0; });
    };
    std::mt19937 noise(1);
    const Display steady{"60 fps", 60};
    Recorder* ref = Boot();
    ASSERT_EQ(Play(steady, 60, noise), 3600);
    runRace(steady, ref, noise);
    ASSERT_GT(ref->finishStep, kRaceStep) << "the reference race finishes";
    Reference expected{ref->trace, ref->finishStep, ref->rankings, ref->raceSec};
    ASSERT_GE(expected.trace.size(), 3602u);
    ASSERT_GE(expected.rankings.size(), 2u) << "the player and the arena's racers";
    // The lobby run moved and paid: the comparisons below are about something.
    const Snapshot& at60 = expected.trace[3600];
    EXPECT_GT(at60.distance, 100);
    EXPECT_GT(at60.gold, expected.trace[1].gold);
    EXPECT_GT(at60.exp, 0);

    std::vector<Display> displays;
    for (double fps : {15, 20, 30, 45, 60, 90, 120, 144, 240}) {
        displays.push_back({std::to_string(static_cast<int>(fps)) + " fps", fps, 0});
        displays.push_back({std::to_string(static_cast<int>(fps)) + " fps +-30 %", fps, 0.3});
    }
    displays.push_back({"60 fps with a 5 s stall", 60, 0.0, 5.0});

    for (const Display& d : displays) {
        SCOPED_TRACE(d.name);
        std::mt19937 jitter(static_cast<uint32_t>(d.fps * 1000 + d.jitter * 10));
        Recorder* r = Boot();
        const int64_t steps = Play(d, 60, jitter);

        // Steps follow real time: 60 a second whatever the display draws. A stall counts as
        // 1/3 s, so its 5 s cost 280 steps.
        const int64_t due = d.stallSec > 0 ? 3600 - 280 : 3600;
        EXPECT_NEAR(static_cast<double>(steps), due, 1.0) << frames << " frames";
        EXPECT_NEAR(platform::Time::time(), due / 60.0, 1.5 / 60);
        EXPECT_LE(drawnFrames, frames);
        if (d.fps <= 60 && d.jitter == 0) {
            EXPECT_EQ(drawnFrames, frames) << "every frame ran a step";
        }
        if (d.fps > 60) {
            EXPECT_NEAR(static_cast<double>(drawnFrames), static_cast<double>(steps), 1)
                << "a drawing a step, no more";
        }

        // Step by step the same game as at 60 frames a second.
        ASSERT_EQ(r->trace.size(), static_cast<size_t>(steps));
        ASSERT_LE(r->trace.size(), expected.trace.size());
        for (size_t k = 0; k < r->trace.size(); ++k)
            if (!(r->trace[k] == expected.trace[k])) {
                ADD_FAILURE() << "step " << k + 1 << " differs: gold " << r->trace[k].gold
                              << " against " << expected.trace[k].gold << ", distance "
                              << r->trace[k].distance << " against " << expected.trace[k].distance;
                break;
            }
        // After the same real minute, within one step of the 60-frame run.
        if (d.stallSec == 0) {
            const Snapshot& now = r->trace.back();
            const auto within = [&](double value, double Snapshot::*field) {
                const double a = expected.trace[3598].*field, b = expected.trace[3599].*field,
                             c = expected.trace[3600].*field;
                EXPECT_GE(value, std::min({a, b, c}));
                EXPECT_LE(value, std::max({a, b, c}));
            };
            within(now.distance, &Snapshot::distance);
            within(now.gold, &Snapshot::gold);
            within(now.exp, &Snapshot::exp);
            within(now.stamina, &Snapshot::stamina);
        }

        // The race: the same finishing order, finished on the same step after the same time.
        runRace(d, r, jitter);
        ASSERT_GT(r->finishStep, 0) << "the race finished";
        EXPECT_EQ(r->rankings, expected.rankings);
        EXPECT_EQ(r->finishStep, expected.finishStep);
        EXPECT_EQ(r->raceSec, expected.raceSec);
        const size_t last = std::min(r->trace.size(), expected.trace.size()) - 1;
        EXPECT_EQ(r->trace[last].gems, expected.trace[last].gems) << "the same prize";
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A key pressed before a frame reaches the first step the frame runs, and only that one; a
// frame with no step due keeps it for the next step.
TEST_F(FrameRateTest, AKeyLandsOnTheStepThatFollowsIt) {
    struct Case {
        const char* name;
        double frameSec;
    };
    std::optional<float> dashSec60;
    for (const Case c :
         {Case{"60 fps", 1.0 / 60}, Case{"15 fps", 1.0 / 15}, Case{"240 fps", 1.0 / 240}}) {
        SCOPED_TRACE(c.name);
        Recorder* r = Boot();
        r->raceAt = -1;
        std::mt19937 noise(1);
        Play({"60 fps", 60}, 20, noise);  // the lobby runs: past the boot, stamina full
        ASSERT_FALSE(r->dashing);
        const int64_t before = platform::Time::frameCount();
        // The key comes with the first frame; frames follow until 4 steps have run.
        int64_t steps =
            Frame(c.frameSec, [] { platform::Input::AddKeyDown(platform::Key::Space); });
        for (int i = 0; steps < 4; ++i) {
            ASSERT_LT(i, 40);
            steps += Frame(c.frameSec);
        }
        ASSERT_EQ(steps, 4);
        ASSERT_EQ(r->keySteps.size(), 1u) << "one step saw the key";
        EXPECT_EQ(r->keySteps[0], before + 1) << "the first step after it";
        game::GameScene* scene = world->FindObjectOfType<game::GameScene>();
        ASSERT_NE(scene, nullptr);
        EXPECT_TRUE(scene->isDash());
        if (!dashSec60)
            dashSec60 = scene->currDashSec();
        else
            EXPECT_EQ(scene->currDashSec(), *dashSec60) << "the dash is as old at every frame rate";
    }
}

}  // namespace
