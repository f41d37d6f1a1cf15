#pragma once
// What the reward popup tests share: the popup fixture (shipped tables, the game's popup
// templates, a world with a "PopupParent"), the game manager for the player's purse and the
// adverts, and the local house adverts driven to fill, be watched or be closed early.

#include <gtest/gtest.h>

#include <functional>

#include "../ui/popup_test_env.h"
#include "core/game_mgr.h"
#include "platform/app/application.h"
#include "platform/sdk/house_ads.h"
#include "platform/sdk/sdk_hub.h"
#include "services/ads_ctrl.h"
#include "state/game_info.h"
#include "state/inven_info.h"

namespace reward_test {

// Where a gem flies to: the gem counter of the top bar.
inline const platform::Vector3 kGemIcon{120, 590, 0};

class RewardPopupTest : public popup_test::PopupTest {
  protected:
    void SetUp() override {
        PopupTest::SetUp();
        platform::Application::SetForceOnline(true);
        platform::sdk::SdkHub::Reset();
        game = game::GameMgr::Instance();
        ASSERT_NE(game, nullptr);
        info = &game->gameInfo();
        game->adsCtrl().Init(nullptr);
        SetAdFill(1.0);
    }
    void TearDown() override {
        PopupTest::TearDown();
        platform::sdk::SdkHub::Reset();
        platform::Application::SetForceOnline(false);
        platform::Application::SetForceOffline(false);
    }

    // Loads from now on fill with this share; adverts are short so tests watch them whole.
    static void SetAdFill(double fillRate, double videoSec = 0.5) {
        platform::sdk::SdkHub::houseAds().Configure({.loadLatencySec = 0.1,
                                                     .fillRate = fillRate,
                                                     .videoSec = videoSec,
                                                     .interstitialSec = 0.5,
                                                     .skipAfterSec = 0.1});
    }
    static platform::sdk::HouseAds& Ads() { return platform::sdk::SdkHub::houseAds(); }
    static bool AdOnScreen() { return Ads().showing() != platform::sdk::HouseAds::Showing::None; }

    void StepSec(double sec) { Step(static_cast<int>(sec * 60 + 0.5)); }
    // Frames until `done` holds, at most `maxSec` of them; false when it never did.
    bool StepUntil(const std::function<bool()>& done, double maxSec = 10) {
        for (int i = 0; i < static_cast<int>(maxSec * 60); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    bool WaitAdReady() {
        return StepUntil([this] { return game->adsCtrl().IsRewardAdReady(); });
    }
    // The advert on screen plays to its end.
    bool WatchAd() {
        if (!StepUntil([] { return AdOnScreen(); }, 2)) return false;
        return StepUntil([] { return !AdOnScreen(); });
    }
    // The advert on screen is closed before its end (no reward).
    bool CloseAdEarly() {
        if (!StepUntil([] { return AdOnScreen(); }, 2)) return false;
        Step();
        Ads().Close();
        return StepUntil([] { return !AdOnScreen(); }, 2);
    }

    double Gold() const { return info->invenInfo().Balance(); }
    double Gems() const { return info->invenInfo().Gem(); }
    static bool IsBool(const std::any& data, bool value) {
        const bool* b = std::any_cast<bool>(&data);
        return b && *b == value;
    }

    game::GameMgr* game = nullptr;
    game::GameInfo* info = nullptr;
};

}  // namespace reward_test
