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

// What Input keeps, in the current engine context (platform/app/engine_context.h).
struct InputState {
    std::vector<Vector2> taps;
    std::vector<Vector2> presses;
    float wheel = 0;
    unsigned keysDown = 0;
    unsigned keysUp = 0;
    Vector2 pointer{0, 0};
    bool pointerHeld = false;
    bool keep = false;
    bool hidden = false;
};

namespace engine_context_detail {
extern constinit thread_local InputState* t_input;
}  // namespace engine_context_detail

class Input {
  public:
    // Taps (mouse button or touch released) of this frame.
    static std::span<const Vector2> taps() {
        return state().hidden ? std::span<const Vector2>() : state().taps;
    }
    // Pointer presses of this frame (button or touch down).
    static std::span<const Vector2> presses() {
        return state().hidden ? std::span<const Vector2>() : state().presses;
    }
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // The back key (Escape, or the Android back key) was released this frame.
    static bool backKeyUp() { return GetKeyUp(Key::Escape); }
    // Mouse wheel notches of this frame: positive turned away from the player (up), negative
    // towards; a touchpad gives fractions.
    static float wheel() { return state().hidden ? 0.0f : state().wheel; }
    static Vector2 pointerPosition() { return state().pointer; }
    static bool pointerHeld() { return state().pointerHeld; }

    // Backend side. BeginFrame drops this frame's events; BeginPoll, before a backend reads the
    // coming frame's events, does the same unless they are kept for a step still to come.
    static void BeginFrame();
    static void BeginPoll();
    // The frame loop, when a frame ran no step: the next poll adds to these events.
    static void KeepForNextStep() { state().keep = true; }
    // The frame loop, around the later steps of a frame that runs several: they see no events.
    static void HideEvents(bool hidden) { state().hidden = hidden; }
    // BeginFrame, and the pointer back at the origin, released.
    static void Reset() {
        BeginFrame();
        state().pointer = {0, 0};
        state().pointerHeld = false;
    }
    static void AddTap(Vector2 pos) { state().taps.push_back(pos); }
    static void AddPress(Vector2 pos) { state().presses.push_back(pos); }
    static void AddWheel(float notches) { state().wheel += notches; }
    static void AddKeyDown(Key key);
    static void AddKeyUp(Key key);
    static void SetPointer(Vector2 pos, bool held) {
        state().pointer = pos;
        state().pointerHeld = held;
    }

  private:
    static InputState& state() { return *engine_context_detail::t_input; }
};

}  // namespace platform
