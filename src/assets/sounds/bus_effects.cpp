#include "assets/sounds/bus_effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "assets/sounds/synth_dsp.h"

namespace assets::synth {
namespace {

// Runs fn(left, right) over the buffer. A loop first runs it, without writing, over its last
// seconds, so the effect enters the loop with the state it has when the track repeats (our
// echoes and rooms have died away well within that time).
template <class Fn>
void Process(SynthBuffer& bus, Fn&& fn) {
    auto& l = bus.left();
    auto& r = bus.right();
    if (bus.loop()) {
        const size_t warm = std::min(l.size(), static_cast<size_t>(SynthBuffer::FrameAt(4.0)));
        for (size_t i = l.size() - warm; i < l.size(); ++i) {
            float outL = l[i], outR = r[i];
            fn(outL, outR);
        }
    }
    for (size_t i = 0; i < l.size(); ++i) fn(l[i], r[i]);
}

class DelayLine {
public:
    explicit DelayLine(size_t frames) : data_(frames, 0.0f) {}
    float Read() const { return data_[pos_]; }
    void Write(float v) {
        data_[pos_] = v;
        if (++pos_ == data_.size()) pos_ = 0;
    }

private:
    std::vector<float> data_;
    size_t pos_ = 0;
};

class Comb {
public:
    Comb(size_t frames, float feedback, float damping) : line_(frames), feedback_(feedback), damping_(damping) {}
    float Process(float in) {
        const float out = line_.Read();
        store_ = out * (1.0f - damping_) + store_ * damping_;
        line_.Write(in + store_ * feedback_);
        return out;
    }

private:
    DelayLine line_;
    float feedback_, damping_;
    float store_ = 0;
};

class AllPass {
public:
    explicit AllPass(size_t frames) : line_(frames) {}
    float Process(float in) {
        const float buffered = line_.Read();
        line_.Write(in + buffered * 0.5f);
        return buffered - in;
    }

private:
    DelayLine line_;
};

struct ReverbSide {
    ReverbSide(int spread, float feedback, float damping)
        : combs{Comb(1116 + spread, feedback, damping), Comb(1277 + spread, feedback, damping),
                Comb(1422 + spread, feedback, damping), Comb(1557 + spread, feedback, damping)},
          allPasses{AllPass(556 + spread), AllPass(341 + spread)} {}
    float Process(float in) {
        float sum = 0;
        for (Comb& c : combs) sum += c.Process(in);
        for (AllPass& a : allPasses) sum = a.Process(sum);
        return sum * 0.25f;
    }
    std::array<Comb, 4> combs;
    std::array<AllPass, 2> allPasses;
};

}  // namespace

void Echo(SynthBuffer& bus, double delaySec, float feedback, float wet) {
    const size_t frames = static_cast<size_t>(SynthBuffer::FrameAt(delaySec));
    DelayLine toLeft(frames), toRight(frames);
    OnePole toneL, toneR;
    toneL.Set(3500.0);
    toneR.Set(3500.0);
    Process(bus, [&](float& l, float& r) {
        const float fromLeft = toLeft.Read(), fromRight = toRight.Read();
        // The mono sum enters on one side and bounces across; repeats darken a little each time.
        toRight.Write(toneL.Low(0.5f * (l + r) + fromLeft * feedback));
        toLeft.Write(toneR.Low(fromRight * feedback));
        l += wet * fromLeft;
        r += wet * fromRight;
    });
}

void Reverb(SynthBuffer& bus, float roomSize, float damping) {
    const float feedback = 0.7f + 0.28f * roomSize;
    ReverbSide left(0, feedback, damping), right(23, feedback, damping);
    Process(bus, [&](float& l, float& r) {
        const float in = 0.5f * (l + r);
        l = left.Process(in);
        r = right.Process(in);
    });
}

void BeatDuck(SynthBuffer& bus, double beatSec, float depth, double recoverSec) {
    // One beat's gain curve, repeated (tempos are chosen so that a beat is a whole number of frames).
    std::vector<float> curve(static_cast<size_t>(SynthBuffer::FrameAt(beatSec)));
    Decayer recover(recoverSec);
    for (float& g : curve) g = 1.0f - depth * recover.Next();
    auto& l = bus.left();
    auto& r = bus.right();
    for (size_t i = 0, k = 0; i < l.size(); ++i) {
        l[i] *= curve[k];
        r[i] *= curve[k];
        if (++k == curve.size()) k = 0;
    }
}

void LowPass(SynthBuffer& bus, double cutoffHz) {
    Svf fl, fr;
    fl.Set(cutoffHz, 0.7071);
    fr.Set(cutoffHz, 0.7071);
    Process(bus, [&](float& l, float& r) {
        fl.Process(l);
        fr.Process(r);
        l = fl.low();
        r = fr.low();
    });
}

}  // namespace assets::synth
