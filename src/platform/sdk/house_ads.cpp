/*
 * Plays banners, interstitials, rewarded ads and a placement video inside the process, with
 * countdowns for loading and a seeded random draw for fill. Update drives it all: it runs owed
 * callbacks, advances loads, reserves the banner strip, then handles input and time for the advert
 * on screen. The full-screen kinds share the one slot onScreen_, filled by BeginShow and emptied
 * by Finish, and the AdScreen flag follows it. Ad objects and the service refer to each other
 * weakly, but the slot holds a shown ad strongly until its closing events are delivered.
 */
#include "platform/sdk/house_ads.h"

#include <algorithm>

#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/input/input.h"
#include "platform/render/graphics.h"
#include "platform/sdk/ad_screen.h"
#include "platform/time/time.h"

namespace platform::sdk {

// Load state shared by the ad classes. A load goes from Idle to Loading, then to Loaded, or back
// to Idle when there is no fill; showing makes it Used, from which it may load again. Destroyed is
// final.
struct HouseAds::AdLoad {
    LoadState state = LoadState::Idle;
    double leftSec = 0;

    // Starts a load that answers after the latency, unless the ad is gone or already loaded
    // (a loaded ad keeps its fill until it is shown).
    void Request(const std::weak_ptr<HouseAds>& service) {
        auto s = service.lock();
        if (!s || state == LoadState::Destroyed || state == LoadState::Loaded) return;
        // A request during Loading also gets here and restarts the countdown: with a latency of 1
        // s, asking again after 0.6 s moves the answer to 1.6 s.
        state = LoadState::Loading;
        leftSec = s->def_.loadLatencySec;
    }
    // Counts a running load down; true once when it answers.
    bool Answers(double dtSec) { return state == LoadState::Loading && (leftSec -= dtSec) <= 0; }
};

class HouseAds::Banner final : public BannerView, public HouseAds::AdLoad {
  public:
    explicit Banner(std::weak_ptr<HouseAds> service) : service_(std::move(service)) {}
    void LoadAd() override { Request(service_); }
    bool IsLoaded() const override { return state == LoadState::Loaded; }
    // bannerShown stops counting this banner, so the next Update gives its strip back unless
    // another banner is loaded.
    void Destroy() override { state = LoadState::Destroyed; }

  private:
    std::weak_ptr<HouseAds> service_;
};

class HouseAds::Interstitial final : public InterstitialAd,
                                     public HouseAds::AdLoad,
                                     public std::enable_shared_from_this<HouseAds::Interstitial> {
  public:
    explicit Interstitial(std::weak_ptr<HouseAds> service) : service_(std::move(service)) {}
    void LoadAd() override { Request(service_); }
    bool IsLoaded() const override { return state == LoadState::Loaded; }
    void Show() override;
    // Empty slots silence callbacks already queued and the closing events of an ad still on
    // screen. Clearing them also releases whatever the handlers captured, which may include a
    // shared pointer to this very ad.
    void Destroy() override {
        state = LoadState::Destroyed;
        onAdLoaded = nullptr;
        onAdFailedToLoad = nullptr;
        onAdClosed = nullptr;
    }

  private:
    std::weak_ptr<HouseAds> service_;
};

class HouseAds::Rewarded final : public RewardedAd,
                                 public HouseAds::AdLoad,
                                 public std::enable_shared_from_this<HouseAds::Rewarded> {
  public:
    explicit Rewarded(std::weak_ptr<HouseAds> service) : service_(std::move(service)) {}
    void LoadAd() override { Request(service_); }
    bool IsLoaded() const override { return state == LoadState::Loaded; }
    void Show() override;
    void Destroy() override {
        state = LoadState::Destroyed;
        onAdLoaded = nullptr;
        onAdFailedToLoad = nullptr;
        onAdFailedToShow = nullptr;
        onUserEarnedReward = nullptr;
        onAdClosed = nullptr;
    }

  private:
    std::weak_ptr<HouseAds> service_;
};

namespace {
// Calls a copy of the slot, so a handler that reassigns or clears its own slot is safe.
template <class Slot, class... Args>
void Fire(const Slot& slot, Args&&... args) {
    if (Slot fn = slot) fn(std::forward<Args>(args)...);
}
}  // namespace

void HouseAds::Interstitial::Show() {
    auto s = service_.lock();
    if (!s || state == LoadState::Destroyed) return;
    // The strong reference goes into the queued callback or the screen slot, so the ad outlives a
    // caller that drops it right after Show.
    auto me = shared_from_this();
    if (state != LoadState::Loaded || s->onScreen_) {
        // Closing at once keeps the caller's flow going; an interstitial has no failure event.
        Debug::LogWarning(state != LoadState::Loaded
                              ? "ads: interstitial shown before it loaded"
                              : "ads: interstitial shown over another advert");
        s->Later([me] { Fire(me->onAdClosed); });
        return;
    }
    // One load pays for one showing; another Show needs a new LoadAd first.
    state = LoadState::Used;
    s->BeginShow(OnScreen{
        .kind = Showing::Interstitial, .interstitial = me, .lengthSec = s->def_.interstitialSec});
}

void HouseAds::Rewarded::Show() {
    auto s = service_.lock();
    if (!s || state == LoadState::Destroyed) return;
    auto me = shared_from_this();
    // A refusal leaves the state alone, so an ad that was loaded can still be shown once the
    // screen is free. The reason tests the load first: an unloaded ad reports "not loaded" even
    // while another advert is up.
    if (state != LoadState::Loaded || s->onScreen_) {
        const std::string reason =
            state != LoadState::Loaded ? "not loaded" : "another advert is showing";
        s->Later([me, reason] { Fire(me->onAdFailedToShow, reason); });
        return;
    }
    state = LoadState::Used;
    s->BeginShow(
        OnScreen{.kind = Showing::Rewarded, .rewarded = me, .lengthSec = s->def_.videoSec});
}

// The service has to be owned by a shared_ptr: the Create functions hand out weak_from_this, and
// Update calls shared_from_this.
std::shared_ptr<HouseAds> HouseAds::Create(const HouseAdsDef& def) {
    return std::shared_ptr<HouseAds>(new HouseAds(def));
}

HouseAds::HouseAds(const HouseAdsDef& def) : def_(def), fill_(def.seed) {
    // The drawer captures a bare this, so it must be removed before the object goes, which the
    // destructor does.
    drawerId_ = Graphics::AddOverlayDrawer(kOverlayOrder, [this](render::Overlay& o) { Draw(o); });
}

// Takes back the process-wide state this object set. An advert still on screen disappears without
// its closing events.
HouseAds::~HouseAds() {
    Graphics::RemoveOverlayDrawer(drawerId_);
    if (reserving_) Screen::SetReservedBottom(0);
    if (onScreen_) AdScreen::SetShowingFullscreen(false);
}

// Reseeding restarts the sequence of fills and misses. Countdowns already running keep their
// remaining time, and an advert on screen keeps the length copied when it was shown, but a new
// skipAfterSec applies to it at once.
void HouseAds::Configure(const HouseAdsDef& def) {
    def_ = def;
    def_.fillRate = std::clamp(def_.fillRate, 0.0, 1.0);
    fill_.seed(def.seed);
}

bool HouseAds::DrawFill() {
    // 53 bits to [0, 1): the engine's output is fixed by the standard, unlike its distributions.
    const double u = static_cast<double>(fill_() >> 11) * 0x1.0p-53;
    // u stays below 1, so a rate of 1 fills every time and a rate of 0 never does. For example, an
    // engine value of 2^62 shifts to 2^51 and gives u = 0.25, a fill at rate 0.5 and a miss at
    // 0.25.
    return u < def_.fillRate;
}

void HouseAds::Initialize(std::function<void()> done) {
    if (done) Later(std::move(done));
}

std::shared_ptr<BannerView> HouseAds::CreateBanner(const std::string&, AdPosition) {
    auto banner = std::make_shared<Banner>(weak_from_this());
    // The list holds a weak reference: the caller owns the banner, and UpdateLoads prunes the
    // entry once the banner is dropped.
    banners_.push_back(banner);
    return banner;
}

std::shared_ptr<InterstitialAd> HouseAds::CreateInterstitial(const std::string&) {
    auto ad = std::make_shared<Interstitial>(weak_from_this());
    interstitials_.push_back(ad);
    return ad;
}

std::shared_ptr<RewardedAd> HouseAds::CreateRewarded(const std::string&) {
    auto ad = std::make_shared<Rewarded>(weak_from_this());
    rewardeds_.push_back(ad);
    return ad;
}

void HouseAds::Initialize(const std::string&, bool testMode) {
    testMode_ = testMode;
    // A repeated call may change the test mode but must not restart the video's countdown.
    if (videoInitialized_) return;
    videoInitialized_ = true;
    videoLoadLeftSec_ = def_.loadLatencySec;
}

bool HouseAds::IsReady(std::string_view) const {
    // A loaded video stays loaded under another advert; it just is not offered until the screen is
    // free.
    return videoReady_ && !onScreen_;
}

void HouseAds::Show(const std::string&, std::function<void(ShowResult)> resultCb) {
    // Failure is reported through Later, not from inside this call, and leaves a ready video ready
    // for the next attempt.
    if (!videoReady_ || onScreen_) {
        Later([cb = std::move(resultCb)] {
            if (cb) cb(ShowResult::Failed);
        });
        return;
    }
    videoReady_ = false;
    BeginShow(OnScreen{
        .kind = Showing::Video, .videoCb = std::move(resultCb), .lengthSec = def_.videoSec});
}

void HouseAds::BeginShow(OnScreen screen) {
    // Update compares this frame number to ignore input in the frame the advert opened.
    screen.shownFrame = Time::frameCount();
    onScreen_ = std::move(screen);
    AdScreen::SetShowingFullscreen(true);
}

bool HouseAds::bannerShown() const {
    return std::any_of(banners_.begin(), banners_.end(), [](const std::weak_ptr<Banner>& w) {
        auto b = w.lock();
        return b && b->state == LoadState::Loaded;
    });
}

double HouseAds::remainingSec() const {
    return onScreen_ ? std::max(0.0, onScreen_->lengthSec - onScreen_->elapsedSec) : 0.0;
}

void HouseAds::SetTexts(const HouseAdTexts& texts) {
    const HouseAdTexts fallback;
    auto pick = [](const std::string& given, const std::string& own) {
        return given.empty() ? own : given;
    };
    // An empty text selects the built-in wording, not the one set by an earlier call.
    texts_ = HouseAdTexts{.banner = pick(texts.banner, fallback.banner),
                          .title = pick(texts.title, fallback.title),
                          .tagline = pick(texts.tagline, fallback.tagline),
                          .rewardIn = pick(texts.rewardIn, fallback.rewardIn),
                          .endsIn = pick(texts.endsIn, fallback.endsIn),
                          .skipIn = pick(texts.skipIn, fallback.skipIn),
                          .close = pick(texts.close, fallback.close),
                          .skip = pick(texts.skip, fallback.skip),
                          .testTag = pick(texts.testTag, fallback.testTag)};
}

bool HouseAds::canClose() const {
    if (!onScreen_) return false;
    // Rewarded ads and videos can be left at any moment, at the price of the reward or a Skipped
    // result; an interstitial holds the player until skipAfterSec.
    return onScreen_->kind != Showing::Interstitial || onScreen_->elapsedSec >= def_.skipAfterSec;
}

void HouseAds::Close() {
    // Leaving a 15 s video after 4 s passes false, which becomes ShowResult::Skipped.
    if (canClose()) Finish(onScreen_->elapsedSec >= onScreen_->lengthSec);
}

// Needs an advert on screen, which both callers check first. The slot and the flag are cleared
// before the handlers run, so a handler can show the next advert at once; clearing them afterwards
// would wipe out that new showing. The local record keeps the ad alive meanwhile.
void HouseAds::Finish(bool watchedToEnd) {
    OnScreen done = std::move(*onScreen_);
    onScreen_.reset();
    AdScreen::SetShowingFullscreen(false);
    switch (done.kind) {
        case Showing::Interstitial:
            Fire(done.interstitial->onAdClosed);
            break;
        case Showing::Rewarded:
            if (watchedToEnd) Fire(done.rewarded->onUserEarnedReward);
            // If the reward handler destroyed the ad, this slot is already empty and nothing
            // fires.
            Fire(done.rewarded->onAdClosed);
            break;
        case Showing::Video:
            // The placement fetches its next video.
            videoLoadLeftSec_ = def_.loadLatencySec;
            if (done.videoCb)
                done.videoCb(watchedToEnd ? ShowResult::Finished : ShowResult::Skipped);
            break;
        case Showing::None:
            break;
    }
}

void HouseAds::UpdateLoads(double dtSec) {
    // Handlers create and load new ads while we deliver, so the lists may grow under the walk:
    // it goes by index up to the count at its start (an ad made meanwhile answers from the next
    // frame on), holding each ad by a strong reference. No list is copied, so a frame allocates
    // nothing here.
    for (size_t i = 0, n = banners_.size(); i < n; ++i)
        if (auto b = banners_[i].lock(); b && b->Answers(dtSec))
            b->state = LoadState::Loaded;  // always filled
    // Interstitials and rewarded ads are filled at the fill rate.
    auto deliver = [&](auto& ads) {
        for (size_t i = 0, n = ads.size(); i < n; ++i) {
            auto ad = ads[i].lock();
            if (!ad || !ad->Answers(dtSec)) continue;
            // Each answer takes one draw, so with a given seed the results depend on the order in
            // which loads answer: interstitials, then rewarded ads, then the video within one
            // update.
            if (DrawFill()) {
                // Set before the event so that the handler can call Show straight away.
                ad->state = LoadState::Loaded;
                Fire(ad->onAdLoaded);
            } else {
                // Idle comes before the event because the handler may call LoadAd; setting it
                // afterwards would cancel that new load.
                ad->state = LoadState::Idle;
                Fire(ad->onAdFailedToLoad, std::string("no fill"));
            }
        }
    };
    deliver(interstitials_);
    deliver(rewardeds_);
    // The subtraction comes last in the condition, so time counts only while a video is wanted and
    // none is playing. With a latency of 1 s, a miss at 1 s leads to the next draw at about 2 s.
    if (videoInitialized_ && !videoReady_ && !(onScreen_ && onScreen_->kind == Showing::Video) &&
        (videoLoadLeftSec_ -= dtSec) <= 0) {
        // No fill: the placement tries again after another latency.
        videoReady_ = DrawFill();
        videoLoadLeftSec_ = def_.loadLatencySec;
    }
    auto prune = [](auto& list) { std::erase_if(list, [](const auto& w) { return w.expired(); }); };
    // Pruning waits until the walks are over, since erasing entries would shift the indices they
    // use.
    prune(banners_);
    prune(interstitials_);
    prune(rewardeds_);
}

void HouseAds::Update(double dtSec) {
    auto keep = shared_from_this();  // a handler may drop the last outside reference
    // Moving the queue out lets callbacks queue more work without disturbing the loop; what they
    // add runs in the next Update.
    auto owed = std::move(later_);
    // A moved-from container has an unspecified content, so it is emptied explicitly.
    later_.clear();
    for (auto& fn : owed) fn();
    UpdateLoads(dtSec);
    // The banner keeps its strip for as long as it is up, even under a full-screen advert, so the
    // UI above it does not jump when an advert opens or closes.
    reserving_ = bannerShown();
    // The strip includes the safe area: a 100 px banner above a 34 px inset reserves 134 px.
    // Passing 0 releases it.
    Screen::SetReservedBottom(reserving_ ? BannerHeightPx() + Screen::safeBottom() : 0);
    if (!onScreen_) return;
    // The tap that opened the advert may still be in this frame's input and must not close it too.
    if (onScreen_->shownFrame != Time::frameCount()) {
        const SDL_FRect close = closeRect();
        for (const Vector2& tap : Input::taps()) {
            const SDL_FPoint p{tap.x, tap.y};
            // An earlier tap may have closed the advert and emptied the slot, so it is tested
            // again for each tap and before the back key.
            if (onScreen_ && canClose() && SDL_PointInFRect(&p, &close)) Close();
        }
        if (onScreen_ && Input::backKeyUp()) Close();
    }
    if (!onScreen_) return;
    // Time is added after input, so a close in this frame is judged by the time watched up to the
    // previous update.
    onScreen_->elapsedSec += dtSec;
    // Running out of time counts as watched to the end, which earns the reward or the Finished
    // result without a tap.
    if (onScreen_->elapsedSec >= onScreen_->lengthSec) Finish(true);
}

}  // namespace platform::sdk
