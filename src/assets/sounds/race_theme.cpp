// The race loop: driving and bright, A minor, straight sixteenths. The last two bars rise into
// the loop point, where the crash of bar 1 lands, so every repeat feels like a new lap.

#include <array>

#include "assets/sounds/bus_effects.h"
#include "assets/sounds/instruments.h"
#include "assets/sounds/music_tracks.h"
#include "assets/sounds/synth_dsp.h"
#include "platform/audio/audio_clip.h"

namespace assets {
namespace {

using namespace synth;

constexpr double kBeatSec = 60.0 / 140.0;  // 18900 frames
constexpr int kBars = 16;

double At(int bar, double beat) { return (bar * 4 + beat) * kBeatSec; }

struct Chord {
    std::array<int, 3> triad;
    int root;
};

// Am F C G | Am F C G | Dm Am F G | Dm Am F E
const Chord kAm{{57, 60, 64}, 45};
const Chord kF{{57, 60, 65}, 41};
const Chord kC{{55, 60, 64}, 48};
const Chord kG{{55, 59, 62}, 43};
const Chord kDm{{57, 62, 65}, 38};
const Chord kE{{56, 59, 64}, 40};
const std::array<Chord, kBars> kProgression{kAm, kF, kC, kG, kAm, kF, kC, kG, kDm, kAm, kF, kG, kDm, kAm, kF, kE};

struct Phrase {
    int bar;
    double beat;
    double beats;
    int midi;
};

const Phrase kLead[] = {
    {0, 0.0, 0.5, 76}, {0, 0.5, 0.5, 81}, {0, 1.0, 0.5, 83}, {0, 1.5, 1.0, 84}, {0, 2.5, 0.5, 83}, {0, 3.0, 1.0, 81},
    {1, 0.0, 0.75, 84}, {1, 0.75, 0.75, 81}, {1, 1.5, 0.5, 77}, {1, 2.0, 1.5, 81}, {1, 3.5, 0.5, 79},
    {2, 0.0, 0.5, 76}, {2, 0.5, 0.5, 79}, {2, 1.0, 1.0, 84}, {2, 2.0, 0.5, 86}, {2, 2.5, 1.5, 88},
    {3, 0.0, 1.0, 86}, {3, 1.0, 0.5, 83}, {3, 1.5, 1.5, 79}, {3, 3.0, 0.5, 74}, {3, 3.5, 0.5, 76},
    {4, 0.0, 0.5, 76}, {4, 0.5, 0.5, 81}, {4, 1.0, 0.5, 83}, {4, 1.5, 1.0, 84}, {4, 2.5, 0.5, 83}, {4, 3.0, 1.0, 81},
    {5, 0.0, 0.75, 84}, {5, 0.75, 0.75, 81}, {5, 1.5, 0.5, 77}, {5, 2.0, 1.5, 81}, {5, 3.5, 0.5, 79},
    {6, 0.0, 0.5, 76}, {6, 0.5, 0.5, 79}, {6, 1.0, 1.0, 84}, {6, 2.0, 0.5, 86}, {6, 2.5, 1.5, 88},
    {7, 0.0, 0.5, 86}, {7, 0.5, 0.5, 84}, {7, 1.0, 0.5, 83}, {7, 1.5, 0.5, 79}, {7, 2.0, 2.0, 81},
    {8, 0.0, 1.0, 77}, {8, 1.0, 0.5, 81}, {8, 1.5, 1.0, 86}, {8, 2.5, 0.5, 84}, {8, 3.0, 1.0, 81},
    {9, 0.0, 0.5, 76}, {9, 0.5, 0.5, 81}, {9, 1.0, 1.5, 84}, {9, 2.5, 0.5, 83}, {9, 3.0, 1.0, 81},
    {10, 0.0, 0.5, 81}, {10, 0.5, 0.5, 84}, {10, 1.0, 0.5, 84}, {10, 1.5, 0.5, 81}, {10, 2.0, 1.0, 77}, {10, 3.0, 1.0, 79},
    {11, 0.0, 1.5, 83}, {11, 1.5, 0.5, 86}, {11, 2.0, 0.5, 83}, {11, 2.5, 1.5, 79},
    {12, 0.0, 0.5, 86}, {12, 0.5, 0.5, 84}, {12, 1.0, 1.0, 81}, {12, 2.0, 0.5, 77}, {12, 2.5, 0.5, 81}, {12, 3.0, 1.0, 86},
    {13, 0.0, 1.5, 88}, {13, 1.5, 0.5, 84}, {13, 2.0, 1.0, 81}, {13, 3.0, 1.0, 76},
    {14, 0.0, 0.5, 77}, {14, 0.5, 0.5, 81}, {14, 1.0, 1.0, 84}, {14, 2.0, 0.5, 81}, {14, 2.5, 0.5, 84}, {14, 3.0, 1.0, 86},
    {15, 0.0, 1.0, 83}, {15, 1.0, 1.0, 80}, {15, 2.0, 1.5, 76},
};

void RenderHarmony(SynthBuffer& pad, SynthBuffer& arp) {
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = kProgression[static_cast<size_t>(bar)];
        for (size_t k = 0; k < c.triad.size(); ++k)
            Pad(pad, {At(bar, 0), 4 * kBeatSec - 0.04, static_cast<double>(c.triad[k]), 0.6f, 0}, 1900.0, 0.04,
                static_cast<uint32_t>(bar * 5 + k + 11));
        // The arpeggio joins for the second half of the first phrase and stays.
        if (bar < 4) continue;
        const int pattern[4] = {c.triad[0] + 12, c.triad[1] + 12, c.triad[2] + 12, c.triad[1] + 12};
        for (int s = 0; s < 16; ++s)
            Pluck(arp, {At(bar, s * 0.25), 0.2 * kBeatSec, static_cast<double>(pattern[s % 4] + (s >= 8 && s % 4 == 2 ? 12 : 0)),
                        s % 2 == 0 ? 0.55f : 0.38f, s % 2 == 0 ? -0.35f : 0.35f});
    }
}

void RenderBass(SynthBuffer& bass) {
    for (int bar = 0; bar < kBars; ++bar) {
        const int root = kProgression[static_cast<size_t>(bar)].root;
        for (int e = 0; e < 8; ++e) {
            const bool up = e % 2 == 1;
            SawBass(bass, {At(bar, e * 0.5), 0.4 * kBeatSec, static_cast<double>(root + (up ? 12 : 0)), up ? 0.7f : 0.9f, 0});
        }
    }
}

void RenderLead(SynthBuffer& lead) {
    for (const Phrase& p : kLead)
        PulseLead(lead, {At(p.bar, p.beat), p.beats * kBeatSec - 0.02, static_cast<double>(p.midi), 0.6f, 0.05f});
}

void RenderDrums(SynthBuffer& drums, SynthBuffer& riser) {
    Noise noise(0x2ace5eedu);
    for (int bar = 0; bar < kBars; ++bar) {
        for (int beat = 0; beat < 4; ++beat) Kick(drums, At(bar, beat), 0.95f, 0.15);
        Clap(drums, At(bar, 1), 0.7f, 0.0f, noise);
        Clap(drums, At(bar, 3), 0.72f, 0.0f, noise);
        for (int s = 0; s < 16; ++s) {
            const bool offEighth = s % 4 == 2;
            const float velocity = offEighth ? 0.34f : (s % 2 == 0 ? 0.22f : 0.12f);
            HiHat(drums, At(bar, s * 0.25), velocity, offEighth ? 0.07 : 0.022, 0.3f, noise);
        }
        if (bar == 7 || bar == 15)
            for (int s = 12; s < 16; ++s) Snare(drums, At(bar, s * 0.25), 0.3f + 0.1f * (s - 12), 0.8f, -0.15f, noise);
    }
    Cymbal(drums, At(0, 0), 0.5f, 0.55, noise);
    Cymbal(drums, At(8, 0), 0.4f, 0.5, noise);
    NoiseSweep(riser, {.startSec = At(14, 0), .durSec = 8 * kBeatSec, .fromHz = 300, .toHz = 7000, .q = 1.6,
                       .peakAt = 0.97, .velocity = 0.5f, .panFrom = -0.4f, .panTo = 0.4f}, noise);
}

}  // namespace

std::shared_ptr<platform::AudioClip> BuildRaceTheme() {
    const int64_t frames = SynthBuffer::FrameAt(kBars * 4 * kBeatSec);
    SynthBuffer pad(frames, true), arp(frames, true), bass(frames, true), lead(frames, true), drums(frames, true),
        riser(frames, true);
    RenderHarmony(pad, arp);
    RenderBass(bass);
    RenderLead(lead);
    RenderDrums(drums, riser);

    BeatDuck(pad, kBeatSec, 0.6f, 0.13);
    BeatDuck(bass, kBeatSec, 0.35f, 0.08);
    Echo(arp, 0.75 * kBeatSec, 0.3f, 0.25f);
    Echo(lead, 0.75 * kBeatSec, 0.28f, 0.22f);
    SynthBuffer room(frames, true);
    room.Mix(lead, 0.5f);
    room.Mix(pad, 0.3f);
    room.Mix(drums, 0.1f);
    Reverb(room, 0.45f, 0.5f);

    SynthBuffer mix(frames, true);
    mix.Mix(bass, 0.42f);
    mix.Mix(pad, 0.2f);
    mix.Mix(arp, 0.11f);
    mix.Mix(lead, 0.17f);
    mix.Mix(drums, 0.5f);
    mix.Mix(riser, 0.12f);
    mix.Mix(room, 0.08f);
    LowPass(mix, 12000.0);
    return mix.ToClip("bgm_2", 2, 0.85f);
}

}  // namespace assets
