#include "platform/input/input.h"

namespace platform {

namespace {
unsigned Bit(Key key) { return 1u << static_cast<unsigned>(key); }
}  // namespace

bool Input::GetKeyDown(Key key) { return !hidden_ && (keysDown_ & Bit(key)); }
bool Input::GetKeyUp(Key key) { return !hidden_ && (keysUp_ & Bit(key)); }
void Input::AddKeyDown(Key key) { keysDown_ |= Bit(key); }
void Input::AddKeyUp(Key key) { keysUp_ |= Bit(key); }

void Input::BeginFrame() {
    taps_.clear();  // keeps capacity: no allocation in steady frames
    presses_.clear();
    keysDown_ = keysUp_ = 0;
    wheel_ = 0;
    keep_ = false;
    hidden_ = false;
}

void Input::BeginPoll() {
    if (keep_) keep_ = false;
    else BeginFrame();
}

}  // namespace platform
