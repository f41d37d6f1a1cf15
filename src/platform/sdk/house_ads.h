#pragma once
// The local advert service: our own "house" adverts in place of an ad network, so a player sees
// where adverts go and a test can drive every outcome. It serves both ad interfaces.
//
// - Loads finish loadLatencySec after the request; a share fillRate of them succeeds (the rest
//   report "no fill"), drawn from the service's own seeded sequence so that adverts never shift
//   the game's Random.
// - A shown interstitial or rewarded ad covers the screen with a countdown (labelled as a test
//   ad once the video side was initialised in test mode) and closes itself at the end; a rewarded
//   ad watched to the end earns its reward. The close control ("Skip" on interstitials after
//   skipAfterSec, "Close" on rewarded ads at any time, which forfeits the reward) and the back
//   key leave early. Taps of the frame in which the ad was shown are not its own.
// - A loaded banner is a strip at the bottom of the screen, above the safe-area inset.
// - Everything runs on Update, once per frame on unscaled time: in headless runs an advert
//   "plays" by game time, so autoplay and tests watch them like a player.
//
// While a full-screen ad is up, AdScreen::IsShowingFullscreen() is true.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/sdk/display_ad_sdk.h"
#include "platform/sdk/video_ad_sdk.h"

namespace platform::render {
class Overlay;
}

namespace platform::sdk {

// What the adverts say, in the player's language: the game fills it from its captions. "{0}" in
// the countdowns stands for the whole seconds left.
struct HouseAdTexts {
    std::string banner = "DASHLINE  -  race the world!";
    std::string title = "DASHLINE";
    std::string tagline = "New arenas. New rivals. Keep running.";
    std::string rewardIn = "Reward in {0}";
    std::string endsIn = "Advert ends in {0}";
    std::string skipIn = "Skip in {0}";
    std::string close = "Close";
    std::string skip = "Skip";
    std::string testTag = "TEST AD";
};

struct HouseAdsDef {
    double loadLatencySec = 0.5;
    double fillRate = 1.0;  // 0..1
    double videoSec = 5;
    double interstitialSec = 3;
    double skipAfterSec = 2;
    uint64_t seed = 1;
};

class HouseAds : public DisplayAdSdk,
                 public VideoAdSdk,
                 public std::enable_shared_from_this<HouseAds> {
  public:
    enum class Showing { None, Interstitial, Rewarded, Video };
    static constexpr int kOverlayOrder = 20000;  // above the UI and the scene fades

    // Use through a shared_ptr (the ads it makes refer back to it weakly).
    static std::shared_ptr<HouseAds> Create(const HouseAdsDef& def = {});
    ~HouseAds() override;

    // New settings apply to loads and shows requested from now on; the fill sequence restarts.
    void Configure(const HouseAdsDef& def);
    const HouseAdsDef& def() const { return def_; }
    // Texts left empty keep the service's own (English) ones.
    void SetTexts(const HouseAdTexts& texts);
    const HouseAdTexts& texts() const { return texts_; }

    void Initialize(std::function<void()> done) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId,
                                             AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId) override;

    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady(std::string_view placementId) const override;
    void Show(const std::string& placementId, std::function<void(ShowResult)> resultCb) override;

    // Once per frame: finishes due loads, delivers events, runs the ad on screen (this frame's
    // taps and back key included).
    void Update(double dtSec);

    bool testMode() const { return testMode_; }
    bool bannerShown() const;
    // Height of the banner strip in window pixels (a 320 × 50 banner on a 360-unit-wide phone).
    static int BannerHeightPx();
    Showing showing() const { return onScreen_ ? onScreen_->kind : Showing::None; }
    // Seconds left of the ad on screen (0 when none).
    double remainingSec() const;
    bool canClose() const;
    // The close control in window pixels (empty when no ad or no control is up).
    SDL_FRect closeRect() const;
    // Leaves the ad on screen as the close control does, when it is offered.
    void Close();

    void Draw(render::Overlay& overlay) const;

  private:
    class Banner;
    class Interstitial;
    class Rewarded;
    enum class LoadState { Idle, Loading, Loaded, Used, Destroyed };
    struct AdLoad;  // what the three ad objects share: load state and the time left of a load
    struct OnScreen {
        Showing kind = Showing::None;
        std::shared_ptr<Interstitial> interstitial = {};
        std::shared_ptr<Rewarded> rewarded = {};
        std::function<void(ShowResult)> videoCb = {};
        double elapsedSec = 0;
        double lengthSec = 0;
        int64_t shownFrame = 0;
    };

    explicit HouseAds(const HouseAdsDef& def);
    bool DrawFill();
    void BeginShow(OnScreen screen);
    void Finish(bool watchedToEnd);
    void Later(std::function<void()> fn) { later_.push_back(std::move(fn)); }
    void UpdateLoads(double dtSec);

    HouseAdsDef def_;
    HouseAdTexts texts_;
    std::mt19937_64 fill_;
    int drawerId_ = 0;
    bool reserving_ = false;  // this service set Screen::reservedBottom
    bool testMode_ = false;
    bool videoInitialized_ = false;
    bool videoReady_ = false;
    double videoLoadLeftSec_ = 0;
    std::vector<std::weak_ptr<Banner>> banners_;
    std::vector<std::weak_ptr<Interstitial>> interstitials_;
    std::vector<std::weak_ptr<Rewarded>> rewardeds_;
    std::vector<std::function<void()>> later_;  // events owed to callers, delivered next Update
    std::optional<OnScreen> onScreen_;
};

}  // namespace platform::sdk
