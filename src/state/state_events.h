#pragma once
// How the player state tells the screens that something changed: a message on the event bus.
// Without a game manager (the command-line tools, after quit) there is nobody to tell, and the
// message goes nowhere.

#include "core/event_msg.h"
#include "core/game_types.h"

namespace game {

// A message without parameters.
void PushStateEvent(GameEventType type);
// A message with the one parameter "amount" (a double), as the earnings popups read it.
void PushStateEvent(GameEventType type, double amount);
// A message with these parameters.
void PushStateEvent(GameEventType type, EventParams params);

}  // namespace game
