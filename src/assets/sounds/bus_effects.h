#pragma once
// Effects applied to a whole buffer (a mix bus). On a looping buffer each effect is first fed the
// end of the loop: its echoes and reverb tails then carry over the loop point as they would when
// the track repeats, so the loop stays seamless.
//
// The stateful ones (echo, room, low-pass) are also objects that a track rendered in blocks
// keeps from block to block: warmed once with the loop's last seconds (WarmWith), then run over
// the blocks in order (RunOn), they give every sample exactly what the whole-buffer call gives.

#include <array>
#include <cstddef>
#include <vector>

#include "assets/sounds/synth_buffer.h"
#include "assets/sounds/synth_dsp.h"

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

// How much of a loop's end an effect is fed before the loop starts (our echoes and rooms have
// died away well within it).
int64_t WarmFrames(int64_t frames);

class BusDelayLine {
  public:
    explicit BusDelayLine(size_t frames) : data_(frames, 0.0f) {}
    float Read() const { return data_[pos_]; }
    void Write(float v) {
        data_[pos_] = v;
        if (++pos_ == data_.size()) pos_ = 0;
    }

  private:
    std::vector<float> data_;
    size_t pos_ = 0;
};

class EchoFx {
  public:
    EchoFx(double delaySec, float feedback, float wet);
    void operator()(float& l, float& r) {
        const float fromLeft = toLeft_.Read(), fromRight = toRight_.Read();
        // The mono sum enters on one side and bounces across; repeats darken a little each time.
        toRight_.Write(toneL_.Low(0.5f * (l + r) + fromLeft * feedback_));
        toLeft_.Write(toneR_.Low(fromRight * feedback_));
        l += wet_ * fromLeft;
        r += wet_ * fromRight;
    }

  private:
    BusDelayLine toLeft_, toRight_;
    OnePole toneL_, toneR_;
    float feedback_, wet_;
};

class ReverbFx {
  public:
    ReverbFx(float roomSize, float damping);
    void operator()(float& l, float& r) {
        const float in = 0.5f * (l + r);
        l = left_.Process(in);
        r = right_.Process(in);
    }

  private:
    class Comb {
      public:
        Comb(size_t frames, float feedback, float damping)
            : line_(frames), feedback_(feedback), damping_(damping) {}
        float Process(float in) {
            const float out = line_.Read();
            store_ = out * (1.0f - damping_) + store_ * damping_;
            line_.Write(in + store_ * feedback_);
            return out;
        }

      private:
        BusDelayLine line_;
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
        BusDelayLine line_;
    };
    struct Side {
        Side(int spread, float feedback, float damping)
            : combs{Comb(static_cast<size_t>(1116 + spread), feedback, damping),
                    Comb(static_cast<size_t>(1277 + spread), feedback, damping),
                    Comb(static_cast<size_t>(1422 + spread), feedback, damping),
                    Comb(static_cast<size_t>(1557 + spread), feedback, damping)},
              allPasses{AllPass(static_cast<size_t>(556 + spread)),
                        AllPass(static_cast<size_t>(341 + spread))} {}
        float Process(float in) {
            float sum = 0;
            for (Comb& c : combs) sum += c.Process(in);
            for (AllPass& a : allPasses) sum = a.Process(sum);
            return sum * 0.25f;
        }
        std::array<Comb, 4> combs;
        std::array<AllPass, 2> allPasses;
    };
    Side left_, right_;
};

class LowPassFx {
  public:
    explicit LowPassFx(double cutoffHz);
    void operator()(float& l, float& r) {
        fl_.Process(l);
        fr_.Process(r);
        l = fl_.low();
        r = fr_.low();
    }

  private:
    Svf fl_, fr_;
};

// Feeds fx the loop's end without writing anything: `tail` holds the loop's last WarmFrames.
template <class Fx>
void WarmWith(Fx& fx, const SynthBuffer& tail) {
    const auto& l = tail.left();
    const auto& r = tail.right();
    for (size_t i = 0; i < l.size(); ++i) {
        float outL = l[i], outR = r[i];
        fx(outL, outR);
    }
}

// Runs fx over the frames a buffer (or a block of one) holds, in order.
template <class Fx>
void RunOn(Fx& fx, SynthBuffer& block) {
    auto& l = block.left();
    auto& r = block.right();
    for (size_t i = 0; i < l.size(); ++i) fx(l[i], r[i]);
}

// BeatDuck over a block (its curve is read from the block's place in the track).
void BeatDuckBlock(SynthBuffer& block, double beatSec, float depth, double recoverSec);

}  // namespace assets::synth
