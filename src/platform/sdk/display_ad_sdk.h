#pragma once
// The display-ad service: a banner, interstitials and rewarded ads, each by ad unit id.
//
// Ad objects report through event slots, one handler per slot: subscribing assigns the slot,
// unsubscribing clears it. Events arrive on the main thread from the service's per-frame step,
// never from inside the call that asked for them (LoadAd, Show), so a handler may load or show
// again without re-entering the service.
//
// Lifetime: ad objects are shared. The service holds the ad whose event it is delivering until the
// handler returns, so a handler may Destroy and drop its own ad. A destroyed ad raises no more
// events and cannot be loaded or shown again.

#include <functional>
#include <memory>
#include <string>

namespace platform::sdk {

enum class AdPosition { Bottom };

class BannerView {
  public:
    virtual ~BannerView() = default;
    // Requests content for the banner (an empty ad request); it shows once loaded.
    virtual void LoadAd() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Destroy() = 0;
};

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd() = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the loaded ad full-screen; onAdClosed follows when the player leaves it.
    virtual void Show() = 0;
    virtual void Destroy() = 0;

    std::function<void()> onAdLoaded;
    std::function<void(const std::string& reason)> onAdFailedToLoad;
    std::function<void()> onAdClosed;
};

class RewardedAd {
  public:
    virtual ~RewardedAd() = default;
    virtual void LoadAd() = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the loaded ad full-screen. Watched to the end: onUserEarnedReward, then onAdClosed.
    // Left early: onAdClosed only. Not loaded (or another ad on screen): onAdFailedToShow.
    virtual void Show() = 0;
    virtual void Destroy() = 0;

    std::function<void()> onAdLoaded;
    std::function<void(const std::string& reason)> onAdFailedToLoad;
    std::function<void(const std::string& reason)> onAdFailedToShow;
    std::function<void()> onUserEarnedReward;
    std::function<void()> onAdClosed;
};

class DisplayAdSdk {
  public:
    virtual ~DisplayAdSdk() = default;
    // `done` runs once the service is ready (the game ignores it).
    virtual void Initialize(std::function<void()> done) = 0;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId,
                                                     AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId) = 0;
};

}  // namespace platform::sdk
