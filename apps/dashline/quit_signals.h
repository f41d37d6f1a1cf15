#pragma once
// SIGINT, SIGTERM and SIGHUP end the game the way closing its window does: the frame loop
// stops at the next frame, the quit hooks run and the final save is written and waited for
// (play_command.cpp). Without this a Ctrl-C, a `kill` or a closed terminal lost everything since
// the last autosave. A second signal while the game quits ends it at once (the default action):
// the save on disk is still whole, since every write replaces the file atomically.

namespace app {

// Installs the handlers.
void InstallQuitSignals();
// The signal that asked to quit, 0 when none did.
int QuitSignal();
// The signal's name ("SIGTERM").
const char* SignalName(int signal);

}  // namespace app
