// Analytics batches to a Dashline server (a fake one on loopback): when a batch goes, what it
// carries, and what a failing or refusing server costs.
#include "services/server_analytics.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/dashline_config.h"
#include "core/game_mgr.h"
#include "services/dashline_server.h"
#include "services/fake_dashline_server.h"
#include "services/services_test_env.h"
#include "services/vanta_service_ctrl.h"
#include "services/vanta_web.h"

namespace {

using namespace services_test;
using game::ServerAnalytics;

// Each test starts signed in, with nothing queued by the test itself. The analytics pointer is
// borrowed from ctrl and ends with it. The fake server is declared before ctrl, so it outlives the
// controller that talks to it.
class ServerAnalyticsTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        game::GameMgr::Instance();
        game::VantaWeb::Instance()->SetConnectingPopup(nullptr, nullptr);
        game::DashlineConfig config;
        config.server = fake.base();
        ctrl = std::make_unique<game::VantaServiceCtrl>(config);
        bool done = false;
        // A failed ASSERT_TRUE leaves only the lambda, so done stays false and the wait below
        // fails after its 30 seconds instead of the test running on unsigned.
        ctrl->server()->SignIn([&](const game::DashlineServer::Result& r) {
            ASSERT_TRUE(r.ok);
            done = true;
        });
        ASSERT_TRUE(Until([&] { return done; }));
        analytics = ctrl->serverAnalytics();
        ASSERT_NE(analytics, nullptr);
    }
    void TearDown() override {
        // The controller goes first, while the service hub and data folder it was built on still
        // exist.
        ctrl.reset();
        ServicesTest::TearDown();
    }
    // Steps frames in real time until the condition holds, since the answer arrives over a
    // loopback connection while the frames run. A condition that already holds returns true
    // without a single Step.
    template <class P>
    bool Until(P done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // One Update at `nowSec`, then frames until a send it started has answered.
    void UpdateAt(double nowSec) {
        // The time passed in is the test's own number, so waits of many seconds are covered
        // without sleeping. When Update starts no send, the wait ends at once.
        analytics->Update(nowSec);
        ASSERT_TRUE(Until([&] { return !analytics->sending(); }));
    }
    // The range is half open: Events(19, 20) queues e19 alone.
    void Events(int from, int to) {
        for (int i = from; i < to; ++i)
            analytics->CustomEvent("e" + std::to_string(i), {{"n", int32_t{i}}});
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& e : fake.events()) names.push_back(e.value("event", ""));
        return names;
    }

    FakeDashlineServer fake;
    std::unique_ptr<game::VantaServiceCtrl> ctrl;
    ServerAnalytics* analytics = nullptr;
};

TEST_F(ServerAnalyticsTest, ABatchGoesWhenFullOrOldAndCarriesNoSecretOrAddress) {
    UpdateAt(100);
    Events(0, static_cast<int>(ServerAnalytics::kBatchSize) - 1);
    UpdateAt(101);
    EXPECT_TRUE(fake.batches().empty()) << "not yet full, not yet old";
    // Number 19 completes the batch only while kBatchSize is 20, because the call above queued e0
    // to e18.
    Events(19, 20);
    UpdateAt(102);
    ASSERT_EQ(fake.batches().size(), 1u);
    EXPECT_EQ(fake.events().size(), 20u);
    EXPECT_EQ(analytics->queued(), 0u);

    // One event alone goes once it has waited its time.
    game::VantaServiceCtrl::CustomShowAdsEvent("Video");
    // At 120 the advert event has waited at most 18 seconds since the update at 102, so it must
    // stay queued. The next update falls one second past the limit counted from 102.
    UpdateAt(120);
    EXPECT_EQ(fake.batches().size(), 1u);
    UpdateAt(102 + ServerAnalytics::kMaxWaitSec + 1);
    ASSERT_EQ(fake.batches().size(), 2u);
    const auto events = fake.events();
    // Twenty events from the full batch plus the advert event make 21, so the advert event has
    // index 20. The assertion guards that index.
    ASSERT_EQ(events.size(), 21u);
    EXPECT_EQ(events[20].value("event", ""), "ad_start");
    EXPECT_EQ(events[20]["params"].value("ad_type", ""), "Video");
    for (const auto& e : events) {
        EXPECT_EQ(e.size(), 3u) << e.dump();  // time, event, params: nothing else
        EXPECT_TRUE(e["time"].is_number_integer());
    }
    const std::string secret = ctrl->server()->account()->secret;
    for (const std::string& b : fake.batches()) {
        EXPECT_EQ(b.find(secret), std::string::npos);
        EXPECT_EQ(b.find("127.0.0.1"), std::string::npos);
        EXPECT_EQ(b.find(ctrl->server()->account()->accountId), std::string::npos)
            << "the account is the call's";
    }
    EXPECT_EQ(AnalyticsLines().size(), 21u) << "every event is kept on this device too";
}

TEST_F(ServerAnalyticsTest, AFailedSendLosesNothingAndWaitsBeforeTheNextTry) {
    fake.SetFault("events", {503, R"({"ResultCode":9})"});
    UpdateAt(10);
    // 25 is more than a full batch, so the update at 11 tries to send at once and meets the 503.
    Events(0, 25);
    UpdateAt(11);
    EXPECT_EQ(analytics->queued(), 25u) << "kept after the failure";
    fake.ClearFaults();
    UpdateAt(11 + ServerAnalytics::kRetrySec - 1);
    EXPECT_TRUE(fake.events().empty()) << "no second try before its time";
    UpdateAt(11 + ServerAnalytics::kRetrySec + 1);
    std::vector<std::string> expected;
    for (int i = 0; i < 25; ++i) expected.push_back("e" + std::to_string(i));
    // Comparing the whole list shows that no event was lost, sent twice or moved out of order by
    // the failed try.
    EXPECT_EQ(Names(), expected);
    EXPECT_EQ(analytics->queued(), 0u);
}

TEST_F(ServerAnalyticsTest, TheQueueIsBoundedAndABatchTheServerRefusesIsDropped) {
    UpdateAt(0);
    // With a cap of 1000, 1100 events push out e0 to e99. The refused batch then takes e100 to
    // e199, which is why the 900 delivered names start at e200.
    Events(0, 1100);
    EXPECT_EQ(analytics->queued(), ServerAnalytics::kMaxQueued);
    EXPECT_EQ(analytics->dropped(), 100u) << "the oldest beyond the cap";
    // Refused as malformed: the batch would fail for ever, so it goes.
    fake.SetFault("events", {400, R"({"ResultCode":1})"});
    UpdateAt(1);
    EXPECT_EQ(analytics->queued(), ServerAnalytics::kMaxQueued - ServerAnalytics::kMaxBatch);
    fake.ClearFaults();
    // Each pass moves the clock by one second. The bound of 200 ends the loop if the queue stops
    // draining, and the name count below then fails.
    double now = 2;
    while (analytics->queued() > 0 && now < 200) UpdateAt(now += 1);
    const auto names = Names();
    ASSERT_EQ(names.size(), 900u);
    EXPECT_EQ(names.front(), "e200");
    EXPECT_EQ(names.back(), "e1099");
    for (const std::string& b : fake.batches())
        EXPECT_LE(b.size(), ServerAnalytics::kMaxBatchBytes);
}

}  // namespace
