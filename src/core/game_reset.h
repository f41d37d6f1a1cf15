#pragma once
// The whole process back to a fresh start in one call: the engine's state (ResetEngineState)
// and the game's own process-wide flags and caches (the game clock's flags, the quit mark, the
// kept sprite meshes, the screen fade's flag). Call it with no world alive; the test programs
// call it before every test.
//
// A game class that keeps state across calls adds its reset here.

namespace game {

void ResetGameState();

}  // namespace game
