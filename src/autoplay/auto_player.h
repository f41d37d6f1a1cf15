#pragma once
// A player that plays by itself: it looks at what is on the screen and taps it, through the same
// input a person's taps go through (platform::Input, then the UI roots' tap routing). Headless
// play and the balance runs use it; nothing in the game knows it is there.
//
// What it does, in order of preference, at each decision:
// 1. an advert overlay is showing: wait for it;
// 2. a popup is open: answer the top-most one (take the advert offer when the policy allows and
//    the offer is ready, buy what a shop row offers, else close it);
// 3. lobby: level up, go racing, buy the next arena once it can be paid, buy the cheapest thing
//    there is for gold (a stat here, a trainer in the trainer shop) and for gems (a trainer or
//    the next character), take an advert offer; otherwise dash while the stamina lasts;
// 4. race: dash while the race runs and the stamina lasts.
// Dashing goes on between decisions, as a player keeps tapping while deciding what to buy.
// Once the next arena is open to its level and within a few minutes of income, it saves for it
// as a player would: it still buys what costs little next to the arena, nothing dearer.
// A tap is only made on a widget that is visible, enabled and on top at its centre, so the
// player can only do what a person could; a shop row below the view is first scrolled to with
// the wheel.

#include <cstdint>
#include <string>

#include "core/game_types.h"
#include "platform/scene/math_types.h"
#include "platform/scene/object.h"

namespace platform {
class SceneObject;
namespace ui {
class ScrollView;
class Widget;
}  // namespace ui
}  // namespace platform

namespace game {

class GameUiCtrl;
class LobbyUi;
class Popup;
class StageUi;

struct AutoPlayPolicy {
    double decideEverySec = 0.25;    // game seconds between two decisions
    double dashEverySec = 0.35;      // game seconds between two dash taps
    double dashWhileHpAbove = 0.35;  // stamina fraction under which it stops dashing
    bool watchAds = true;
    double lobbyAdEverySec = 240;  // at most one lobby advert offer taken in this long
    bool race = true;
    bool shop = true;
    bool dash = true;
    bool buyCharacters = true;
    // Saving for the next arena: it starts when the price is at most this many seconds of
    // income away, and meanwhile only buys what costs at most this share of the price.
    bool saveForArena = true;
    double arenaReachSec = 150;
    double savingBuyShare = 0.1;
};

class AutoPlayer {
  public:
    struct Stats {
        int64_t taps = 0;
        int64_t dashes = 0;
        int64_t statBuys = 0;
        int64_t levelUps = 0;
        int64_t races = 0;
        int64_t adsTaken = 0;
        int64_t shopVisits = 0;
        int64_t shopBuys = 0;
        int64_t popupsAnswered = 0;
    };

    explicit AutoPlayer(AutoPlayPolicy policy = {}) : policy_(policy) {}

    // Called once a frame after the frame's input was read and before the frame runs; taps go
    // into this frame's input. `gameTime` is the clock at the start of the frame.
    void Step(double gameTime);

    const Stats& stats() const { return stats_; }
    const AutoPlayPolicy& policy() const { return policy_; }
    // What it did last, for logs and tests ("buy stat 2", "close RankPopup", ...).
    const std::string& lastAction() const { return lastAction_; }

  private:
    bool AnswerPopup(Popup& popup);
    bool PlayShop(Popup& popup);
    bool PlayLobby(LobbyUi& lobby);
    bool PlayTrainers(Popup& popup);
    bool PlayCharacters(Popup& popup);
    // The price of the arena it saves for, or 0 when it is not saving.
    double SavingFor() const;
    // The dearest gold purchase it makes now (everything when not saving).
    double GoldCap() const;
    // The cheapest trainer level it can pay now in `currency` within `cap`, or infinity.
    double CheapestTrainer(MoneyType currency, double cap) const;
    // The gem price of the cheapest character not owned, or infinity.
    double NextCharacterCost() const;
    bool Dash(platform::SceneObject& page);
    // Moves a shop's list down by a couple of rows with the wheel, as a person would to reach a
    // row below the view; false once this visit has scrolled as far as it will.
    bool ScrollDown(platform::ui::ScrollView* view);
    // Taps the widget on `object` (or the first below it) when a person could: visible, enabled
    // and top-most at its centre.
    bool Tap(platform::SceneObject* object, const char* what);
    bool TapNamed(platform::SceneObject& under, const char* name, const char* what);
    void Did(const char* what);

    AutoPlayPolicy policy_;
    Stats stats_;
    std::string lastAction_;
    double nextDecision_ = 0;
    double nextDash_ = 0;
    double stuckSince_ = -1;  // game time the same popup was first seen without an answer
    platform::ObjectId stuckPopup_{};
    double now_ = 0;
    platform::Ref<GameUiCtrl> ui_;  // the running scene's UI root, found again after a scene change
    int tabsTried_ = 0;             // tabs of the open shop already looked behind
    int scrollsTried_ = 0;          // wheel moves made in the open shop
    double nextTrainerVisit_ = 0;
    double nextArenaVisit_ = 0;
    double nextLobbyAd_ = 0;
    double nextCharacterVisit_ = 0;
    // Gold income as the player sees it come in: the rise of the balance, measured over a
    // stretch of game time (stamina rests, races and adverts included).
    void WatchIncome();
    double lastGold_ = 0;
    double earned_ = 0;
    double incomeSince_ = 0;
    double incomePerSec_ = 0;
};

}  // namespace game
