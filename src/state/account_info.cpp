#include "state/account_info.h"

#include "core/contents_util.h"
#include "platform/time/date_time.h"
#include "platform/time/time.h"
#include "state/game_info.h"
#include "state/save_mgr.h"

namespace game {

bool AccountInfo::FirstSetting(GameInfo* owner) {
    _owner = owner;
    AddObserver(&owner->questInfo());
    return LoadDataFromLocal();
}

bool AccountInfo::LoadDataFromLocal() {
    if (LoadSaved()) return false;
    _data = AccountData{};
    return true;
}

void AccountInfo::EnterAfk() {
    // A clock set back records the latest moment this save has seen instead: the time from the
    // earlier clock to that moment was paid for (or played) already.
    const platform::DateTime now = platform::DateTime::Now();
    _data._afkTime = now.ticks() >= _latestSeen.ticks() ? now : _latestSeen;
}

double AccountInfo::ExitAfk() {
    // The minimum date-time (ticks 0, whatever kind a writer gave it) is "none recorded".
    const double seconds =
        _data._afkTime.ticks() == 0 ? 0.0 : platform::DateTime::Now().SecondsSince(_data._afkTime);
    if (_data._afkTime.ticks() > _latestSeen.ticks()) _latestSeen = _data._afkTime;
    _data._afkTime = platform::DateTime::MinValue();
    return seconds;
}

void AccountInfo::WatchedAds() {
    _data._totalAdsCount += 1;
    // Observers receive the new lifetime total, not the increment.
    Notify(static_cast<int32_t>(ConditionType::AdsCount), _data._totalAdsCount);
}

void AccountInfo::GameOver(int64_t score) {
    _data._totalScore += score;
    Notify(static_cast<int32_t>(ConditionType::TotalScore), _data._totalScore);
}

void AccountInfo::Update() {
    // With frames of 0.4 s the timer reaches 1.2 on the third, which counts one second and drops
    // the remaining 0.2.
    _timer += platform::Time::deltaTime();
    if (_timer < 1.0f) return;
    _timer = 0;
    _data._totalPlaySec += 1;
    Notify(static_cast<int32_t>(ConditionType::PlayTime), _data._totalPlaySec);
}

bool AccountInfo::ShowGuide() {
    if (_data._guided) return false;
    // Set before the popup is requested, so later calls return false and show nothing.
    _data._guided = true;
    ContentsUtil::ShowMsgPopup(PopupBtType::kOk, "tap_guide", "", nullptr);
    return true;
}

}  // namespace game
