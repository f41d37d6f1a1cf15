// An exception that escapes a frame: the loop stops at that frame, one error line names what was
// running, and the quit path still runs (the quit hooks, then the final save hook), each of its
// hooks guarded the same way.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/app/runner.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/scene/world.h"

namespace {

using namespace platform;

// Throws from the hook named `where` in its `atFrame`-th step (counted by Update), or, for
// "OnApplicationQuit", on the way out.
struct FaultyHooks : Component {
    std::string where;
    int atFrame = 3;
    int updates = 0;
    int quits = 0;
    void FailIn(const char* hook) {
        if (where == hook && updates >= atFrame)
            throw std::runtime_error(std::string("broken ") + hook);
    }
    void Update() override {
        ++updates;
        FailIn("Update");
        if (where == "timed call" && updates == atFrame)
            Invoke("Explode", 0, [] { throw std::runtime_error("broken timed call"); });
    }
    void LateUpdate() override { FailIn("LateUpdate"); }
    void OnApplicationQuit() override {
        ++quits;
        if (where == "OnApplicationQuit") throw std::logic_error("broken quit hook");
    }
};

class FrameBoundaryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        world.Shutdown();
        Debug::SetSink({});
        Application::SetQuitting(false);
    }
    // Runs up to 10 frames, counting the end-of-frame hook's calls (the store's flush in the game).
    RunResult Run() {
        RunnerDef def;
        def.maxFrames = 10;
        def.endOfFrame = [this] {
            ++flushes;
            if (throwInFlush && flushes == 2) throw std::runtime_error("broken flush");
        };
        def.afterInput = [this] {
            ++inputs;
            if (throwAfterInput && inputs == 2) throw 42;  // not even a std::exception
        };
        return RunFrames(world, backend, def);
    }
    FaultyHooks* Add(const std::string& where) {
        auto* hooks = world.CreateObject("Faulty")->AddComponent<FaultyHooks>();
        hooks->where = where;
        return hooks;
    }

    World world;
    HeadlessBackend backend;
    std::vector<std::string> errors;
    int flushes = 0;
    int inputs = 0;
    bool throwInFlush = false;
    bool throwAfterInput = false;
};

TEST_F(FrameBoundaryTest, AFrameThatThrowsStopsTheLoopNamesWhatRanAndStillSaves) {
    struct Case {
        const char* where;
        const char* named;  // what the line says was running
        const char* why;
    };
    const Case cases[] = {
        {"Update",
         "the world's step (Update of (anonymous namespace)::FaultyHooks on 'Faulty' in scene",
         "broken Update"},
        {"LateUpdate", "(LateUpdate of (anonymous namespace)::FaultyHooks on 'Faulty'",
         "broken LateUpdate"},
        {"timed call", "(a timed call 'Explode' of (anonymous namespace)::FaultyHooks on 'Faulty'",
         "broken timed call"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        errors.clear();
        flushes = 0;
        FaultyHooks* hooks = Add(c.where);
        const RunResult result = Run();
        EXPECT_TRUE(result.failed);
        // The third frame threw: two frames ran whole, the third is not counted.
        EXPECT_EQ(result.frames, 2);
        EXPECT_EQ(hooks->updates, 3);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("frame 2: an exception escaped "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.named), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.why), std::string::npos) << errors[0];
        EXPECT_EQ(result.failure + "; the game saves what it can and stops", errors[0]);
        // The quit path ran: the quit hooks, then the final save (two frames' flushes and one
        // more).
        EXPECT_EQ(hooks->quits, 1);
        EXPECT_EQ(flushes, 3);
        world.Shutdown();
        Application::SetQuitting(false);
    }
}

TEST_F(FrameBoundaryTest, TheRunnersOwnHooksAreGuardedToo) {
    throwAfterInput = true;
    FaultyHooks* hooks = Add("nowhere");
    RunResult result = Run();
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(result.frames, 1);
    EXPECT_EQ(hooks->quits, 1);
    EXPECT_EQ(flushes, 2);  // the first frame's, then the final save
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("escaped the after-input hook: an exception of an unknown type"),
              std::string::npos)
        << errors[0];

    world.Shutdown();
    Application::SetQuitting(false);
    errors.clear();
    flushes = 0;
    throwAfterInput = false;
    throwInFlush = true;
    hooks = Add("nowhere");
    result = Run();
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(result.frames, 2);  // the frame ran; its flush threw
    EXPECT_EQ(flushes, 3);        // and the final save was still tried
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("escaped the end-of-frame hook: broken flush"), std::string::npos)
        << errors[0];
}

TEST_F(FrameBoundaryTest, AQuitHookThatThrowsStillLeavesTheFinalSave) {
    FaultyHooks* hooks = Add("OnApplicationQuit");
    const RunResult result = Run();
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(result.frames, 10);  // every frame ran; only the way out broke
    EXPECT_EQ(hooks->quits, 1);
    EXPECT_EQ(flushes, 11);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("escaped the quit hooks: broken quit hook"), std::string::npos)
        << errors[0];
}

TEST_F(FrameBoundaryTest, AWholeRunFailsNothing) {
    FaultyHooks* hooks = Add("nowhere");
    const RunResult result = Run();
    EXPECT_FALSE(result.failed);
    EXPECT_TRUE(result.failure.empty());
    EXPECT_EQ(result.frames, 10);
    EXPECT_EQ(hooks->quits, 1);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(world.DescribeRunning(), "between steps");
}

}  // namespace
