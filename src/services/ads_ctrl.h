#pragma once
// The game's one entry to advertising: a banner at the bottom from start-up on, interstitials
// between plays and rewarded videos. Rewarded videos prefer the display-ad service's rewarded ad
// and fall back to the video-ad service's placement. Every ad start is reported to analytics.
//
// The services are those of platform::sdk::SdkHub (locally: house adverts). Their answers come
// on the main thread, frames after the request. At any time there is one interstitial and one
// rewarded ad object; each is replaced after every close or load failure, so a fresh ad is always
// loading once the previous one has been used. Load failures are retried at once, without limit
// (each retry waits out the service's own load time).
//
// Only one rewarded video and one interstitial are in progress: a new request replaces the
// stored callback.

#include <functional>
#include <memory>
#include <string>

#include "core/game_types.h"
#include "platform/scene/routine.h"
#include "platform/sdk/house_ads.h"

namespace game {

class IUiCtrl;
struct DashlineConfig;

class AdsCtrl {
  public:
    // The video-ad placement of the rewarded video.
    static constexpr const char* _rewardedPId = "rewardedVideo";

    // Ad unit and game ids come from the build settings (dashline-config).
    explicit AdsCtrl(const DashlineConfig& config);
    ~AdsCtrl();
    AdsCtrl(const AdsCtrl&) = delete;
    AdsCtrl& operator=(const AdsCtrl&) = delete;

    // One-time set-up; later calls do nothing. The UI root is not used.
    void Init(IUiCtrl* gameUi);
    // A routine (the game manager runs it): request and show the banner, for the whole process.
    platform::Routine RequestBanner();
    // The local adverts speak the player's language: their texts from the captions of the
    // current language (Init and every change of language call it).
    static void ApplyCaptions();

    bool IsRewardAdReady() const;
    // finishCb(true) when the reward is earned, finishCb(false) when not (or when no ad is ready).
    void ShowVideo(BoolCallback finishCb);
    // cb(true) once: when the interstitial closes, or at once when none can be shown.
    void ShowInterstitial(BoolCallback cb);

    const std::string& androidId() const { return _androidId; }
    const std::string& bannerId() const { return _bannerId; }
    const std::string& interstitialId() const { return _interstitialId; }
    const std::string& videoId() const { return _videoId; }
    bool initialized() const { return _initialized; }

  private:
    // Wraps a service handler so that it does nothing once this controller is gone (the services
    // outlive it: they belong to the process).
    template <class F>
    auto Guarded(F fn) {
        return [life = std::weak_ptr<void>(_life), fn](auto&&... args) {
            if (!life.expired()) fn(std::forward<decltype(args)>(args)...);
        };
    }
    bool TestMode() const;
    void LoadInterstitial();
    // Answers the interstitial request in progress, once.
    void FinishInterstitial();
    void LoadRewardedAd();
    void ReportReward(bool success);

    std::string _androidId;
    std::string _iosId;
    std::string _bannerId;
    std::string _interstitialId;
    std::string _videoId;
    platform::sdk::HouseAdsDef _houseAds;
    bool _initialized = false;
    bool _canAcquireReward = false;
    std::shared_ptr<platform::sdk::BannerView> _bannerView;
    std::shared_ptr<platform::sdk::InterstitialAd> _interstitial;
    std::shared_ptr<platform::sdk::RewardedAd> _rewardedAd;
    BoolCallback _finishCb;
    BoolCallback _interstitialCb;
    std::shared_ptr<void> _life = std::make_shared<int>(0);
};

}  // namespace game
