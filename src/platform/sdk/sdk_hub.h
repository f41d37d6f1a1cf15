#pragma once
// Where the game finds the outside services. Each starts as its local implementation (house
// adverts, local game services, local analytics), made on first use; another implementation
// (a fake in a test, a real network SDK) can be put in its place.
//
// Update must run once per frame (SdkPump does it): the local services deliver their answers and
// play their adverts there.

#include <memory>

#include "platform/sdk/analytics_sdk.h"
#include "platform/sdk/display_ad_sdk.h"
#include "platform/sdk/game_services_sdk.h"
#include "platform/sdk/video_ad_sdk.h"

namespace platform::sdk {

class HouseAds;
class LocalAnalytics;

class SdkHub {
  public:
    static DisplayAdSdk& displayAds();
    static VideoAdSdk& videoAds();
    static GameServicesSdk& gameServices();
    static AnalyticsSdk& analytics();
    // The analytics kept on this machine (what analytics() is unless another was set), made on
    // first use; another analytics may pass its events on to it.
    static std::shared_ptr<LocalAnalytics> localAnalytics();

    // Null puts the local implementation back.
    static void SetDisplayAds(std::shared_ptr<DisplayAdSdk> sdk);
    static void SetVideoAds(std::shared_ptr<VideoAdSdk> sdk);
    static void SetGameServices(std::shared_ptr<GameServicesSdk> sdk);
    static void SetAnalytics(std::shared_ptr<AnalyticsSdk> sdk);

    // The local house-ad service (made on first use), whether or not it is the one in use.
    static HouseAds& houseAds();

    static void Update(double dtSec);
    // Every service back to a fresh local one (tests, a new world).
    static void Reset();
};

}  // namespace platform::sdk
