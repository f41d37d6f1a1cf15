/*
 * Runs three kinds of advert over the process-wide services: a banner, interstitials and rewarded
 * videos. Init hands over the settings and captions, then starts loading one interstitial and one
 * rewarded ad, so that a later show request finds something ready. A show request stores the
 * caller's callback; the ad's handlers load a replacement and answer that callback through
 * FinishInterstitial or ReportReward. Handlers that touch the controller are wrapped by Guarded,
 * which ties them to the lifetime of _life.
 */
#include "services/ads_ctrl.h"

#include "core/dashline_config.h"
#include "core/game_mgr.h"
#include "data/resource_mgr.h"
#include "data/resource_mgr_util.h"
#include "data/table_load_error.h"
#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/sdk/display_ad_sdk.h"
#include "platform/sdk/house_ads.h"
#include "platform/sdk/sdk_hub.h"
#include "platform/sdk/video_ad_sdk.h"
#include "services/vanta_service_ctrl.h"
#include "state/account_info.h"
#include "state/game_info.h"
#include "util/common_util.h"

namespace game {

using platform::sdk::SdkHub;

// Stores the settings and contacts no service; that waits for Init.
AdsCtrl::AdsCtrl(const DashlineConfig& config)
    : _androidId(config.videoAdAndroidGameId),
      _iosId(config.videoAdIosGameId),
      _bannerId(config.adBannerId),
      _interstitialId(config.adInterstitialId),
      _videoId(config.adVideoId),
      _houseAds{.loadLatencySec = config.adLoadLatencySec,
                .fillRate = config.adFillRate,
                .videoSec = config.adVideoSec,
                .interstitialSec = config.adInterstitialSec,
                .skipAfterSec = config.adSkipAfterSec} {}

// _life is declared last and so is destroyed first among the members: from then on a Guarded
// handler finds its weak pointer expired and does nothing.
AdsCtrl::~AdsCtrl() {
    // The services keep their objects; make sure none of them calls back into us.
    if (_interstitial) _interstitial->Destroy();
    if (_rewardedAd) _rewardedAd->Destroy();
}

// Callers read a test id from the settings table only after this returned true, so a table that
// cannot load leaves them on the ids from the build settings.
bool AdsCtrl::TestMode() const {
    try {
        return ResourceMgrUtil::SettingLoader()._testMode;
    } catch (const TableLoadError& e) {
        platform::Debug::LogError(std::string("ads: no settings table, adverts run live: ") +
                                  e.what());
        return false;
    }
}

void AdsCtrl::Init(IUiCtrl*) {
    if (_initialized) return;
    _initialized = true;
    // The local house adverts take their fill rate and lengths from the build settings.
    SdkHub::houseAds().Configure(_houseAds);
    // Fill rate, lengths and texts are handed over before the first ads are requested below.
    ApplyCaptions();
    SdkHub::displayAds().Initialize(nullptr);
    LoadInterstitial();
    LoadRewardedAd();
    SdkHub::videoAds().Initialize(_androidId, TestMode());
}

void AdsCtrl::ApplyCaptions() {
    // The catch sits around a single caption, so one that cannot be read comes back empty and the
    // others are still looked up.
    auto capt = [](const char* id) {
        try {
            return ResourceMgr::GetCapt(id);
        } catch (const TableLoadError&) {
            return std::string();  // the service keeps its own text; the table's failure is told
                                   // where it loads
        }
    };
    SdkHub::houseAds().SetTexts({.banner = capt("ad_banner"),
                                 .title = capt("ad_title"),
                                 .tagline = capt("ad_tagline"),
                                 .rewardIn = capt("ad_reward_in"),
                                 .endsIn = capt("ad_ends_in"),
                                 .skipIn = capt("ad_skip_in"),
                                 .close = capt("ad_close"),
                                 .skip = capt("ad_skip"),
                                 .testTag = capt("ad_test_tag")});
}

platform::Routine AdsCtrl::RequestBanner() {
    // The test id overwrites the configured one, so bannerId() returns the test id from here on.
    // The other two ad units do the same.
    if (TestMode()) _bannerId = ResourceMgrUtil::SettingLoader()._testAosBanner;
    _bannerView = SdkHub::displayAds().CreateBanner(_bannerId, platform::sdk::AdPosition::Bottom);
    _bannerView->LoadAd();
    // The body needs a co_await to be a coroutine at all; this one gives up a single frame and
    // then ends, while _bannerView keeps the banner.
    co_await platform::NextFrame{};
}

void AdsCtrl::LoadInterstitial() {
    if (TestMode()) _interstitialId = ResourceMgrUtil::SettingLoader()._testAosInterstitial;
    _interstitial = SdkHub::displayAds().CreateInterstitial(_interstitialId);
    _interstitial->LoadAd();
    // The handlers capture a raw pointer: a shared one, stored inside the ad it points to, would
    // keep that ad alive for good.
    platform::sdk::InterstitialAd* ad = _interstitial.get();
    // Attaching handlers after LoadAd relies on the service answering in a later frame, not from
    // within the call.
    ad->onAdLoaded = Guarded([ad] { ad->onAdLoaded = nullptr; });
    ad->onAdFailedToLoad = Guarded([this, ad](const std::string& reason) {
        platform::Debug::LogWarning("ads: interstitial failed to load (" + reason +
                                    "); loading another");
        if (_interstitial.get() == ad) {
            ad->onAdFailedToLoad = nullptr;
            _interstitial->Destroy();
        }
        LoadInterstitial();
    });
    ad->onAdClosed = Guarded([this, ad] {
        ad->onAdClosed = nullptr;
        // The replacement starts loading before the caller is answered, so a callback that asks
        // for another interstitial at once meets an ad that is still loading, and is answered
        // without one.
        if (_interstitial.get() == ad) _interstitial->Destroy();
        LoadInterstitial();
        FinishInterstitial();
    });
}

void AdsCtrl::ShowInterstitial(BoolCallback cb) {
    _interstitialCb = std::move(cb);
    // Offline, no ad object and an ad still loading all count as finished: the caller gets true
    // and play continues. True therefore does not mean that an advert was seen.
    if (!CommonUtil::ConnectingInternet() || !_interstitial || !_interstitial->IsLoaded()) {
        FinishInterstitial();
        return;
    }
    _interstitial->Show();
    VantaServiceCtrl::CustomShowAdsEvent("Interstitial");
}

void AdsCtrl::FinishInterstitial() {
    // Cleared before the call: the callback may ask for the next interstitial.
    if (BoolCallback cb = std::move(_interstitialCb)) {
        // A moved-from callback is not certain to be empty, so it is cleared explicitly; otherwise
        // a second call here could answer the same request twice.
        _interstitialCb = nullptr;
        cb(true);
    }
}

void AdsCtrl::LoadRewardedAd() {
    if (TestMode()) _videoId = ResourceMgrUtil::SettingLoader()._testAosVideo;
    // Null on the first call. Later the outgoing ad is silenced before it is replaced, so a late
    // answer from it cannot start another load or set the reward flag for its successor.
    if (_rewardedAd) {
        _rewardedAd->onAdLoaded = nullptr;
        _rewardedAd->onAdFailedToLoad = nullptr;
        _rewardedAd->onAdFailedToShow = nullptr;
        _rewardedAd->onUserEarnedReward = nullptr;
        _rewardedAd->onAdClosed = nullptr;
    }
    _rewardedAd = SdkHub::displayAds().CreateRewarded(_videoId);
    _rewardedAd->LoadAd();
    _rewardedAd->onAdLoaded = [] {};
    _rewardedAd->onAdFailedToLoad = Guarded([this](const std::string& reason) {
        platform::Debug::LogWarning("ads: rewarded ad failed to load (" + reason +
                                    "); loading another");
        LoadRewardedAd();
    });
    _rewardedAd->onAdFailedToShow = Guarded([this](const std::string&) {
        if (BoolCallback cb = std::move(_finishCb)) {
            _finishCb = nullptr;
            cb(false);
        }
    });
    // Earning the reward only sets the flag; the answer waits for the close. Earned and then
    // closed reports true, closed early reports false.
    _rewardedAd->onUserEarnedReward = Guarded([this] { _canAcquireReward = true; });
    _rewardedAd->onAdClosed = Guarded([this] {
        LoadRewardedAd();
        ReportReward(_canAcquireReward);
    });
}

bool AdsCtrl::IsRewardAdReady() const {
    return SdkHub::videoAds().IsReady(_rewardedPId) || (_rewardedAd && _rewardedAd->IsLoaded());
}

void AdsCtrl::ShowVideo(BoolCallback finishCb) {
    _finishCb = std::move(finishCb);
    // Read before either Show call, because showing an ad may use up the readiness being asked
    // about.
    const bool ready = IsRewardAdReady();
    if (_rewardedAd && _rewardedAd->IsLoaded()) {
        _rewardedAd->Show();
    } else {
        // With neither source ready the video service answers Failed, which reports false.
        SdkHub::videoAds().Show(_rewardedPId, Guarded([this](platform::sdk::ShowResult result) {
                                    ReportReward(result == platform::sdk::ShowResult::Finished);
                                }));
    }
    // Drops a reward left over from an earlier video. This depends on the earned and closed
    // answers arriving in later frames: a flag set inside Show would be wiped here.
    _canAcquireReward = false;
    // Nothing was on offer, so nothing started: the failure above is all that happens.
    if (ready) VantaServiceCtrl::CustomShowAdsEvent("Video");
}

// Both video sources end here. The account is told of the watched ad before the callback runs, and
// _finishCb is emptied first, so a callback that starts another video keeps the new request.
void AdsCtrl::ReportReward(bool success) {
    if (success) {
        if (GameMgr* mgr = GameMgr::InstanceIfExists()) mgr->gameInfo().accountInfo().WatchedAds();
    }
    if (BoolCallback cb = std::move(_finishCb)) {
        _finishCb = nullptr;
        cb(success);
    }
}

}  // namespace game
