/*
 * Drains and refills the runner's stamina frame by frame and decides whether an interstitial is
 * requested after a run. Play copies four stats from GameInfo into fields, and the per-frame
 * methods work from those copies, so an upgrade counts here only once UpdateStat has run.
 * _isRunning decides which of ConsumeHp and RecoveryHp has an effect: each returns at once in the
 * other's state and flips the flag when it reaches its end of the range.
 */
#include "state/battle_info.h"

#include <memory>
#include <utility>

#include "core/game_mgr.h"
#include "core/time_mgr.h"
#include "data/setting_loader.h"
#include "platform/time/time.h"
#include "services/ads_ctrl.h"
#include "state/game_info.h"
#include "state/res_lookup.h"

namespace game {
namespace {

bool IsUnset(const platform::DateTime& t) {
    return t.ticks() == 0;
}

}  // namespace

void BattleInfo::FirstSetting(GameInfo* owner) {
    _owner = owner;
    _playCount = 0;
    _playTime = platform::DateTime::MinValue();
}

void BattleInfo::Play() {
    // Later runs keep the first start time until ProcessPlayCountAndTime clears it.
    if (IsUnset(_playTime)) _playTime = TimeMgr::GetUtcNow();
    _isRunning = true;
    for (StatType type : {StatType::HP, StatType::V, StatType::RP, StatType::TAPV})
        UpdateStat(type);
    // Has to follow the loop, which has just refreshed _maxHp.
    _hp = _maxHp;
}

void BattleInfo::UpdateStat(StatType type) {
    const bool usedArena = _owner->gamePageType() == GamePageType::Lobby;
    switch (type) {
        case StatType::TAPV:
            _tapV = _owner->GetBenefit(usedArena, type);
            break;
        case StatType::V:
            _velocity = _owner->GetBenefit(usedArena, type);
            break;
        case StatType::HP:
            _maxHp = _owner->GetBenefit(usedArena, type);
            break;
        case StatType::RP:
            _rp = _owner->GetBenefit(usedArena, type);
            break;
        case StatType::MPD:
            break;
    }
}

void BattleInfo::ConsumeHp() {
    if (!_isRunning) return;
    const SettingLoader& s = ResLookup::Settings();
    const double dt = platform::Time::deltaTime();
    // Drain and recovery apply in the same frame. With both constants 1, velocity 5, recovery 2
    // and a frame of 0.5 s, stamina 10 becomes 10 - 2.5 + 1 = 8.5.
    _hp = _hp - s._commonVelocityConst * _velocity * dt + s._commonRpConst * _rp * dt;
    if (_hp <= 0) {
        _hp = 0;
        _isRunning = false;
    }
}

void BattleInfo::RecoveryHp() {
    if (_isRunning) return;
    _hp += ResLookup::Settings()._commonRpConst * _rp * platform::Time::deltaTime();
    if (_hp >= _maxHp) {
        _hp = _maxHp;
        _isRunning = true;
    }
}

void BattleInfo::ProcessPlayCountAndTime(VoidCallback cb) {
    const bool advertDue = !IsUnset(_playTime) || _playCount >= ResLookup::Settings()._adsCount;
    if (!advertDue) {
        if (cb) cb();
        return;
    }
    _playCount = 0;
    _playTime = platform::DateTime::MinValue();
    GameMgr* mgr = GameMgr::InstanceIfExists();
    if (!mgr) {
        // No manager (shutting down): there is nobody to show an advert, so go on at once.
        if (cb) cb();
        return;
    }
    // The ads controller answers when the interstitial closes, or at once when none can be
    // shown. The caller's action runs once whatever it reports, even if a stray answer follows.
    auto pending = std::make_shared<VoidCallback>(std::move(cb));
    mgr->adsCtrl().ShowInterstitial([pending](bool) {
        // Emptied before the call, so an answer arriving while next is still running finds nothing
        // to repeat.
        VoidCallback next = std::move(*pending);
        *pending = nullptr;
        if (next) next();
    });
}

}  // namespace game
