#pragma once
// The vocabulary every subsystem shares: enumerations with fixed values and the callback types.
// The numbers are part of the data formats (stat-indexed table lists, saved enumerations), so
// they never change.

#include <any>
#include <cstdint>
#include <functional>
#include <string>

namespace game {

enum class GameEventType : int32_t {
    kInvalid = 0,
    kClickMainUiBackBtEvt = 1,
    UpdateUi = 2,
    UpdateEarnedMoneyUi = 3,
    UnlockRace = 4,
    UpdateHp = 5,
    ShowAfkPopup = 6,
    ShowRankPopup = 7,
    DeactivatePowerup = 8,
    ActivateItem = 9,
    UseBomb = 10,
    GoToLobby = 11,
    Restart = 12,
    Continue = 13,
    PoolObject = 14,
    DeactivatePauseBt = 15,
    RefreshEffectOnOff = 16,
    TutorialEvt = 17,
    SpawnEnemy = 18,
    TurorialEnd = 19,
};

// Each member other than Invalid is also the name of the popup's object template.
enum class PopupType : int32_t {
    Invalid = -1,
    MsgPopup = 0,
    AdsMoneyPopup = 1,
    AfkMoneyPopup = 2,
    ArenaPopup = 3,
    CharacterInfoPopup = 4,
    CloudPopup = 5,
    ConnectingPopup = 6,
    FormationPopup = 7,
    GameResultPopup = 8,
    LanguagePopup = 9,
    LvUpMoneyPopup = 10,
    MsgEffectPopup = 11,
    MsgSlidingPopup = 12,
    OptionLobbyPopup = 13,
    OptionPopup = 14,
    RankPopup = 15,
    StoreInfoPopup = 16,
    TimerPopup = 17,
    TrainerPopup = 18,
    TutorialDescPopup = 19,
    TutorialPopup = 20,
    // The global ranking of a Dashline server (the lobby's ranking button, when online).
    LeaderboardPopup = 21,
    // A second device for the account: a one-time code shown, or typed (the cloud popup's link).
    LinkPopup = 22,
};

enum class PopupBtType : int32_t { kInvalidDialogType = 0, kNoBtn = 1, kOk = 2, kOkCancel = 3 };

enum class BtResultType : int32_t { kNone = 0, kOk = 1, kCancel = 2 };

// Stat-indexed table lists use these positions.
enum class StatType : int32_t { MPD = 0, TAPV = 1, V = 2, HP = 3, RP = 4 };
inline constexpr int kStatCount = 5;

enum class MoneyType : int32_t { Gold = 0, Gem = 1 };

enum class ConditionType : int32_t {
    None = 0,
    PlayTime = 1,
    AdsCount = 2,
    TotalScore = 3,
    Level = 4
};

enum class GamePageType : int32_t {
    Invalid = -1,
    Stage = 0,
    CollectionStage = 1,
    Lobby = 2,
    Max = 3
};

// Only En and Kr are ever produced; the others exist for the data formats.
enum class LangType : int32_t { En = 0, Kr = 1, Jp = 2, Cn = 3, Tw = 4 };

enum class SoundType : int32_t { None = 0, Bgm = 1, Effect = 2, Ui = 3 };

namespace Res {
enum class LoaderType : int32_t { Setting = 0, Trainer = 1, Racer = 2, TotalCount = 3 };
}  // namespace Res

class EventMsg;

// Callbacks may be empty; holders test before calling.
using VoidCallback = std::function<void()>;
using BoolCallback = std::function<void(bool)>;
using IntCallback = std::function<void(int32_t)>;
using StringCallback = std::function<void(const std::string&)>;
// Popup finish callback: the result and the popup's close data (empty any for none).
using PopupFinishCallback = std::function<void(BtResultType, const std::any&)>;

}  // namespace game
