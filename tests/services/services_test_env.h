/*
 * Stands in for the advert services and isolates each test from process-wide state. The fake
 * adverts only count or list the calls they get; their callbacks run when the test calls an Answer
 * method, so the test decides if and when each event happens. The fake SDK keeps every advert it
 * creates, which lets a test reach the very object the game holds. The fixture swaps the data
 * folder, the service hub and the resource root around the base fixture, and a class derived from
 * it must call its SetUp and TearDown.
 */
#pragma once
// What the service tests share: the player-state environment on the services fixture tables
// (test mode on, prototype off, test ad ids set), a temporary data folder, and fake advert
// services that record what the game asked of them and let the test answer.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/sdk/display_ad_sdk.h"
#include "platform/sdk/sdk_hub.h"
#include "platform/sdk/video_ad_sdk.h"
#include "state/state_test_env.h"

namespace services_test {

namespace sdk = platform::sdk;

// LoadAd leaves loaded false, so the advert stays in its loading state until AnswerLoaded. Show
// does not clear the flag either; a test that needs that sets it itself.
struct FakeInterstitial : sdk::InterstitialAd {
    std::string unitId;
    int loads = 0, shows = 0;
    bool loaded = false, destroyed = false;
    void LoadAd() override { ++loads; }
    bool IsLoaded() const override { return loaded; }
    void Show() override { ++shows; }
    void Destroy() override { destroyed = true; }
    // The service's answers.
    void AnswerLoaded() {
        loaded = true;
        // The callback is copied before the call, so a handler that replaces or clears the field
        // does not destroy the function it is running in. An unset callback is skipped.
        if (auto fn = onAdLoaded) fn();
    }
    void AnswerFailed() {
        if (auto fn = onAdFailedToLoad) fn("no fill");
    }
    void AnswerClosed() {
        if (auto fn = onAdClosed) fn();
    }
};

struct FakeRewarded : sdk::RewardedAd {
    std::string unitId;
    int loads = 0, shows = 0;
    bool loaded = false, destroyed = false;
    void LoadAd() override { ++loads; }
    bool IsLoaded() const override { return loaded; }
    void Show() override { ++shows; }
    void Destroy() override { destroyed = true; }
    void AnswerLoaded() {
        loaded = true;
        if (auto fn = onAdLoaded) fn();
    }
    void AnswerFailed() {
        if (auto fn = onAdFailedToLoad) fn("no fill");
    }
    // Earning and closing are separate answers, so a test can close the advert without a reward or
    // choose which comes first.
    void AnswerEarned() {
        if (auto fn = onUserEarnedReward) fn();
    }
    void AnswerClosed() {
        if (auto fn = onAdClosed) fn();
    }
};

// Unlike the other adverts, a banner counts as loaded from its first LoadAd and needs no answer.
struct FakeBanner : sdk::BannerView {
    std::string unitId;
    int loads = 0;
    void LoadAd() override { ++loads; }
    bool IsLoaded() const override { return loads > 0; }
    void Destroy() override {}
};

struct FakeDisplayAds : sdk::DisplayAdSdk {
    int initializes = 0;
    std::vector<std::shared_ptr<FakeBanner>> banners;
    std::vector<std::shared_ptr<FakeInterstitial>> interstitials;
    std::vector<std::shared_ptr<FakeRewarded>> rewardeds;
    // The completion callback is dropped, so code that waits for it never goes on; only the count
    // shows the call.
    void Initialize(std::function<void()>) override { ++initializes; }
    std::shared_ptr<sdk::BannerView> CreateBanner(const std::string& id, sdk::AdPosition) override {
        // The list and the caller share one object, so a test can still inspect an advert after
        // the game has let go of it.
        banners.push_back(std::make_shared<FakeBanner>());
        banners.back()->unitId = id;
        return banners.back();
    }
    std::shared_ptr<sdk::InterstitialAd> CreateInterstitial(const std::string& id) override {
        interstitials.push_back(std::make_shared<FakeInterstitial>());
        interstitials.back()->unitId = id;
        return interstitials.back();
    }
    std::shared_ptr<sdk::RewardedAd> CreateRewarded(const std::string& id) override {
        rewardeds.push_back(std::make_shared<FakeRewarded>());
        rewardeds.back()->unitId = id;
        return rewardeds.back();
    }
};

struct FakeVideoAds : sdk::VideoAdSdk {
    std::vector<std::pair<std::string, bool>> initializes;  // game id, test mode
    bool ready = false;
    std::vector<std::string> shown;
    std::function<void(sdk::ShowResult)> pending;
    void Initialize(const std::string& gameId, bool testMode) override {
        initializes.emplace_back(gameId, testMode);
    }
    // One flag answers for every placement.
    bool IsReady(std::string_view) const override { return ready; }
    void Show(const std::string& placement, std::function<void(sdk::ShowResult)> cb) override {
        shown.push_back(placement);
        // Only one callback is held: a second Show before an Answer replaces the first one's.
        pending = std::move(cb);
    }
    void Answer(sdk::ShowResult result) {
        // The callback is taken out and the field cleared before the call, because the callback
        // may call Show again; clearing afterwards would wipe the new one. A second Answer without
        // a new Show does nothing.
        auto cb = std::move(pending);
        pending = nullptr;
        if (cb) cb(result);
    }
};

// A file that cannot be opened gives an empty list, the same as an empty file.
inline std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Replaces the whole file; binary mode keeps line ends as given. The folder must already exist.
inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The state environment on a chosen fixture folder, a fresh data folder and fresh services.
class ServicesTest : public state_test::StateTest {
  protected:
    explicit ServicesTest(std::string fixture = "services") : fixture_(std::move(fixture)) {}
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() /
                  ("dashline-services-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an earlier run may have left if it ended before TearDown.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        oldDataDir_ = platform::Application::dataDir();
        platform::Application::SetDataDir(dataDir);
        sdk::SdkHub::Reset();
        StateTest::SetUp();
        // Set after the base SetUp, so that the chosen fixture folder is the one in force when the
        // test body starts.
        platform::Resources::SetRoot(std::string(DASHLINE_FIXTURES_DIR) + "/" + fixture_);
    }
    void TearDown() override {
        // The base goes first, while the hub and folder are still there. The folder is deleted
        // last, once the application no longer points at it.
        StateTest::TearDown();
        sdk::SdkHub::Reset();
        platform::Application::SetForceOffline(false);
        platform::Application::SetDataDir(oldDataDir_);
        std::filesystem::remove_all(dataDir);
    }
    std::vector<std::string> AnalyticsLines() const {
        return ReadLines(dataDir / "analytics.jsonl");
    }
    int LinesContaining(std::string_view text) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(text) != std::string::npos;
        return n;
    }

    std::filesystem::path dataDir;

  private:
    std::string fixture_;
    std::filesystem::path oldDataDir_;
};

}  // namespace services_test
