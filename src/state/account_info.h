#pragma once
// Account-wide totals (seconds played, rewarded adverts, score), the away time and two one-time
// flags; saved under `accountData`. Every total is raised before the quest owner hears of it.

#include <cstdint>
#include <string>

#include "state/account_data.h"
#include "state/quest_subject.h"
#include "state/save_mgr.h"
#include "state/saved_owner.h"

namespace game {

class GameInfo;

class AccountInfo : public QuestSubject, public SavedOwner<AccountInfo, AccountData> {
  public:
    static constexpr std::string_view kSaveKey = SaveMgr::kAccountData;

    bool connected() const { return _data._connected; }
    const AccountData& data() const { return _data; }

    // Stores the owner, registers its quest owner as observer, then loads. True when no account
    // was saved (a new one was made).
    bool FirstSetting(GameInfo* owner);
    // Loads `accountData`; true when none was saved (or it was damaged) and a new one was made.
    bool LoadDataFromLocal();

    // Records now (local time) as the moment the app went away.
    void EnterAfk();
    // Seconds since the recorded away time (negative when the clock was set back), 0 when none
    // is recorded; the record is cleared either way.
    double ExitAfk();

    void WatchedAds();
    void GameOver(int64_t score);
    // Once per frame: counts at most one played second per frame (the rest of a long frame is
    // dropped).
    void Update();
    void Connected() { _data._connected = true; }
    // The one-time tap guide (message "tap_guide", OK only). True when it was due this time: it
    // is then shown and marked as shown.
    bool ShowGuide();

    AccountData& SavedData() { return _data; }
    const AccountData& SavedData() const { return _data; }

  private:
    AccountData _data;
    // The latest away time a save of this launch has held (not saved itself: the next away
    // time carries it). Away time is paid only after it, so a clock set forward, back and
    // forward again pays the same hours once.
    platform::DateTime _latestSeen = platform::DateTime::MinValue();
    GameInfo* _owner = nullptr;
    float _timer = 0;  // seconds since the last counted second; not saved
};

}  // namespace game
