/*
 * Drives the controller for scores, sign-in, analytics events and remote settings, and checks what
 * it leaves behind: values on the controller, files in dataDir and lines in the error log. One
 * test replaces the game services with a recording fake; the others run on what the test
 * environment provides, so damaged files written into dataDir stand in for failures. Event calls
 * are static and are judged by the analytics lines they append. A second fixture runs the same
 * controller under another configuration, where events and the leaderboard are switched off.
 */
#include "services/vanta_service_ctrl.h"

#include <gtest/gtest.h>

#include <regex>

#include "core/dashline_config.h"
#include "platform/json/json.h"
#include "platform/sdk/local_game_services.h"
#include "services/services_test_env.h"
#include "state/account_info.h"
#include "state/game_info.h"

namespace {

using namespace services_test;
using game::VantaServiceCtrl;

// Records the scores the game reports; confirms them unless told otherwise.
struct FakeGameServices : sdk::GameServicesSdk {
    // Both flags are read at the moment of the call, so a test can flip them between two reports.
    // The callbacks run inside the call, which lets the test check the result on the next line
    // without stepping frames.
    bool signedIn = true;
    bool confirm = true;
    std::vector<int64_t> reported;
    void Activate() override {}
    bool IsAuthenticated() const override { return signedIn; }
    void Authenticate(std::function<void(bool)> done) override { done(signedIn); }
    std::string localUserId() const override { return "u1"; }
    void ReportScore(int64_t score, const std::string&, std::function<void(bool)> done) override {
        // Recorded before the answer is given, so a score that is turned down still shows up in
        // the list.
        reported.push_back(score);
        done(confirm);
    }
    // The fake has no board to offer, so it suits tests that report scores but do not load the
    // leaderboard.
    std::shared_ptr<sdk::Leaderboard> CreateLeaderboard(const sdk::LeaderboardDef&) override {
        return nullptr;
    }
};

// Gives each test a fresh controller built from the loaded configuration. The base set-up has to
// come first, since the game manager and the configuration are fetched from the environment it
// prepares; on the way out the controller goes before that environment does.
class VantaTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        mgr = game::GameMgr::Instance();
        ctrl = std::make_unique<VantaServiceCtrl>(game::DashlineConfig::Load());
    }
    void TearDown() override {
        ctrl.reset();
        ServicesTest::TearDown();
    }
    game::GameMgr* mgr = nullptr;
    std::unique_ptr<VantaServiceCtrl> ctrl;
};

TEST_F(VantaTest, OnlyBetterConfirmedScoresAreReported) {
    auto services = std::make_shared<FakeGameServices>();
    sdk::SdkHub::SetGameServices(services);
    // 100 is sent as the first score, 90 is held back because 100 is already confirmed, and 120
    // beats it and is sent.
    for (int score : {100, 90, 120}) ctrl->ReportScore(score);
    EXPECT_EQ(services->reported, (std::vector<int64_t>{100, 120}));
    EXPECT_EQ(ctrl->MyScore(), 120);

    services->confirm = false;  // the service turns it down: MyScore stays
    ctrl->ReportScore(130);
    EXPECT_EQ(ctrl->MyScore(), 120);
    services->signedIn = false;
    ctrl->ReportScore(500);
    // 130 is in the list because it was sent and then refused. 500 would beat the confirmed 120,
    // but being signed out stops it before the service is called.
    EXPECT_EQ(services->reported, (std::vector<int64_t>{100, 120, 130}))
        << "signed out: nothing reported";
}

TEST_F(VantaTest, ConnectSignsInLoadsTheLocalBoardAndMarksTheAccount) {
    int calls = 0;
    // The first argument is what forces the connection. Without it the callback does not run
    // either, so a caller must not wait for it.
    ctrl->ConnectLeaderBoard(false, [&] { ++calls; });
    EXPECT_EQ(calls, 0) << "not forced: nothing happens";
    EXPECT_FALSE(ctrl->Authenticated());

    ctrl->ConnectLeaderBoard(true, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ctrl->Authenticated());
    EXPECT_TRUE(mgr->gameInfo().accountInfo().connected());
    EXPECT_TRUE(std::filesystem::exists(dataDir / "profile.json"));

    ctrl->ReportScore(42);
    EXPECT_EQ(ctrl->MyScore(), 42);
    // The board is loaded again to pick up the 42 that was reported after the connection was made.
    ctrl->LoadLeaderboard([&] { ++calls; });
    ASSERT_NE(ctrl->leaderboard(), nullptr);
    ASSERT_EQ(ctrl->leaderboard()->scores().size(), 1u);
    EXPECT_EQ(ctrl->leaderboard()->scores()[0].score, 42);
    EXPECT_EQ(ctrl->leaderboard()->scores()[0].rank, 1);
    EXPECT_EQ(ctrl->leaderboard()->def().id, "board-000000000001");
    EXPECT_EQ(ctrl->leaderboard()->def().count, 10);
}

TEST_F(VantaTest, FailedSignInStillLoadsTheBoardAndCallsBack) {
    // The closing brace is missing, so the profile cannot be parsed and the sign-in fails. The
    // callback still has to come exactly once, and the board must be an empty object rather than
    // null.
    WriteText(dataDir / "profile.json", "{\"userId\": 7");
    int calls = 0;
    ctrl->ConnectLeaderBoard(true, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ctrl->Authenticated());
    EXPECT_FALSE(mgr->gameInfo().accountInfo().connected());
    ASSERT_NE(ctrl->leaderboard(), nullptr);
    EXPECT_TRUE(ctrl->leaderboard()->scores().empty());
    EXPECT_EQ(LinesContaining("profile.json"), 1);
    EXPECT_EQ(LinesContaining("leaderboard could not be loaded"), 1);
}

TEST_F(VantaTest, DamagedBoardFileFailsTheReportAndIsLeftAlone) {
    // No callback is passed here; the connection is made all the same.
    ctrl->ConnectLeaderBoard(true, nullptr);
    // This is valid JSON, but the board's entry is a number. The report has to fail without
    // confirming the score, and the file must keep its bytes, so that a board that cannot be read
    // is not overwritten by a new one.
    const std::string damaged = "{\"board-000000000001\": 5}";
    WriteText(dataDir / "leaderboard.json", damaged);
    ctrl->ReportScore(10);
    EXPECT_EQ(ctrl->MyScore(), 0);
    std::ifstream in(dataDir / "leaderboard.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(VantaTest, EventsAreWellFormedJsonLines) {
    VantaServiceCtrl::CustomShowAdsEvent("double");
    // Sets the user for the events that follow and writes no line itself: five calls give four
    // lines, and the first of them still has a null user.
    VantaServiceCtrl::SetUser("player-1");
    VantaServiceCtrl::CustomScoreEvent(1234, true);
    VantaServiceCtrl::CustomConsumeMoneyEvent("gem", 3);
    // A type local to the test, which the event writer cannot know how to turn into JSON. That
    // parameter is dropped with one log line, while the rest of the event is kept.
    struct Odd {};
    VantaServiceCtrl::CustomEvent(
        "we\"ird\nname",
        {{"big", int64_t{5'000'000'000}}, {"ratio", 0.25}, {"odd", std::any(Odd{})}});
    const auto out = AnalyticsLines();
    ASSERT_EQ(out.size(), 4u) << "one line per event, even with a line break in a name";
    const std::regex stamp(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}Z)");
    std::vector<platform::JsonValue> lines;
    for (const auto& l : out) {
        lines.push_back(platform::Json::Parse(l));
        EXPECT_TRUE(std::regex_match(lines.back()["time"].get<std::string>(), stamp)) << l;
    }
    EXPECT_TRUE(lines[0]["user"].is_null());
    EXPECT_EQ(lines[0]["event"], "ad_start");
    // The parameters are compared as parsed JSON, so spacing in the written line does not matter.
    EXPECT_EQ(lines[0]["params"], platform::Json::Parse(R"({"ad_type":"double"})"));
    EXPECT_EQ(lines[1]["user"], "player-1");
    EXPECT_EQ(lines[1]["event"], "score");
    EXPECT_EQ(lines[1]["params"], platform::Json::Parse(R"({"continued":true,"score":1234})"));
    EXPECT_EQ(lines[2]["params"], platform::Json::Parse(R"({"hasCount":3,"type":"gem"})"));
    EXPECT_EQ(lines[3]["event"], "we\"ird\nname");
    EXPECT_EQ(lines[3]["params"], platform::Json::Parse(R"({"big":5000000000,"ratio":0.25})"));
    EXPECT_EQ(LinesContaining("\"odd\""), 1);
}

TEST_F(VantaTest, RemoteSettingsFallBackAndFollowTheNotifications) {
    struct Case {
        const char* name;
        const char* file;  // null: no file
        const char* aos;
        const char* ios;
        int errorLines;
        const char* aosAfterFetch;  // re-read on the fetch's notifications, without the default
    };
    // Before the fetch completes, a missing, empty or unusable value reads as 0.0.1; afterwards
    // the same value reads as an empty text. A bad entry spoils itself alone: with the number 140
    // for one platform, the other still gets its 1.0. An empty value falls back silently, whereas
    // broken JSON, a wrong outer type or a wrong value type costs one error line.
    const Case cases[] = {
        {"no file", nullptr, "0.0.1", "0.0.1", 0, ""},
        {"good", R"({"aos_review_version": "1.4.0", "ios_review_version": "1.3.9"})", "1.4.0",
         "1.3.9", 0, "1.4.0"},
        {"empty value", R"({"aos_review_version": "", "ios_review_version": "2.0"})", "0.0.1",
         "2.0", 0, ""},
        {"broken", R"({"aos_review_version": "1.4.0")", "0.0.1", "0.0.1", 1, ""},
        {"not an object", R"(["1.4.0"])", "0.0.1", "0.0.1", 1, ""},
        {"not a text", R"({"aos_review_version": 140, "ios_review_version": "1.0"})", "0.0.1",
         "1.0", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The hub is reset before the file is replaced and a new controller is built, so that a
        // case does not see settings read for the one before.
        sdk::SdkHub::Reset();
        errors.clear();
        std::filesystem::remove(dataDir / "remote-settings.json");
        if (c.file) WriteText(dataDir / "remote-settings.json", c.file);
        VantaServiceCtrl vanta(game::DashlineConfig::Load());
        vanta.FetchAsync();
        EXPECT_EQ(vanta.AosReviewVersion(), c.aos);
        EXPECT_EQ(vanta.IosReviewVersion(), c.ios);
        EXPECT_EQ(static_cast<int>(errors.size()), c.errorLines);
        // One frame is enough to finish the fetch. The error count must not grow with it, as it
        // would if a bad file were read and reported a second time.
        sdk::SdkHub::Update(1.0 / 60);  // the fetch completes
        EXPECT_EQ(vanta.AosReviewVersion(), c.aosAfterFetch);
        EXPECT_EQ(static_cast<int>(errors.size()), c.errorLines) << "read once";
    }
}

class VantaProtoTypeTest : public ServicesTest {
  protected:
    // The base class is given a different argument here than in VantaTest, which uses its default;
    // the tests below depend on the settings that come with it.
    VantaProtoTypeTest() : ServicesTest("state") {}
};

TEST_F(VantaProtoTypeTest, PrototypeSendsNoEventsAndSkipsTheLeaderboard) {
    VantaServiceCtrl ctrl(game::DashlineConfig::Load());
    VantaServiceCtrl::CustomShowAdsEvent("Video");
    VantaServiceCtrl::CustomEvent("anything", {});
    int calls = 0;
    // Forced, and still neither a sign-in nor a callback, unlike the same call in VantaTest.
    ctrl.ConnectLeaderBoard(true, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(ctrl.Authenticated());
    EXPECT_FALSE(std::filesystem::exists(dataDir / "analytics.jsonl"));
}

}  // namespace
