/*
 * Synthesises one note, chord or drum hit per call and adds it to the caller's buffer frame by
 * frame. Pitched sounds step oscillator phases counted in cycles, shape the tone with a filter,
 * wavetable or modulation, then multiply by an envelope and the velocity and spread the result
 * over both sides. Their state is local, so one call does not affect the next. The noise-based
 * drums and the sweep instead draw from a generator the caller passes in, so their exact samples
 * depend on which sounds were drawn before them and in what order.
 */
#include "assets/sounds/instruments.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/sounds/synth_dsp.h"

// Inner loops avoid transcendental calls per sample (decays are Decayers, pitch sweeps and
// filter settings are updated every kControlFrames): the music must build in a fraction of a
// second at start-up.

namespace assets::synth {
namespace {

// Linear attack, exponential decay towards the sustain level while the gate is held, then an
// exponential release. Rendering stops once the release has fallen below -60 dB.
class Adsr {
  public:
    // An attack shorter than a frame is raised to one frame, so the first step reaches full level.
    // The tail is 6.9 release times long because exp(-6.9) is about 0.001, or -60 dB: a release of
    // 0.09 s adds about 0.62 s after the gate.
    Adsr(double attackSec, double decaySec, float sustain, double releaseSec, double gateSec)
        : attackStep_(1.0f / static_cast<float>(std::max(1.0, attackSec * kRate))),
          decayCoef_(Coef(decaySec)),
          releaseCoef_(Coef(releaseSec)),
          sustain_(sustain),
          gateFrames_(SynthBuffer::FrameAt(gateSec)),
          totalFrames_(gateFrames_ + SynthBuffer::FrameAt(releaseSec * 6.9)) {}

    int64_t totalFrames() const { return totalFrames_; }
    // Advances one frame, so call it exactly once per output frame. The gate is tested first: a
    // note let go halfway through its attack releases from about 0.5 and never climbs to 1.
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
            // Closes a fixed share of the remaining distance per frame. With sustain 0 the note
            // dies away even while it is held.
            level_ = sustain_ + (level_ - sustain_) * decayCoef_;
        }
        return level_;
    }

  private:
    // The per-frame factor that shrinks a level to 1/e in tauSec. The floor keeps a time of 0 from
    // dividing by zero.
    static float Coef(double tauSec) {
        return static_cast<float>(std::exp(-1.0 / (std::max(1e-4, tauSec) * kRate)));
    }

    float attackStep_, decayCoef_, releaseCoef_, sustain_;
    int64_t gateFrames_, totalFrames_;
    int64_t frame_ = 0;
    float level_ = 0;
    bool attacking_ = true;
};

// Frames between updates of filters, pans and vibrato. The loops test i % kControlFrames == 0,
// which holds at frame 0, so the values are set before their first use.
constexpr int64_t kControlFrames = 16;

// A round bass (a little second and third harmonic for small speakers) and a soft flute.
const Wavetable kBassWave(std::array<float, 3>{1.0f, 0.25f, 0.08f});
const Wavetable kFluteWave(std::array<float, 4>{1.0f, 0.22f, 0.09f, 0.04f});

// 0 before `delaySec`, rising linearly to 1 over `rampSec` (vibrato that comes in late).
float LateRamp(double t, double delaySec, double rampSec) {
    // With a delay of 0.18 and a ramp of 0.25 this is 0 until 0.18 s, 0.5 at 0.305 s and 1 from
    // 0.43 s.
    return static_cast<float>(std::clamp((t - delaySec) / rampSec, 0.0, 1.0));
}

// A short fade-in that keeps a sound from starting with a click: for 40 frames it gives 0, then
// 0.5 at frame 20, then 1 from frame 40. A length of 0 returns 1 without dividing.
float Ramp(int64_t i, int64_t frames) {
    return i >= frames ? 1.0f : static_cast<float>(i) / static_cast<float>(frames);
}

}  // namespace

// Phase modulation: one sine bends the phase of another at the same pitch, and a short sine seven
// times higher adds the strike.
void EPiano(SynthBuffer& out, const Note& note) {
    const double hz = MidiToHz(note.midi);
    // Low notes ring longer: 1.5 s at 220 Hz, about 0.92 s at 880 Hz.
    const double decayTau = 1.5 * std::pow(220.0 / hz, 0.35);
    Adsr amp(0.003, decayTau, 0.0f, 0.09, note.durSec);
    const int64_t start = SynthBuffer::FrameAt(note.startSec);
    const float index0 = 0.9f + 2.0f * note.velocity;
    Decayer indexDecay(0.45), tineDecay(0.05);
    const double dt = hz / kRate;
    double pc = 0, pt = 0;
    PanGains g{};
    for (int64_t i = 0; i < amp.totalFrames(); ++i) {
        // A slow tremolo between the speakers, as an electric piano's amp does.
        if (i % kControlFrames == 0)
            g = Pan(note.pan + 0.25f * SineTable::At(Wrap01(i / kRate * 3.2)));
        // Modulation sets the brightness, so the tone mellows as it falls. At velocity 0.5 the
        // index goes from about 2.35 down to 0.45, which stays as a floor.
        const float index = index0 * indexDecay.Next() + 0.45f;
        // The index is in radians while phases are in cycles, hence the division by 2 pi. The sum
        // with pc can leave 0..1 on either side, so it is wrapped before the lookup.
        const float mod = SineTable::At(pc) * index * static_cast<float>(1.0 / kTwoPi);
        const float body = SineTable::At(Wrap01(pc + mod));
        const float tine = 0.2f * note.velocity * SineTable::At(pt) * tineDecay.Next();
        const float v = (body + tine) * amp.Next() * note.velocity;
        out.Add(start + i, v * g.left, v * g.right);
        Step(pc, dt);
        Step(pt, dt * 7.0);
    }
}

void SoftBass(SynthBuffer& out, const Note& note) {
    const double hz = MidiToHz(note.midi);
    Adsr amp(0.006, 0.35, 0.55f, 0.06, note.durSec);
    const int64_t start = SynthBuffer::FrameAt(note.startSec);
    double p = 0;
    for (int64_t i = 0; i < amp.totalFrames(); ++i) {
        // Clipping comes before the envelope, so the drive stays the same and the timbre does not
        // change as the note fades.
        const float v = SoftClip(1.3f * kBassWave.At(p)) * amp.Next() * note.velocity;
        // Equal-power centre: 0.7071 squared is about 0.5 per side. The note's pan is not read
        // here.
        out.Add(start + i, v * 0.7071f, v * 0.7071f);
        Step(p, hz / kRate);
    }
}

void SawBass(SynthBuffer& out, const Note& note) {
    const double hz = MidiToHz(note.midi);
    Adsr amp(0.003, 0.15, 0.7f, 0.035, note.durSec);
    const int64_t start = SynthBuffer::FrameAt(note.startSec);
    const double detune = std::exp2(4.0 / 1200.0);
    // The saws sit 4 cents above and 4 below the pitch, so they beat slowly against each other;
    // the sine runs an octave lower.
    const double dt1 = hz * detune / kRate, dt2 = hz / detune / kRate, dts = hz * 0.5 / kRate;
    double p1 = 0, p2 = 0.37, ps = 0;
    Svf lp;
    Decayer sweep(0.09);
    float sweepLevel = 1;
    for (int64_t i = 0; i < amp.totalFrames(); ++i) {
        // At velocity 1 the cutoff falls from 1870 Hz towards 170 Hz. sweepLevel starts at 1
        // because this line runs before the first sweep.Next().
        if (i % kControlFrames == 0) lp.Set(170.0 + 1700.0 * note.velocity * sweepLevel, 0.9);
        // Stepped on every frame although the filter reads it only every 16th; stepping it only
        // with the filter would make the sweep 16 times slower.
        sweepLevel = sweep.Next();
        const float raw = 0.5f * (Saw(p1, dt1) + Saw(p2, dt2)) + 0.6f * SineTable::At(ps);
        lp.Process(raw);
        const float v = lp.low() * amp.Next() * note.velocity;
        out.Add(start + i, v * 0.7071f, v * 0.7071f);
        Step(p1, dt1);
        Step(p2, dt2);
        Step(ps, dts);
    }
}

// The pitches come from midis; of the note only start, duration, pan and velocity are used. An
// empty chord adds silence.
void Pad(SynthBuffer& out, const Note& note, std::span<const int> midis, double cutoffHz,
         double attackSec, uint32_t seed) {
    // Two detuned saws per note, one leaning to each side; the filter is linear, so the whole
    // chord shares one per side.
    struct Osc {
        double phase, dt;
        float left, right;
    };
    Noise phases(seed);
    std::vector<Osc> oscs;
    for (int midi : midis) {
        const double hz = MidiToHz(midi);
        for (int side = 0; side < 2; ++side) {
            const PanGains g = Pan(note.pan + (side == 0 ? -0.55f : 0.55f));
            const double cents = side == 0 ? -8.0 : 7.0;
            // Turns a noise value in -1..1 into a phase in 0..1. Random starts keep the saws from
            // lining up in one spike, and the same seed gives the same chord again.
            oscs.push_back({0.5 * (phases.Next() + 1.0), hz * std::exp2(cents / 1200.0) / kRate,
                            g.left, g.right});
        }
    }
    Adsr amp(attackSec, 1.2, 0.8f, 0.35, note.durSec);
    const int64_t start = SynthBuffer::FrameAt(note.startSec);
    Svf lpL, lpR;
    lpL.Set(cutoffHz, 0.6);
    lpR.Set(cutoffHz, 0.6);
    // Divided by the chord's size so that bigger chords are not louder: velocity 0.8 with four
    // notes gives 0.1. The max guards against dividing by zero.
    const float gain = note.velocity * 0.5f / static_cast<float>(std::max<size_t>(1, midis.size()));
    for (int64_t i = 0; i < amp.totalFrames(); ++i) {
        float l = 0, r = 0;
        for (Osc& o : oscs) {
            const float s = Saw(o.phase, o.dt);
            l += s * o.left;
            r += s * o.right;
            Step(o.phase, o.dt);
        }
        lpL.Process(l);
        lpR.Process(r);
        const float a = amp.Next() * gain;
        out.Add(start + i, lpL.low() * a, lpR.low() * a);
    }
}

void Flute(SynthBuffer& out, const Note& note) {
    const double hz = MidiToHz(note.midi);
    Adsr amp(0.03, 0.35, 0.75f, 0.12, note.durSec);
    const int64_t start = SynthBuffer::FrameAt(note.startSec);
    const PanGains g = Pan(note.pan);
    // Seeded from pitch and start time, so drawing the same note again repeats its breath exactly:
    // midi 60 at 2 s gives 58620 + 262 = 58882.
    Noise breath(static_cast<uint32_t>(note.midi * 977 + note.startSec * 131));
    Svf air;
    air.Set(hz * 2.0, 2.0);
    // The breath noise of the attack (gone below -60 dB after half a second).
    Decayer chiff(0.08);
    const int64_t chiffFrames = SynthBuffer::FrameAt(0.55);
    double p = 0, dt = hz / kRate;
    for (int64_t i = 0; i < amp.totalFrames(); ++i) {
        // Vibrato fades in after the attack, as a player's would.
        if (i % kControlFrames == 0) {
            const double t = i / kRate;
            // A depth of 0.0035 is about 6 cents either way, 5.1 times a second.
            dt = hz * (1.0 + 0.0035 * LateRamp(t, 0.18, 0.25) * SineTable::At(Wrap01(t * 5.1))) /
                 kRate;
        }
        float breathNoise = 0;
        if (i < chiffFrames) {
            air.Process(breath.Next());
            breathNoise = 0.25f * air.band() * chiff.Next();
        }
        const float v = (kFluteWave.At(p) + breathNoise) * amp.Next() * note.velocity;
        out.Add(start + i, v * g.left, v * g.right);
        Step(p, dt);
    }
}

void PulseLead(SynthBuffer& out, const Note& note) {
    const double hz = MidiToHz(note.midi);
    Adsr amp(0.006, 0.2, 0.7f, 0.09, note.durSec);
    const int64_t start = SynthBuffer::FrameAt(note.startSec);
    const PanGains g = Pan(note.pan);
    const double detune = std::exp2(7.0 / 1200.0);
    double p1 = 0, p2 = 0.25, dt1 = hz / kRate, dt2 = dt1 * detune;
    Svf lp;
    Decayer sweep(0.12);
    float sweepLevel = 1;
    for (int64_t i = 0; i < amp.totalFrames(); ++i) {
        if (i % kControlFrames == 0) {
            const double t = i / kRate;
            lp.Set(2800.0 + 2400.0 * note.velocity * sweepLevel, 0.8);
            const double vib =
                1.0 + 0.004 * LateRamp(t, 0.15, 0.2) * SineTable::At(Wrap01(t * 5.5));
            dt1 = hz * vib / kRate;
            // Derived from the vibrato's dt1, so the two oscillators stay 7 cents apart while the
            // pitch moves.
            dt2 = dt1 * detune;
        }
        sweepLevel = sweep.Next();
        lp.Process(0.55f * Pulse(p1, dt1, 0.36) + 0.45f * Saw(p2, dt2));
        const float v = lp.low() * amp.Next() * note.velocity;
        out.Add(start + i, v * g.left, v * g.right);
        Step(p1, dt1);
        Step(p2, dt2);
    }
}

void Pluck(SynthBuffer& out, const Note& note) {
    const double hz = MidiToHz(note.midi);
    // Sustain 0 makes the note fade within a few tenths of a second however long it is held; the
    // duration only decides when the faster release takes over.
    Adsr amp(0.002, 0.12, 0.0f, 0.05, note.durSec);
    const int64_t start = SynthBuffer::FrameAt(note.startSec);
    const PanGains g = Pan(note.pan);
    const double dt = hz / kRate;
    double p = 0;
    Svf lp;
    Decayer sweep(0.05);
    float sweepLevel = 1;
    for (int64_t i = 0; i < amp.totalFrames(); ++i) {
        // At velocity 0.5 the cutoff drops from 2250 Hz towards 350 Hz, so harder notes start
        // brighter but end equally dull.
        if (i % kControlFrames == 0) lp.Set(350.0 + 3800.0 * note.velocity * sweepLevel, 1.1);
        sweepLevel = sweep.Next();
        lp.Process(Saw(p, dt));
        const float v = lp.low() * amp.Next() * note.velocity;
        out.Add(start + i, v * g.left, v * g.right);
        Step(p, dt);
    }
}

void Brass(SynthBuffer& out, const Note& note) {
    const double hz = MidiToHz(note.midi);
    const int64_t start = SynthBuffer::FrameAt(note.startSec);
    const double cents[3] = {-6.0, 0.0, 6.0};
    const float pans[3] = {-0.4f, 0.0f, 0.4f};
    // Three full passes over the same frames, one per player, each with its own envelope, filter
    // and breath; the buffer sums them.
    for (int k = 0; k < 3; ++k) {
        Adsr amp(0.035, 0.4, 0.8f, 0.18, note.durSec);
        const double ratio = std::exp2(cents[k] / 1200.0);
        // Starting phases of 0, 0.3 and 0.6 keep the three saws from beginning in step.
        double p = 0.3 * k, dt = hz * ratio / kRate;
        Svf lp;
        Decayer breath(0.07);
        float breathLevel = 1;
        const PanGains g = Pan(note.pan + pans[k]);
        for (int64_t i = 0; i < amp.totalFrames(); ++i) {
            if (i % kControlFrames == 0) {
                const double t = i / kRate;
                // The tone opens as the breath builds, the way a horn brightens after its attack.
                lp.Set(hz * (1.5 + 5.5 * note.velocity * (1.0 - breathLevel)), 0.7);
                const double vib =
                    1.0 + 0.003 * LateRamp(t, 0.3, 0.3) * SineTable::At(Wrap01(t * 5.0));
                dt = hz * ratio * vib / kRate;
            }
            breathLevel = breath.Next();
            lp.Process(Saw(p, dt));
            const float v = lp.low() * amp.Next() * note.velocity * 0.4f;
            out.Add(start + i, v * g.left, v * g.right);
            Step(p, dt);
        }
    }
}

void Bell(SynthBuffer& out, const Note& note) {
    const double hz = MidiToHz(note.midi);
    const int64_t start = SynthBuffer::FrameAt(note.startSec);
    // A bell is struck, not held: short notes still ring for 1.2 s, and there is no release.
    const int64_t frames = SynthBuffer::FrameAt(std::max(note.durSec, 1.2));
    const PanGains g = Pan(note.pan);
    // Inharmonic partials of a small struck bar.
    const double ratios[4] = {1.0, 2.76, 5.40, 8.93};
    const float gains[4] = {1.0f, 0.45f, 0.22f, 0.1f};
    // Higher partials die sooner, so the strike is bright and the tail is almost the plain pitch.
    Decayer decays[4] = {Decayer(0.45), Decayer(0.22), Decayer(0.1), Decayer(0.05)};
    double phases[4] = {0, 0, 0, 0};
    for (int64_t i = 0; i < frames; ++i) {
        float v = 0;
        for (int k = 0; k < 4; ++k) {
            v += gains[k] * decays[k].Next() * SineTable::At(phases[k]);
            Step(phases[k], hz * ratios[k] / kRate);
        }
        v *= note.velocity * Ramp(i, 40);
        out.Add(start + i, v * g.left, v * g.right);
    }
}

void Kick(SynthBuffer& out, double startSec, float velocity, double decaySec) {
    const int64_t start = SynthBuffer::FrameAt(startSec);
    const int64_t frames = SynthBuffer::FrameAt(decaySec * 6.9);
    Decayer body(decaySec), drop(0.032);
    double p = 0;
    for (int64_t i = 0; i < frames; ++i) {
        // The pitch drops from about 147 Hz to 47 Hz, passing 84 Hz after 0.032 s; that fall makes
        // the thump.
        const double hz = 47.0 + 100.0 * drop.Next();
        const float v = SoftClip(1.6f * SineTable::At(p)) * body.Next() * Ramp(i, 44) * velocity;
        out.Add(start + i, v * 0.7071f, v * 0.7071f);
        Step(p, hz / kRate);
    }
}

void Snare(SynthBuffer& out, double startSec, float velocity, float brightness, float pan,
           Noise& noise) {
    const int64_t start = SynthBuffer::FrameAt(startSec);
    const int64_t frames = SynthBuffer::FrameAt(0.35);
    const PanGains g = Pan(pan);
    Svf band;
    // Brightness 0 centres the rattle at 1200 Hz, brightness 1 at 3800 Hz.
    band.Set(1200.0 + 2600.0 * brightness, 0.7);
    Decayer toneDecay(0.045), rattleDecay(0.07 + 0.03 * brightness), drop(0.02);
    double p = 0;
    for (int64_t i = 0; i < frames; ++i) {
        // One value per frame is taken from the shared generator, so changing the length of this
        // loop changes every noise sound drawn after it.
        band.Process(noise.Next());
        const float tone = 0.3f * SineTable::At(p) * toneDecay.Next();
        const float rattle =
            (1.3f * band.band() + 0.6f * brightness * band.high()) * rattleDecay.Next();
        const float v = (tone + rattle) * Ramp(i, 30) * velocity;
        out.Add(start + i, v * g.left, v * g.right);
        Step(p, (175.0 + 40.0 * drop.Next()) / kRate);
    }
}

void Clap(SynthBuffer& out, double startSec, float velocity, float pan, Noise& noise) {
    const int64_t start = SynthBuffer::FrameAt(startSec);
    const int64_t frames = SynthBuffer::FrameAt(0.4);
    const PanGains g = Pan(pan);
    Svf band;
    band.Set(1350.0, 1.4);
    // Several hands a few milliseconds apart, then the room.
    const int64_t handGap = SynthBuffer::FrameAt(0.0095), roomAt = SynthBuffer::FrameAt(0.026);
    // One decay per hand, first stepped when that hand starts at 0, 9.5 or 19 ms, so each clap
    // begins at full level on top of what is left of the others.
    Decayer hands[3] = {Decayer(0.006), Decayer(0.006), Decayer(0.006)};
    Decayer room(0.085);
    for (int64_t i = 0; i < frames; ++i) {
        float env = 0;
        for (int k = 0; k < 3; ++k)
            if (i >= handGap * k) env += hands[k].Next();
        if (i >= roomAt) env += 0.6f * room.Next();
        band.Process(noise.Next());
        const float v = band.band() * env * Ramp(i, 20) * velocity * 1.6f;
        out.Add(start + i, v * g.left, v * g.right);
    }
}

void HiHat(SynthBuffer& out, double startSec, float velocity, double decaySec, float pan,
           Noise& noise) {
    const int64_t start = SynthBuffer::FrameAt(startSec);
    // The decay also sets the length, and with it how many noise values are used: a longer hat
    // shifts the noise of later sounds.
    const int64_t frames = SynthBuffer::FrameAt(decaySec * 6.9);
    const PanGains g = Pan(pan);
    OnePole hp1, hp2;
    hp1.Set(5000.0);
    hp2.Set(5000.0);
    Svf top;
    top.Set(8000.0, 0.9);
    Decayer decay(decaySec);
    for (int64_t i = 0; i < frames; ++i) {
        // Two high-passes in series cut the lows more steeply than one would.
        const float n = hp2.High(hp1.High(noise.Next()));
        top.Process(n);
        const float v = (1.2f * n + 1.0f * top.band()) * decay.Next() * Ramp(i, 12) * velocity;
        out.Add(start + i, v * g.left, v * g.right);
    }
}

void Shaker(SynthBuffer& out, double startSec, float velocity, float pan, Noise& noise) {
    const int64_t start = SynthBuffer::FrameAt(startSec);
    const int64_t frames = SynthBuffer::FrameAt(0.14);
    const int64_t rise = SynthBuffer::FrameAt(0.012);
    const PanGains g = Pan(pan);
    Svf band;
    band.Set(6200.0, 1.3);
    Decayer decay(0.035);
    for (int64_t i = 0; i < frames; ++i) {
        band.Process(noise.Next());
        // The decay runs during the rise too, so the loudest point, at 12 ms, is about 0.71 of the
        // velocity.
        const float v = band.band() * Ramp(i, rise) * decay.Next() * velocity;
        out.Add(start + i, v * g.left, v * g.right);
    }
}

void Cymbal(SynthBuffer& out, double startSec, float velocity, double decaySec, Noise& noise) {
    const int64_t start = SynthBuffer::FrameAt(startSec);
    const int64_t frames = SynthBuffer::FrameAt(decaySec * 6.9);
    OnePole hl1, hl2, hr1, hr2;
    for (OnePole* f : {&hl1, &hl2, &hr1, &hr2}) f->Set(4200.0);
    Decayer decay(decaySec);
    for (int64_t i = 0; i < frames; ++i) {
        const float env = Ramp(i, 30) * decay.Next() * velocity;
        // Two noise streams make the wash wide rather than a point in the middle.
        const float l = hl2.High(hl1.High(noise.Next()));
        // Drawn in its own statement after the left value, which fixes the order in which the
        // sides take noise.
        const float r = hr2.High(hr1.High(noise.Next()));
        out.Add(start + i, l * env, r * env);
    }
}

void NoiseSweep(SynthBuffer& out, const SweepDef& def, Noise& noise) {
    const int64_t start = SynthBuffer::FrameAt(def.startSec);
    const int64_t frames = SynthBuffer::FrameAt(def.durSec);
    Svf band;
    // The centre moves by equal ratios, not equal steps: from 200 to 3200 Hz it is at 800 Hz
    // halfway. Both frequencies must be above zero.
    const double ratio = def.toHz / def.fromHz;
    for (int64_t i = 0; i < frames; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(frames);
        if (i % kControlFrames == 0) band.Set(def.fromHz * std::pow(ratio, x), def.q);
        band.Process(noise.Next());
        // Smooth rise to the peak and fall to silence (raised-cosine halves; cos(pi y) from the
        // sine table as sin(2 pi (y / 2 + 1 / 4))).
        const double y =
            x < def.peakAt ? x / def.peakAt : 1.0 + (x - def.peakAt) / (1.0 - def.peakAt);
        // y is 0 at the start, 1 at the peak and nears 2 at the end, giving 0, 1 and almost 0.
        // With peakAt 0.75, x = 0.375 gives y = 0.5 and a shape of 0.5. A peakAt of 0 or 1 divides
        // by zero in neither branch, as x stays in 0..1 and below 1.
        const float shape = 0.5f - 0.5f * SineTable::At(Wrap01(0.5 * y + 0.25));
        const float pan = def.panFrom + (def.panTo - def.panFrom) * static_cast<float>(x);
        const PanGains g = Pan(pan);
        const float v = band.band() * shape * def.velocity;
        out.Add(start + i, v * g.left, v * g.right);
    }
}

}  // namespace assets::synth
