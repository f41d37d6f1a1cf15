#pragma once
// Effects applied to a whole buffer (a mix bus). On a looping buffer each effect is first fed the
// end of the loop: its echoes and reverb tails then carry over the loop point as they would when
// the track repeats, so the loop stays seamless.

#include "assets/sounds/synth_buffer.h"

namespace assets::synth {

// Ping-pong echo: wet repeats alternate between the speakers.
void Echo(SynthBuffer& bus, double delaySec, float feedback, float wet);
// A small room: parallel combs into all-passes per side, slightly different so it is wide.
// Replaces the bus with the room's sound alone: feed it a copy of the parts (a send) and mix the
// result back in.
void Reverb(SynthBuffer& bus, float roomSize, float damping);
// Pumps the level down on every beat and lets it swell back (the dance-music "side-chain").
void BeatDuck(SynthBuffer& bus, double beatSec, float depth, double recoverSec);
void LowPass(SynthBuffer& bus, double cutoffHz);

}  // namespace assets::synth
