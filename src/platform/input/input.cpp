/*
 * Keeps the key events of a frame as bit masks in the shared InputState and decides when a poll
 * drops them.
 */
#include "platform/input/input.h"

namespace platform {

namespace {
// The enum value is the bit position: Escape is 2, so its bit is 4.
unsigned Bit(Key key) {
    return 1u << static_cast<unsigned>(key);
}
}  // namespace

bool Input::GetKeyDown(Key key) {
    return !state().hidden && (state().keysDown & Bit(key));
}
bool Input::GetKeyUp(Key key) {
    return !state().hidden && (state().keysUp & Bit(key));
}
void Input::AddKeyDown(Key key) {
    state().keysDown |= Bit(key);
}
void Input::AddKeyUp(Key key) {
    state().keysUp |= Bit(key);
}

void Input::BeginFrame() {
    state().taps.clear();  // keeps capacity: no allocation in steady frames
    state().presses.clear();
    state().keysDown = state().keysUp = 0;
    state().wheel = 0;
    state().keep = false;
    state().hidden = false;
}

// `keep` holds for one poll only, so KeepForNextStep must be called again to keep the events
// longer.
void Input::BeginPoll() {
    if (state().keep)
        state().keep = false;
    else
        BeginFrame();
}

}  // namespace platform
