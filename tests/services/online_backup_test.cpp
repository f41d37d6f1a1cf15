#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "core/dashline_config.h"
#include "core/game_mgr.h"
#include "services/cloud_sync.h"
#include "services/dashline_server.h"
#include "services/fake_dashline_server.h"
#include "services/services_test_env.h"
#include "services/vanta_service_ctrl.h"
#include "services/vanta_web.h"
#include "state/game_info.h"

namespace {

using namespace services_test;
using game::CloudMeta;

class OnlineBackupTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        mgr = game::GameMgr::Instance();
        game::VantaWeb::Instance()->SetConnectingPopup(nullptr, nullptr);
        game::DashlineConfig config;
        config.server = fake.base();
        ctrl = std::make_unique<game::VantaServiceCtrl>(config);
        bool done = false;
        ctrl->server()->SignIn([&](const game::DashlineServer::Result& r) {
            ASSERT_TRUE(r.ok);
            done = true;
        });
        Frames(done);
    }
    void TearDown() override {
        ctrl.reset();
        ServicesTest::TearDown();
    }
    void Frames(const bool& until) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!until && std::chrono::steady_clock::now() < deadline) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Runs the per-frame report until a score reached the server (or a deadline).
    size_t Reports() {
        const auto seen = fake.seen();
        return static_cast<size_t>(std::count(seen.begin(), seen.end(), "score_report"));
    }
    void ReportOnce() {
        const size_t before = Reports();
        ctrl->Update();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (Reports() == before && std::chrono::steady_clock::now() < deadline) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_GT(Reports(), before) << "the level was reported";
        // Until its answer is in (the server saw it; the game may not have read it yet).
        while (game::VantaWeb::Instance()->inFlight() > 0 &&
               std::chrono::steady_clock::now() < deadline) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        for (int i = 0; i < 20; ++i) Step();
    }
    bool Uploaded() {
        const auto seen = fake.seen();
        return std::find(seen.begin(), seen.end(), "save_upload") != seen.end();
    }

    FakeDashlineServer fake;
    game::GameMgr* mgr = nullptr;
    std::unique_ptr<game::VantaServiceCtrl> ctrl;
};

TEST_F(OnlineBackupTest, TheLevelIsBackedUpThenReported) {
    ctrl->SetCloudMeta(CloudMeta{});  // looked at: no cloud save yet
    *ctrl->cloudMetaForTest() = std::nullopt;
    ReportOnce();
    EXPECT_TRUE(Uploaded());
    EXPECT_EQ(ctrl->MyScore(), static_cast<int32_t>(mgr->gameInfo().invenInfo().Level()));
    ASSERT_TRUE(ctrl->cloudMeta());
    EXPECT_EQ(ctrl->cloudMeta()->version, 1);
}

// Progress from another device, newer or further on, is never replaced by a backup.
TEST_F(OnlineBackupTest, ABackupNeverReplacesProgressFromAnotherDevice) {
    const int32_t level = static_cast<int32_t>(mgr->gameInfo().invenInfo().Level());
    struct Case {
        const char* name;
        int64_t version;
        int32_t level;
    };
    for (const Case& c : {Case{"newer", 4, level}, Case{"further on", 0, level + 3}}) {
        SCOPED_TRACE(c.name);
        game::DashlineConfig config;
        config.server = fake.base();
        ctrl.reset();  // one controller at a time: it installs the game services
        ctrl = std::make_unique<game::VantaServiceCtrl>(
            config);  // signed in from the folder, nothing reported yet
        ASSERT_TRUE(ctrl->server()->signedIn());
        ctrl->SetCloudMeta(
            CloudMeta{.version = c.version, .savedAt = 1, .level = c.level, .playSeconds = 0});
        ReportOnce();
        EXPECT_FALSE(Uploaded());
    }
}

TEST(CloudOffer, OnlyANewerSaveFurtherOnIsOfferedAndOnlyOnce) {
    game::ServerAccount account;
    account.cloudVersion = 3;
    account.offeredVersion = 4;
    struct Case {
        int64_t version;
        int32_t level;
        double local;
        bool offered;
    };
    const Case cases[] = {
        {5, 10, 8, true},   // newer than both, further on
        {5, 8, 8, false},   // not further on
        {4, 12, 8, false},  // offered already
        {3, 12, 8, false},  // what this device synced last
        {9, 2, 8, false},   // newer, but behind this device
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            game::CloudSync::ShouldOffer(
                CloudMeta{.version = c.version, .savedAt = 0, .level = c.level, .playSeconds = 0},
                account, c.local),
            c.offered)
            << c.version << " " << c.level;
}

}  // namespace
