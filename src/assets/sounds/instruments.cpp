#include "assets/sounds/instruments.h"

#include <algorithm>
#include <cmath>

#include "assets/sounds/synth_dsp.h"

namespace assets::synth {
namespace {

// Linear attack, exponential decay towards the sustain level while the gate is held, then an
// exponential release. Rendering stops once the release has fallen below -80 dB.
class Adsr {
public:
    Adsr(double attackSec, double decaySec, float sustain, double releaseSec, double gateSec)
        : attackStep_(1.0f / static_cast<float>(std::max(1.0, attackSec * kRate))),
          decayCoef_(Coef(decaySec)),
          releaseCoef_(Coef(releaseSec)),
          sustain_(sustain),
          gateFrames_(SynthBuffer::FrameAt(gateSec)),
          totalFrames_(gateFrames_ + SynthBuffer::FrameAt(releaseSec * 9.2)) {}

    int64_t totalFrames() const { return totalFrames_; }
    float Next() {
        if (frame_++ >= gateFrames_) {
            level_ *= releaseCoef_;
        } else if (attacking_) {
            level_ += attackStep_;
            if (level_ >= 1.0f) {
                level_ = 1.0f;
                attacking_ = false;
            }
        } else {
            level_ = sustain_ + (level_ - sustain_) * decayCoef_;
        }
        return level_;
    }

private:
    static float Coef(double tauSec) { return static_cast<float>(std::exp(-1.0 / (std::max(1e-4, tauSec) * kRate))); }

    float attackStep_, decayCoef_, releaseCoef_, sustain_;
    int64_t gateFrames_, totalFrames_;
    int64_t frame_ = 0;
    float level_ = 0;
    bool attacking_ = true;
};

float Decay(double t, double tau) { return static_cast<float>(std::exp(-t / tau)); }

// Per-sample coefficient updates of a filter sweep are costly; every 16 frames is inaudible.
constexpr int64_t kControlFrames = 16;

}  // namespace

void EPiano(SynthBuffer& out, const Note& note) {
    const double hz = MidiToHz(note.midi);
    const double decayTau = 1.5 * std::pow(220.0 / hz, 0.35);
    Adsr amp(0.003, decayTau, 0.0f, 0.09, note.durSec);
    const int64_t start = SynthBuffer::FrameAt(note.startSec);
    const float index0 = 0.6f + 1.4f * note.velocity;
    double pc = 0, pm = 0, pt = 0;
    for (int64_t i = 0; i < amp.totalFrames(); ++i) {
        const double t = i / kRate;
        const float index = index0 * Decay(t, 0.45) + 0.25f;
        const float mod = SineTable::At(pm) * index / static_cast<float>(kTwoPi);
        const float body = SineTable::At(Wrap01(pc + mod));
        const float tine = 0.12f * note.velocity * SineTable::At(pt) * Decay(t, 0.05);
        const float v = (body + tine) * amp.Next() * note.velocity;
        // A slow tremolo between the speakers, as an electric piano's amp does.
        const PanGains g = Pan(note.pan + 0.25f * SineTable::At(Wrap01(t * 3.2)));
        out.Add(start + i, v * g.left, v * g.right);
        pc = Wrap01(pc + hz / kRate);
        pm = Wrap01(pm + hz / kRate);
        pt = Wrap01(pt + hz * 7.0 / kRate);
    }
}

void SoftBass(SynthBuffer& out, const Note& note) {
    const double hz = MidiToHz(note.midi);
    Adsr amp(0.006, 0.35, 0.55f, 0.06, note.durSec);
    const int64_t start = SynthBuffer::FrameAt(note.startSec);
    double p = 0;
    for (int64_t i = 0; i < amp.totalFrames(); ++i) {
        const float s = SineTable::At(p) + 0.25f * SineTable::At(Wrap01(2 * p)) + 0.08f * SineTable::At(Wrap01(3 * p));
        const float v = std::tanh(1.3f * s) * amp.Next() * note.velocity;
        out.Add(start + i, v * 0.7071f, v * 0.7071f);
        p = Wrap01(p + hz / kRate);
    }
}

void SawBass(SynthBuffer& out, const Note& note) {
    const double hz = MidiToHz(note.midi);
    Adsr amp(0.003, 0.15, 0.7f, 0.035, note.durSec);
    const int64_t start = SynthBuffer::FrameAt(note.startSec);
    const double detune = std::exp2(4.0 / 1200.0);
    double p1 = 0, p2 = 0.37, ps = 0;
    Svf lp;
    for (int64_t i = 0; i < amp.totalFrames(); ++i) {
        const double t = i / kRate;
        if (i % kControlFrames == 0) lp.Set(170.0 + 1700.0 * note.velocity * Decay(t, 0.09), 0.9);
        const double dt1 = hz * detune / kRate, dt2 = hz / detune / kRate;
        const float raw = 0.5f * (Saw(p1, dt1) + Saw(p2, dt2)) + 0.6f * SineTable::At(ps);
        lp.Process(raw);
        const float v = lp.low() * amp.Next() * note.velocity;
        out.Add(start + i, v * 0.7071f, v * 0.7071f);
        p1 = Wrap01(p1 + dt1);
        p2 = Wrap01(p2 + dt2);
        ps = Wrap01(ps + hz * 0.5 / kRate);
    }
}

void Pad(SynthBuffer& out, const Note& note, double cutoffHz, double attackSec, uint32_t seed) {
    const double hz = MidiToHz(note.midi);
    const int64_t start = SynthBuffer::FrameAt(note.startSec);
    Noise phases(seed);
    // Three detuned saws spread across the stereo field.
    const double cents[3] = {-9.0, 0.5, 8.0};
    const float pans[3] = {-0.6f, 0.0f, 0.6f};
    for (int k = 0; k < 3; ++k) {
        Adsr amp(attackSec, 1.2, 0.8f, 0.45, note.durSec);
        const double dt = hz * std::exp2(cents[k] / 1200.0) / kRate;
        double p = 0.5 * (phases.Next() + 1.0);
        Svf lp;
        lp.Set(cutoffHz, 0.6);
        const PanGains g = Pan(note.pan + pans[k]);
        for (int64_t i = 0; i < amp.totalFrames(); ++i) {
            lp.Process(Saw(p, dt));
            const float v = lp.low() * amp.Next() * note.velocity * 0.33f;
            out.Add(start + i, v * g.left, v * g.right);
            p = Wrap01(p + dt);
        }
    }
}

void Flute(SynthBuffer& out, const Note& note) {
    const double hz = MidiToHz(note.midi);
    Adsr amp(0.03, 0.35, 0.75f, 0.12, note.durSec);
    const int64_t start = SynthBuffer::FrameAt(note.startSec);
    const PanGains g = Pan(note.pan);
    Noise breath(static_cast<uint32_t>(note.midi * 977 + note.startSec * 131));
    Svf air;
    air.Set(hz * 2.0, 2.0);
    double p = 0;
    for (int64_t i = 0; i < amp.totalFrames(); ++i) {
        const double t = i / kRate;
        // Vibrato fades in after the attack, as a player's would.
        const double vibDepth = 0.0035 * std::min(1.0, std::max(0.0, (t - 0.18) / 0.25));
        const double f = hz * (1.0 + vibDepth * SineTable::At(Wrap01(t * 5.1)));
        air.Process(breath.Next());
        const float tone = SineTable::At(p) + 0.16f * SineTable::At(Wrap01(2 * p)) + 0.05f * SineTable::At(Wrap01(3 * p));
        const float v = (tone + 0.25f * air.band() * Decay(t, 0.08)) * amp.Next() * note.velocity;
        out.Add(start + i, v * g.left, v * g.right);
        p = Wrap01(p + f / kRate);
    }
}

void PulseLead(SynthBuffer& out, const Note& note) {
    const double hz = MidiToHz(note.midi);
    Adsr amp(0.006, 0.2, 0.7f, 0.09, note.durSec);
    const int64_t start = SynthBuffer::FrameAt(note.startSec);
    const PanGains g = Pan(note.pan);
    const double detune = std::exp2(7.0 / 1200.0);
    double p1 = 0, p2 = 0.25;
    Svf lp;
    for (int64_t i = 0; i < amp.totalFrames(); ++i) {
        const double t = i / kRate;
        if (i % kControlFrames == 0) lp.Set(2200.0 + 1800.0 * note.velocity * Decay(t, 0.12), 0.8);
        const double vib = 1.0 + 0.004 * std::min(1.0, std::max(0.0, (t - 0.15) / 0.2)) * SineTable::At(Wrap01(t * 5.5));
        const double dt1 = hz * vib / kRate, dt2 = hz * vib * detune / kRate;
        lp.Process(0.55f * Pulse(p1, dt1, 0.36) + 0.45f * Saw(p2, dt2));
        const float v = lp.low() * amp.Next() * note.velocity;
        out.Add(start + i, v * g.left, v * g.right);
        p1 = Wrap01(p1 + dt1);
        p2 = Wrap01(p2 + dt2);
    }
}

void Pluck(SynthBuffer& out, const Note& note) {
    const double hz = MidiToHz(note.midi);
    Adsr amp(0.002, 0.12, 0.0f, 0.05, note.durSec);
    const int64_t start = SynthBuffer::FrameAt(note.startSec);
    const PanGains g = Pan(note.pan);
    double p = 0;
    Svf lp;
    for (int64_t i = 0; i < amp.totalFrames(); ++i) {
        const double t = i / kRate;
        if (i % kControlFrames == 0) lp.Set(350.0 + 3800.0 * note.velocity * Decay(t, 0.05), 1.1);
        const double dt = hz / kRate;
        lp.Process(Saw(p, dt));
        const float v = lp.low() * amp.Next() * note.velocity;
        out.Add(start + i, v * g.left, v * g.right);
        p = Wrap01(p + dt);
    }
}

void Brass(SynthBuffer& out, const Note& note) {
    const double hz = MidiToHz(note.midi);
    const int64_t start = SynthBuffer::FrameAt(note.startSec);
    const double cents[3] = {-6.0, 0.0, 6.0};
    const float pans[3] = {-0.4f, 0.0f, 0.4f};
    for (int k = 0; k < 3; ++k) {
        Adsr amp(0.035, 0.4, 0.8f, 0.18, note.durSec);
        const double ratio = std::exp2(cents[k] / 1200.0);
        double p = 0.3 * k;
        Svf lp;
        const PanGains g = Pan(note.pan + pans[k]);
        for (int64_t i = 0; i < amp.totalFrames(); ++i) {
            const double t = i / kRate;
            // The tone opens as the breath builds, the way a horn brightens after its attack.
            if (i % kControlFrames == 0) lp.Set(hz * (1.5 + 5.5 * note.velocity * (1.0 - Decay(t, 0.07))), 0.7);
            const double vib = 1.0 + 0.003 * std::min(1.0, std::max(0.0, (t - 0.3) / 0.3)) * SineTable::At(Wrap01(t * 5.0));
            const double dt = hz * ratio * vib / kRate;
            lp.Process(Saw(p, dt));
            const float v = lp.low() * amp.Next() * note.velocity * 0.4f;
            out.Add(start + i, v * g.left, v * g.right);
            p = Wrap01(p + dt);
        }
    }
}

void Bell(SynthBuffer& out, const Note& note) {
    const double hz = MidiToHz(note.midi);
    const int64_t start = SynthBuffer::FrameAt(note.startSec);
    const int64_t frames = SynthBuffer::FrameAt(std::max(note.durSec, 1.2));
    const PanGains g = Pan(note.pan);
    // Inharmonic partials of a small struck bar.
    const double ratios[4] = {1.0, 2.76, 5.40, 8.93};
    const float gains[4] = {1.0f, 0.45f, 0.22f, 0.1f};
    const double taus[4] = {0.45, 0.22, 0.1, 0.05};
    for (int64_t i = 0; i < frames; ++i) {
        const double t = i / kRate;
        float v = 0;
        for (int k = 0; k < 4; ++k) v += gains[k] * Decay(t, taus[k]) * SineTable::At(Wrap01(hz * ratios[k] * t));
        v *= note.velocity * std::min(1.0f, static_cast<float>(i) / 40.0f);
        out.Add(start + i, v * g.left, v * g.right);
    }
}

void Kick(SynthBuffer& out, double startSec, float velocity, double decaySec) {
    const int64_t start = SynthBuffer::FrameAt(startSec);
    const int64_t frames = SynthBuffer::FrameAt(decaySec * 7.0);
    double p = 0;
    for (int64_t i = 0; i < frames; ++i) {
        const double t = i / kRate;
        const double hz = 47.0 + 100.0 * std::exp(-t / 0.032);
        const float attack = std::min(1.0f, static_cast<float>(i) / 44.0f);
        const float v = std::tanh(1.6f * SineTable::At(p)) * Decay(t, decaySec) * attack * velocity;
        out.Add(start + i, v * 0.7071f, v * 0.7071f);
        p = Wrap01(p + hz / kRate);
    }
}

void Snare(SynthBuffer& out, double startSec, float velocity, float brightness, float pan, Noise& noise) {
    const int64_t start = SynthBuffer::FrameAt(startSec);
    const int64_t frames = SynthBuffer::FrameAt(0.35);
    const PanGains g = Pan(pan);
    Svf band;
    band.Set(1200.0 + 2600.0 * brightness, 0.7);
    double p = 0;
    for (int64_t i = 0; i < frames; ++i) {
        const double t = i / kRate;
        band.Process(noise.Next());
        const float tone = 0.45f * SineTable::At(p) * Decay(t, 0.045);
        const float rattle = (0.8f * band.band() + 0.35f * brightness * band.high()) * Decay(t, 0.07 + 0.03 * brightness);
        const float attack = std::min(1.0f, static_cast<float>(i) / 30.0f);
        const float v = (tone + rattle) * attack * velocity;
        out.Add(start + i, v * g.left, v * g.right);
        p = Wrap01(p + (175.0 + 40.0 * std::exp(-t / 0.02)) / kRate);
    }
}

void Clap(SynthBuffer& out, double startSec, float velocity, float pan, Noise& noise) {
    const int64_t start = SynthBuffer::FrameAt(startSec);
    const int64_t frames = SynthBuffer::FrameAt(0.4);
    const PanGains g = Pan(pan);
    Svf band;
    band.Set(1350.0, 1.4);
    for (int64_t i = 0; i < frames; ++i) {
        const double t = i / kRate;
        // Several hands a few milliseconds apart, then the room.
        float env = 0;
        for (int k = 0; k < 3; ++k) {
            const double tk = t - 0.0095 * k;
            if (tk >= 0) env += Decay(tk, 0.006);
        }
        if (t >= 0.026) env += 0.6f * Decay(t - 0.026, 0.085);
        band.Process(noise.Next());
        const float attack = std::min(1.0f, static_cast<float>(i) / 20.0f);
        const float v = band.band() * env * attack * velocity * 1.6f;
        out.Add(start + i, v * g.left, v * g.right);
    }
}

void HiHat(SynthBuffer& out, double startSec, float velocity, double decaySec, float pan, Noise& noise) {
    const int64_t start = SynthBuffer::FrameAt(startSec);
    const int64_t frames = SynthBuffer::FrameAt(decaySec * 7.0);
    const PanGains g = Pan(pan);
    OnePole hp1, hp2;
    hp1.Set(6500.0);
    hp2.Set(6500.0);
    Svf top;
    top.Set(10500.0, 0.8);
    for (int64_t i = 0; i < frames; ++i) {
        const double t = i / kRate;
        const float n = hp2.High(hp1.High(noise.Next()));
        top.Process(n);
        const float attack = std::min(1.0f, static_cast<float>(i) / 12.0f);
        const float v = (0.7f * n + 0.5f * top.band()) * Decay(t, decaySec) * attack * velocity;
        out.Add(start + i, v * g.left, v * g.right);
    }
}

void Shaker(SynthBuffer& out, double startSec, float velocity, float pan, Noise& noise) {
    const int64_t start = SynthBuffer::FrameAt(startSec);
    const int64_t frames = SynthBuffer::FrameAt(0.14);
    const PanGains g = Pan(pan);
    Svf band;
    band.Set(6200.0, 1.3);
    for (int64_t i = 0; i < frames; ++i) {
        const double t = i / kRate;
        band.Process(noise.Next());
        const float env = static_cast<float>(std::min(1.0, t / 0.012)) * Decay(t, 0.035);
        const float v = band.band() * env * velocity;
        out.Add(start + i, v * g.left, v * g.right);
    }
}

void Cymbal(SynthBuffer& out, double startSec, float velocity, double decaySec, Noise& noise) {
    const int64_t start = SynthBuffer::FrameAt(startSec);
    const int64_t frames = SynthBuffer::FrameAt(decaySec * 6.0);
    OnePole hl1, hl2, hr1, hr2;
    for (OnePole* f : {&hl1, &hl2, &hr1, &hr2}) f->Set(4200.0);
    for (int64_t i = 0; i < frames; ++i) {
        const double t = i / kRate;
        const float env = std::min(1.0f, static_cast<float>(i) / 30.0f) * Decay(t, decaySec) * velocity;
        // Two noise streams make the wash wide rather than a point in the middle.
        const float l = hl2.High(hl1.High(noise.Next()));
        const float r = hr2.High(hr1.High(noise.Next()));
        out.Add(start + i, l * env, r * env);
    }
}

void NoiseSweep(SynthBuffer& out, const SweepDef& def, Noise& noise) {
    const int64_t start = SynthBuffer::FrameAt(def.startSec);
    const int64_t frames = SynthBuffer::FrameAt(def.durSec);
    Svf band;
    const double ratio = def.toHz / def.fromHz;
    for (int64_t i = 0; i < frames; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(frames);
        if (i % kControlFrames == 0) band.Set(def.fromHz * std::pow(ratio, x), def.q);
        band.Process(noise.Next());
        // Smooth rise to the peak and fall to silence (raised-cosine halves).
        const double shape = x < def.peakAt ? 0.5 - 0.5 * std::cos(std::numbers::pi * x / def.peakAt)
                                            : 0.5 + 0.5 * std::cos(std::numbers::pi * (x - def.peakAt) / (1.0 - def.peakAt));
        const float pan = def.panFrom + (def.panTo - def.panFrom) * static_cast<float>(x);
        const PanGains g = Pan(pan);
        const float v = band.band() * static_cast<float>(shape) * def.velocity;
        out.Add(start + i, v * g.left, v * g.right);
    }
}

}  // namespace assets::synth
