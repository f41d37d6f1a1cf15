/*
 * Keeps one slot per service in a single process-wide struct. A getter fills an empty slot with
 * the local implementation and returns what the slot holds, so storing null through a setter
 * brings the local one back. Display and video adverts default to the same HouseAds object and
 * share its state. Fetch references again after a setter or Reset, since either may drop the last
 * owner.
 */
#include "platform/sdk/sdk_hub.h"

#include "platform/sdk/house_ads.h"
#include "platform/sdk/local_analytics.h"
#include "platform/sdk/local_game_services.h"

namespace platform::sdk {

namespace {
struct Hub {
    std::shared_ptr<HouseAds> house;
    std::shared_ptr<LocalAnalytics> localAnalytics;
    std::shared_ptr<DisplayAdSdk> display;
    std::shared_ptr<VideoAdSdk> video;
    std::shared_ptr<GameServicesSdk> services;
    std::shared_ptr<AnalyticsSdk> analytics;
};
// Never destroyed: the services' own exit work (overlay drawers) must not run after the engine's
// statics are gone.
Hub& hub() {
    static Hub* h = new Hub;
    return *h;
}
}  // namespace

HouseAds& SdkHub::houseAds() {
    if (!hub().house) hub().house = HouseAds::Create();
    return *hub().house;
}

DisplayAdSdk& SdkHub::displayAds() {
    if (!hub().display) hub().display = houseAds().shared_from_this();
    return *hub().display;
}

VideoAdSdk& SdkHub::videoAds() {
    if (!hub().video) hub().video = houseAds().shared_from_this();
    return *hub().video;
}

GameServicesSdk& SdkHub::gameServices() {
    if (!hub().services) hub().services = std::make_shared<LocalGameServices>();
    return *hub().services;
}

std::shared_ptr<LocalAnalytics> SdkHub::localAnalytics() {
    if (!hub().localAnalytics) hub().localAnalytics = std::make_shared<LocalAnalytics>();
    return hub().localAnalytics;
}

AnalyticsSdk& SdkHub::analytics() {
    if (!hub().analytics) {
        if (!hub().localAnalytics) hub().localAnalytics = std::make_shared<LocalAnalytics>();
        // Both slots now share one object, so the default analytics is also the one Update steps.
        hub().analytics = hub().localAnalytics;
    }
    return *hub().analytics;
}

void SdkHub::SetDisplayAds(std::shared_ptr<DisplayAdSdk> sdk) {
    hub().display = std::move(sdk);
}
void SdkHub::SetVideoAds(std::shared_ptr<VideoAdSdk> sdk) {
    hub().video = std::move(sdk);
}
void SdkHub::SetGameServices(std::shared_ptr<GameServicesSdk> sdk) {
    hub().services = std::move(sdk);
}
void SdkHub::SetAnalytics(std::shared_ptr<AnalyticsSdk> sdk) {
    hub().analytics = std::move(sdk);
}

void SdkHub::Update(double dtSec) {
    // The local copy keeps the service alive should its own step lead to Reset. The house slot is
    // stepped even when other advert services are set; an unused one is null and is not created
    // here.
    if (auto house = hub().house) house->Update(dtSec);
    if (auto local = hub().localAnalytics) local->Update();
}

void SdkHub::Reset() {
    hub() = Hub{};
}

}  // namespace platform::sdk
