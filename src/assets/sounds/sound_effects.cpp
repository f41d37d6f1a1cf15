/*
 * Renders the short one-shot sounds from oscillators, noise and instrument parts. Each builder
 * returns a clip at once, holding a name, a channel count, a frame count and a lambda that makes
 * the samples when they are first asked for. The lambda mixes into its own SynthBuffer and ends in
 * ToSamples, so the buffer length and the channel count there must match those given to
 * RenderedClip. Noise starts from a fixed seed inside each lambda, which makes every render
 * identical.
 */
#include "assets/sounds/sound_effects.h"

#include <algorithm>
#include <cmath>

#include "assets/sounds/bus_effects.h"
#include "assets/sounds/instruments.h"
#include "assets/sounds/synth_buffer.h"
#include "assets/sounds/synth_dsp.h"
#include "platform/audio/audio_clip.h"

namespace assets {

using namespace synth;

std::shared_ptr<platform::AudioClip> BuildClick() {
    return synth::RenderedClip("click", 1, SynthBuffer::FrameAt(0.08), [] {
        SynthBuffer out = SynthBuffer::Seconds(0.08, false);
        Noise noise(0xc11cu);
        OnePole hp;
        hp.Set(3000.0);
        double p1 = 0, p2 = 0;
        for (int64_t i = 0; i < out.frames(); ++i) {
            const double t = i / kRate;
            // A bright tick on a short hollow knock, both falling a little in pitch.
            const float tick = SineTable::At(p1) * std::exp(static_cast<float>(-t / 0.010));
            const float knock = 0.6f * SineTable::At(p2) * std::exp(static_cast<float>(-t / 0.016));
            const float snap =
                0.3f * hp.High(noise.Next()) * std::exp(static_cast<float>(-t / 0.0015));
            // Ramps from 0 to 1 over 22 frames, about 0.5 ms, so the noise snap cannot start with
            // a jump.
            const float attack = std::min(1.0f, static_cast<float>(i) / 22.0f);
            const float v = (tick + knock + snap) * attack;
            // Both sides get the same value because the mono mix-down averages them, which gives v
            // back unchanged.
            out.Add(i, v, v);
            // The frequency is added up sample by sample, so the glide from 2000 Hz towards 1500
            // Hz never breaks the phase; the knock likewise falls from 740 Hz towards 620 Hz.
            p1 = Wrap01(p1 + (1500.0 + 500.0 * std::exp(-t / 0.006)) / kRate);
            p2 = Wrap01(p2 + (620.0 + 120.0 * std::exp(-t / 0.01)) / kRate);
        }
        return out.ToSamples(1, 0.5f);
    });
}

// The race screen shows "3" for 0.8 s, then counts 2, 1 and "GO" at 1.78 units per second.
constexpr double kCountStep = 1.0 / 1.78;
// Comes to about 0, 0.8, 1.362 and 1.924 s. These must follow the label's timing, since the clip
// plays as one piece.
constexpr double kCountStarts[4] = {0.0, 0.8, 0.8 + kCountStep, 0.8 + 2 * kCountStep};
// The last beep runs for 0.55 + 0.12 = 0.67 s, so 0.75 s holds it whole.
constexpr double kCountSec = kCountStarts[3] + 0.75;

std::shared_ptr<platform::AudioClip> BuildCountdown() {
    return synth::RenderedClip("count", 1, SynthBuffer::FrameAt(kCountSec), [] {
        const double* starts = kCountStarts;
        SynthBuffer out = SynthBuffer::Seconds(kCountSec, false);
        for (int k = 0; k < 4; ++k) {
            const bool go = k == 3;
            const double hz = go ? 1318.5 : 659.25;  // E6 for "go", E5 for the numbers
            const double lengthSec = go ? 0.55 : 0.16;
            const int64_t start = SynthBuffer::FrameAt(starts[k]);
            // The extra 0.12 s is room for the release. A number lasts 0.28 s in all, well under
            // the 0.56 s step, so beeps do not overlap.
            const int64_t frames = SynthBuffer::FrameAt(lengthSec + 0.12);
            // Each beep restarts at phase 0, where the sine and its harmonics are all zero.
            double p = 0;
            for (int64_t i = 0; i < frames; ++i) {
                const double t = i / kRate;
                const double attack = std::min(1.0, t / 0.004);
                // Full level until lengthSec, then a 20 ms decay; after 0.12 s it is down to
                // exp(-6), about 0.0025, so stopping there makes no audible click.
                const double hold = t < lengthSec ? 1.0 : std::exp(-(t - lengthSec) / 0.02);
                const double body = std::exp(-t / (go ? 0.6 : 0.25));
                // A rounded square (odd harmonics, falling fast) so it cuts through the music.
                const float tone = SineTable::At(p) + 0.22f * SineTable::At(Wrap01(3 * p)) +
                                   0.07f * SineTable::At(Wrap01(5 * p));
                const float v = tone * static_cast<float>(attack * hold * body);
                out.Add(start + i, v, v);
                p = Wrap01(p + hz / kRate);
            }
        }
        return out.ToSamples(1, 0.6f);
    });
}

std::shared_ptr<platform::AudioClip> BuildDashWhoosh() {
    return synth::RenderedClip("slide", 2, SynthBuffer::FrameAt(0.5), [] {
        // The two sweeps are set to end at 0.46 s and 0.37 s, ahead of the 10 ms fade that
        // ToSamples puts on the end of the buffer.
        SynthBuffer out = SynthBuffer::Seconds(0.5, false);
        Noise noise(0x5ade5u);
        NoiseSweep(out,
                   {.startSec = 0,
                    .durSec = 0.46,
                    .fromHz = 450,
                    .toHz = 5200,
                    .q = 1.3,
                    .peakAt = 0.35,
                    .velocity = 1.0f,
                    .panFrom = -0.6f,
                    .panTo = 0.6f},
                   noise);
        // A low body under the air so the dash feels like a push, not a hiss.
        NoiseSweep(out,
                   {.startSec = 0.01,
                    .durSec = 0.36,
                    .fromHz = 160,
                    .toHz = 900,
                    .q = 0.9,
                    .peakAt = 0.3,
                    .velocity = 0.6f,
                    .panFrom = -0.2f,
                    .panTo = 0.2f},
                   noise);
        return out.ToSamples(2, 0.6f);
    });
}

std::shared_ptr<platform::AudioClip> BuildFanfare() {
    return synth::RenderedClip("new-record", 2, SynthBuffer::FrameAt(2.9), [] {
        SynthBuffer out = SynthBuffer::Seconds(2.9, false);
        Noise noise(0xfa4fa4eu);
        // Pick-up triplet, a held fifth, a quick turn, then the C major chord.
        const Note horn[] = {
            {0.00, 0.10, 67, 0.75f, -0.1f}, {0.12, 0.10, 72, 0.8f, 0.0f},
            {0.24, 0.10, 76, 0.85f, 0.1f},  {0.36, 0.30, 79, 0.9f, 0.0f},
            {0.70, 0.10, 76, 0.8f, 0.0f},   {0.82, 0.10, 79, 0.85f, 0.0f},
            {0.96, 1.05, 84, 0.95f, 0.0f},  {0.96, 1.05, 79, 0.85f, -0.3f},
            {0.96, 1.05, 76, 0.8f, 0.3f},   {0.96, 1.05, 72, 0.8f, -0.15f},
            {0.96, 1.05, 60, 0.7f, 0.0f},
        };
        // Brass, bells and drums keep separate buffers because each is mixed at its own level, and
        // only the first two feed the reverb. All have the same length, as Mix requires.
        SynthBuffer brass = SynthBuffer::Seconds(2.9, false);
        for (const Note& n : horn) Brass(brass, n);
        SynthBuffer sparkle = SynthBuffer::Seconds(2.9, false);
        const double bells[] = {84, 88, 91, 96};
        // Bells start 70 ms apart, at 1.0, 1.07, 1.14 and 1.21 s, and step across the stereo field
        // from -0.45 to 0.45.
        for (int k = 0; k < 4; ++k)
            Bell(sparkle,
                 {1.0 + 0.07 * k, 1.2, bells[k], 0.5f, -0.45f + 0.3f * static_cast<float>(k)});
        SynthBuffer drums = SynthBuffer::Seconds(2.9, false);
        // The kicks share their start times with the first horn note, the held fifth and the final
        // chord; move them together.
        Kick(drums, 0.0, 0.7f, 0.12);
        Kick(drums, 0.36, 0.6f, 0.12);
        Kick(drums, 0.96, 0.9f, 0.2);
        Cymbal(drums, 0.96, 0.5f, 0.45, noise);

        // The reverb works on its own mix, which must be filled before Reverb runs. The dry parts
        // stay untouched for the final mix below.
        SynthBuffer room = SynthBuffer::Seconds(2.9, false);
        room.Mix(brass, 0.6f);
        room.Mix(sparkle, 0.5f);
        Reverb(room, 0.6f, 0.4f);

        // Only the ratios between these gains matter, since ToSamples rescales the sum to a peak
        // of 0.8.
        out.Mix(brass, 0.5f);
        out.Mix(sparkle, 0.16f);
        out.Mix(drums, 0.35f);
        out.Mix(room, 0.12f);
        return out.ToSamples(2, 0.8f);
    });
}

}  // namespace assets
