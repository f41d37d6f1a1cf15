#pragma once
// The instruments of our music and effects. Each one renders a single note or hit, added into a
// buffer at its start time; velocity (0..1) sets loudness and, for most, brightness.
//
// Section index: melodic (EPiano, SoftBass, SawBass, Pad (a whole chord), Flute, PulseLead, Pluck,
// Brass, Bell), percussion (Kick, Snare, Clap, HiHat, Shaker, Cymbal), textures (NoiseSweep).

#include <cstdint>
#include <span>

#include "assets/sounds/synth_buffer.h"

namespace assets::synth {

class Noise;

struct Note {
    double startSec = 0;
    double durSec = 0;  // held this long, then released
    double midi = 60;   // fractional notes allowed
    float velocity = 0.8f;
    float pan = 0;  // -1 left .. 1 right
};

// Melodic.
void EPiano(SynthBuffer& out, const Note& note);
void SoftBass(SynthBuffer& out, const Note& note);
void SawBass(SynthBuffer& out, const Note& note);
// A slow, warm chord layer: every note of `midis` held for note.durSec from note.startSec
// (note.midi is unused); `cutoffHz` sets its darkness, `attackSec` its swell.
void Pad(SynthBuffer& out, const Note& note, std::span<const int> midis, double cutoffHz,
         double attackSec, uint32_t seed);
void Flute(SynthBuffer& out, const Note& note);
void PulseLead(SynthBuffer& out, const Note& note);
void Pluck(SynthBuffer& out, const Note& note);
void Brass(SynthBuffer& out, const Note& note);
void Bell(SynthBuffer& out, const Note& note);

// Percussion. `decaySec` is the time constant of the body.
void Kick(SynthBuffer& out, double startSec, float velocity, double decaySec);
void Snare(SynthBuffer& out, double startSec, float velocity, float brightness, float pan,
           Noise& noise);
void Clap(SynthBuffer& out, double startSec, float velocity, float pan, Noise& noise);
void HiHat(SynthBuffer& out, double startSec, float velocity, double decaySec, float pan,
           Noise& noise);
void Shaker(SynthBuffer& out, double startSec, float velocity, float pan, Noise& noise);
void Cymbal(SynthBuffer& out, double startSec, float velocity, double decaySec, Noise& noise);

// Band-passed noise whose centre glides from fromHz to toHz over durSec, shaped by a rise and a
// fall (a whoosh, a riser); pan glides from panFrom to panTo.
struct SweepDef {
    double startSec = 0;
    double durSec = 0.5;
    double fromHz = 400;
    double toHz = 4000;
    double q = 1.2;
    double peakAt = 0.5;  // fraction of durSec where the loudness peaks
    float velocity = 0.8f;
    float panFrom = 0;
    float panTo = 0;
};
void NoiseSweep(SynthBuffer& out, const SweepDef& def, Noise& noise);

}  // namespace assets::synth
