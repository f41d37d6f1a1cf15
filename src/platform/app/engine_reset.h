#pragma once
// Every piece of process-wide engine state back to what a fresh process has, in one call: the
// current engine context (Time, Input, Application and Screen: engine_context.h), the wall
// clock, the random source, lighting and queued quads, debug lines, the resource and scene
// registries, the sprite atlas, the SDK hub and attribution, the fullscreen-advert flag, the
// audio device, the log sink, the current settings store and the frame renderer's kept textures.
// Worlds are not touched: call it with none alive (tests call it before each test, through the
// listener of tests/support).
//
// A new facade that keeps state across calls adds its reset here.

namespace platform {

void ResetEngineState();

}  // namespace platform
