#pragma once
// What the reward popups share: the "+amount" text, the network check that decides whether an
// advert is offered at all, the rewarded-video calls through the game manager, and restarting
// the tweens of an icon flight.
//
// Advert answers may come after the popup has gone (a scene change closes every popup), so the
// popups hand ShowRewardVideo a handler that holds their handle, never `this`.

#include <functional>
#include <string>

#include "core/game_types.h"

namespace platform {
class Component;
class SceneObject;
}  // namespace platform

namespace game::reward_flight {

// "+" and the amount in the short notation of rewards ("+1.50K").
std::string AmountText(double amount);
// Whether the device has any network connection (no connection: no advert button at all).
bool IsOnline();
// Whether a rewarded video can be shown now (false without a game manager).
bool IsRewardAdReady();
// Shows a rewarded video; `finishCb(true)` when its reward is earned. Without a game manager the
// answer is false at once.
void ShowVideo(BoolCallback finishCb);
// Every tween in the subtree back to its start and playing forward: the flight plays again.
void ReplayTweens(platform::SceneObject& root);

// How long the reward popups wait, in platform time (the game clock's pause does not stop it),
// between a rewarded video's answer and what they do with it.
inline constexpr float kAdAnswerDelaySec = 0.1f;

// Shows a rewarded video for `owner` and hands the answer back while `owner` lives (a scene
// change can take it away meanwhile): `onAnswer(rewarded)` at once; when that returns true,
// `afterDelay(rewarded)` kAdAnswerDelaySec later, as a routine of `owner` (so never once its
// object is inactive or gone: a hidden popup is closing anyway).
void ShowVideoFor(platform::Component& owner, std::function<bool(bool rewarded)> onAnswer,
                  std::function<void(bool rewarded)> afterDelay);

}  // namespace game::reward_flight
