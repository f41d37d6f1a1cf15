#pragma once
// Input of the current frame, filled by the backend before the frame runs. Positions are window
// pixels with the origin at the top left. Everything here is valid for this frame only.
//
// The events of a frame (taps, presses, keys, wheel) reach the first world step the frame runs
// and no later one (World::RunFrame hides them from the later steps, and shows them again to
// the runner's hooks after the last); a frame that runs no step (a fast display between two
// steps) keeps them for the next frame's poll to add to. The pointer is state, not an event:
// every step sees where it is and whether it is held.

#include <span>
#include <vector>

#include "platform/scene/math_types.h"

namespace platform {

enum class Key { Space, Enter, Escape, Left, Right, Up, Down, S, F12, PageUp, PageDown };

class Input {
public:
    // Taps (mouse button or touch released) of this frame.
    static std::span<const Vector2> taps() { return hidden_ ? std::span<const Vector2>() : taps_; }
    // Pointer presses of this frame (button or touch down).
    static std::span<const Vector2> presses() { return hidden_ ? std::span<const Vector2>() : presses_; }
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // The back key (Escape, or the Android back key) was released this frame.
    static bool backKeyUp() { return GetKeyUp(Key::Escape); }
    // Mouse wheel notches of this frame: positive turned away from the player (up), negative
    // towards; a touchpad gives fractions.
    static float wheel() { return hidden_ ? 0.0f : wheel_; }
    static Vector2 pointerPosition() { return pointer_; }
    static bool pointerHeld() { return pointerHeld_; }

    // Backend side. BeginFrame drops this frame's events; BeginPoll, before a backend reads the
    // coming frame's events, does the same unless they are kept for a step still to come.
    static void BeginFrame();
    static void BeginPoll();
    // The frame loop, when a frame ran no step: the next poll adds to these events.
    static void KeepForNextStep() { keep_ = true; }
    // The frame loop, around the later steps of a frame that runs several: they see no events.
    static void HideEvents(bool hidden) { hidden_ = hidden; }
    // BeginFrame, and the pointer back at the origin, released.
    static void Reset() {
        BeginFrame();
        pointer_ = {0, 0};
        pointerHeld_ = false;
    }
    static void AddTap(Vector2 pos) { taps_.push_back(pos); }
    static void AddPress(Vector2 pos) { presses_.push_back(pos); }
    static void AddWheel(float notches) { wheel_ += notches; }
    static void AddKeyDown(Key key);
    static void AddKeyUp(Key key);
    static void SetPointer(Vector2 pos, bool held) {
        pointer_ = pos;
        pointerHeld_ = held;
    }

private:
    static inline std::vector<Vector2> taps_;
    static inline std::vector<Vector2> presses_;
    static inline float wheel_ = 0;
    static inline unsigned keysDown_ = 0;
    static inline unsigned keysUp_ = 0;
    static inline Vector2 pointer_{0, 0};
    static inline bool pointerHeld_ = false;
    static inline bool keep_ = false;
    static inline bool hidden_ = false;
};

}  // namespace platform
