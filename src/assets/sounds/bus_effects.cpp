#include "assets/sounds/bus_effects.h"

#include <array>
#include <cmath>
#include <vector>

#include "assets/sounds/synth_dsp.h"

namespace assets::synth {
namespace {

// Runs fn(frame, left, right) over the buffer (twice for a loop, writing only the last pass).
template <class Fn>
void Process(SynthBuffer& bus, Fn&& fn) {
    const int passes = bus.loop() ? 2 : 1;
    auto& l = bus.left();
    auto& r = bus.right();
    for (int pass = 0; pass < passes; ++pass) {
        const bool write = pass == passes - 1;
        for (size_t i = 0; i < l.size(); ++i) {
            float outL = l[i], outR = r[i];
            fn(i, outL, outR);
            if (write) {
                l[i] = outL;
                r[i] = outR;
            }
        }
    }
}

class DelayLine {
public:
    explicit DelayLine(size_t frames) : data_(frames, 0.0f) {}
    float Read() const { return data_[pos_]; }
    void Write(float v) {
        data_[pos_] = v;
        pos_ = (pos_ + 1) % data_.size();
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
    Process(bus, [&](size_t, float& l, float& r) {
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
    Process(bus, [&](size_t, float& l, float& r) {
        const float in = 0.5f * (l + r);
        l = left.Process(in);
        r = right.Process(in);
    });
}

void BeatDuck(SynthBuffer& bus, double beatSec, float depth, double recoverSec) {
    const double beatFrames = beatSec * kRate;
    Process(bus, [&](size_t i, float& l, float& r) {
        const double sinceBeat = std::fmod(static_cast<double>(i), beatFrames) / kRate;
        const float gain = 1.0f - depth * static_cast<float>(std::exp(-sinceBeat / recoverSec));
        l *= gain;
        r *= gain;
    });
}

void LowPass(SynthBuffer& bus, double cutoffHz) {
    Svf fl, fr;
    fl.Set(cutoffHz, 0.7071);
    fr.Set(cutoffHz, 0.7071);
    Process(bus, [&](size_t, float& l, float& r) {
        fl.Process(l);
        fr.Process(r);
        l = fl.low();
        r = fr.low();
    });
}

}  // namespace assets::synth
