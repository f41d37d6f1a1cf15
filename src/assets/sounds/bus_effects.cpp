#include "assets/sounds/bus_effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assets::synth {
namespace {

// Runs fx over the whole buffer; a loop first feeds it, without writing, its last seconds, so
// the effect enters the loop with the state it has when the track repeats.
template <class Fx>
void ProcessWhole(SynthBuffer& bus, Fx& fx) {
    auto& l = bus.left();
    auto& r = bus.right();
    if (bus.loop()) {
        const size_t warm = static_cast<size_t>(WarmFrames(static_cast<int64_t>(l.size())));
        for (size_t i = l.size() - warm; i < l.size(); ++i) {
            float outL = l[i], outR = r[i];
            fx(outL, outR);
        }
    }
    RunOn(fx, bus);
}

}  // namespace

int64_t WarmFrames(int64_t frames) {
    return std::min(frames, SynthBuffer::FrameAt(4.0));
}

EchoFx::EchoFx(double delaySec, float feedback, float wet)
    : toLeft_(static_cast<size_t>(SynthBuffer::FrameAt(delaySec))),
      toRight_(static_cast<size_t>(SynthBuffer::FrameAt(delaySec))),
      feedback_(feedback),
      wet_(wet) {
    toneL_.Set(3500.0);
    toneR_.Set(3500.0);
}

ReverbFx::ReverbFx(float roomSize, float damping)
    : left_(0, 0.7f + 0.28f * roomSize, damping), right_(23, 0.7f + 0.28f * roomSize, damping) {}

LowPassFx::LowPassFx(double cutoffHz) {
    fl_.Set(cutoffHz, 0.7071);
    fr_.Set(cutoffHz, 0.7071);
}

void Echo(SynthBuffer& bus, double delaySec, float feedback, float wet) {
    EchoFx fx(delaySec, feedback, wet);
    ProcessWhole(bus, fx);
}

void Reverb(SynthBuffer& bus, float roomSize, float damping) {
    ReverbFx fx(roomSize, damping);
    ProcessWhole(bus, fx);
}

void LowPass(SynthBuffer& bus, double cutoffHz) {
    LowPassFx fx(cutoffHz);
    ProcessWhole(bus, fx);
}

void BeatDuck(SynthBuffer& bus, double beatSec, float depth, double recoverSec) {
    BeatDuckBlock(bus, beatSec, depth, recoverSec);
}

void BeatDuckBlock(SynthBuffer& block, double beatSec, float depth, double recoverSec) {
    // One beat's gain curve, repeated (tempos are chosen so that a beat is a whole number of
    // frames).
    std::vector<float> curve(static_cast<size_t>(SynthBuffer::FrameAt(beatSec)));
    Decayer recover(recoverSec);
    for (float& g : curve) g = 1.0f - depth * recover.Next();
    auto& l = block.left();
    auto& r = block.right();
    size_t k = static_cast<size_t>(block.origin()) % curve.size();
    for (size_t i = 0; i < l.size(); ++i) {
        l[i] *= curve[k];
        r[i] *= curve[k];
        if (++k == curve.size()) k = 0;
    }
}

}  // namespace assets::synth
