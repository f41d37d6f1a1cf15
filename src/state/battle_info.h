#pragma once
// The runner's stamina while the app runs, and the interstitial check after a run. Not saved.
//
// Running drains stamina with speed and regains some by recovery; at 0 the runner rests until
// the stamina is full again. The scene calls ConsumeHp or RecoveryHp once per frame.

#include <cstdint>

#include "core/game_types.h"
#include "platform/time/date_time.h"

namespace game {

class GameInfo;

class BattleInfo {
  public:
    double Hp() const { return _hp; }
    double MaxHp() const { return _maxHp; }
    double velocity() const { return _velocity; }
    double rp() const { return _rp; }
    double tapV() const { return _tapV; }
    bool CanRunning() const { return _isRunning; }
    int32_t playCount() const { return _playCount; }
    // Unset (the minimum date-time) until a run starts after the last advert request.
    const platform::DateTime& playTime() const { return _playTime; }

    void FirstSetting(GameInfo* owner);
    // Start of a run: stats refreshed, stamina full.
    void Play();
    // Refreshes one stat from the arena the page uses (the used arena in the lobby, the current
    // one in a race). MPD changes nothing; HP does not change the current stamina.
    void UpdateStat(StatType type);
    void ConsumeHp();
    void RecoveryHp();
    // After a run: an interstitial when a run started since the last one or when enough plays
    // were counted. `cb` continues the caller's action exactly once: when the advert closes,
    // when none can be shown (no network, none loaded), or at once when no advert is due.
    void ProcessPlayCountAndTime(VoidCallback cb);

  private:
    GameInfo* _owner = nullptr;
    double _hp = 0;
    double _maxHp = 0;
    double _velocity = 0;
    double _rp = 0;
    double _tapV = 0;
    bool _isRunning = false;
    int32_t _playCount = 0;
    platform::DateTime _playTime = platform::DateTime::MinValue();
};

}  // namespace game
