#pragma once
// The engine's state that lasts from frame to frame, in one object: the clocks (Time), the
// frame's input (Input), the application's facts and requests (Application) and the drawable
// area (Screen). Dear ImGui's context is the model: one create, one reset, one destroy, and a
// current context that the static facades read and write, so the game calls Time::deltaTime()
// or Application::Quit() as it always has and never sees the object.
//
// The current context belongs to the calling thread. Every thread starts on the process's own
// context, so a process that runs one game never creates one; a thread that runs a game of its
// own creates a context and makes it current there (SetCurrent) for as long as it runs.
//
// The rest of the engine's process-wide state (the slot table of objects, the current world and
// the scene registry, resources, the sprite atlas, the SDK hub, the audio device, the settings
// store, the log sink) is still kept by its own class; ResetEngineState (engine_reset.h) puts all
// of it, and the current context, back to a fresh process's in one call.

#include "platform/app/application.h"
#include "platform/input/input.h"
#include "platform/time/time.h"

namespace platform {

class EngineContext {
  public:
    TimeState time;
    InputState input;
    ApplicationState application;
    ScreenState screen;

    // A fresh context, current nowhere yet.
    static EngineContext* Create();
    // Frees one made by Create; on the thread where it is current, the process's own context
    // becomes current again. It must not be current on another thread.
    static void Destroy(EngineContext* context);
    // The calling thread's current context.
    static EngineContext& Current();
    // Makes `context` current on the calling thread; null: the process's own context.
    static void SetCurrent(EngineContext* context);
    // The current context's state back to a fresh process's.
    static void ResetCurrent();
};

}  // namespace platform
