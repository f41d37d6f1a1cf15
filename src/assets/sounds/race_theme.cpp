// The race loop: driving and bright, A minor, straight sixteenths. The last two bars rise into
// the loop point, where the crash of bar 1 lands, so every repeat feels like a new lap.

#include <array>
#include <string>

#include "assets/sounds/block_track.h"
#include "assets/sounds/bus_effects.h"
#include "assets/sounds/instruments.h"
#include "assets/sounds/music_tracks.h"
#include "assets/sounds/note_cache.h"
#include "assets/sounds/synth_dsp.h"
#include "platform/audio/audio_clip.h"

namespace assets {
// The tune's own notes and parts, apart from the other theme's.
namespace race_tune {
namespace {

using namespace synth;

// A sixteenth is 18900 / 4 = 4725 frames, so each step of the straight grid lands on a whole
// sample.
constexpr double kBeatSec = 60.0 / 140.0;  // 18900 frames
constexpr int kBars = 16;

// Bars and beats count from 0 and nothing is swung: bar 2, beat 1.5 is 9.5 beats in, or 179550
// frames.
double At(int bar, double beat) {
    return (bar * 4 + beat) * kBeatSec;
}

// `root` also serves as the pad's cache key and seed in RenderHarmony, so two chords with
// different triads must not share a root.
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
// The G sharp (56) makes this chord major; closing the progression, it pulls back to the A minor
// of the first bar.
const Chord kE{{56, 59, 64}, 40};
// A bar a line, as written:
// clang-format off
const std::array<Chord, kBars> kProgression{kAm, kF, kC, kG, kAm, kF, kC, kG, kDm, kAm, kF, kG, kDm, kAm, kF, kE};
// clang-format on

struct Phrase {
    int bar;
    double beat;
    double beats;
    int midi;
};

// A bar a line, as written:
// clang-format off
const Phrase kLeadLine[] = {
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
// clang-format on

// Mix levels of the parts (relative; the finished mix is scaled to its peak).
constexpr float kBass = 0.28f, kPad = 0.62f, kArp = 0.165f, kLead = 0.255f, kDrums = 0.37f,
                kRiser = 0.12f, kRoom = 0.08f;

// The pad goes in at gain 1 because kPad is applied later, after the ducking. The arpeggio shares
// `melodic` with the lead, so its level has to be set here.
void RenderHarmony(SynthBuffer& pad, SynthBuffer& melodic, NoteCache& cache) {
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = kProgression[static_cast<size_t>(bar)];
        // Released 0.04 s before the bar ends, to make way for the next chord. The pitch stays 0
        // because Pad takes its notes from the triad.
        const Note chord{0, 4 * kBeatSec - 0.04, 0, 0.6f, 0};
        cache.Add(
            pad, "pad/" + std::to_string(c.root), At(bar, 0), 1.0f,
            [&](SynthBuffer& b) {
                Pad(b, chord, c.triad, 1900.0, 0.04, static_cast<uint32_t>(c.root));
            },
            NoteCache::Redo::kAllowed);
        // The arpeggio joins for the second half of the first phrase and stays.
        if (bar < 4) continue;
        // Up and back down through the triad, an octave above the pad: A minor gives 69, 72, 76,
        // 72.
        const int pattern[4] = {c.triad[0] + 12, c.triad[1] + 12, c.triad[2] + 12, c.triad[1] + 12};
        for (int s = 0; s < 16; ++s) {
            // Steps 10 and 14 jump another octave (76 becomes 88 in A minor). Even steps are
            // louder and to the left, odd ones softer and to the right. A bar of A minor therefore
            // needs four distinct sounds for its 16 steps: 69, 76 and 88 on the left, 72 on the
            // right.
            const Note note{0, 0.2 * kBeatSec,
                            static_cast<double>(pattern[s % 4] + (s >= 8 && s % 4 == 2 ? 12 : 0)),
                            s % 2 == 0 ? 0.55f : 0.38f, s % 2 == 0 ? -0.35f : 0.35f};
            cache.Add(
                melodic, NoteCache::Key("pluck", note), At(bar, s * 0.25), kArp,
                [&](SynthBuffer& b) { Pluck(b, note); }, NoteCache::Redo::kAllowed);
        }
    }
}

// Root on the beat, its octave on the off-beat, so a root costs two renders however often it
// returns. Placed at gain 1, since kBass is applied after the ducking.
void RenderBass(SynthBuffer& bass, NoteCache& cache) {
    for (int bar = 0; bar < kBars; ++bar) {
        const int root = kProgression[static_cast<size_t>(bar)].root;
        for (int e = 0; e < 8; ++e) {
            const bool up = e % 2 == 1;
            const Note note{0, 0.4 * kBeatSec, static_cast<double>(root + (up ? 12 : 0)),
                            up ? 0.7f : 0.9f, 0};
            cache.Add(
                bass, NoteCache::Key("bass", note), At(bar, e * 0.5), 1.0f,
                [&](SynthBuffer& b) { SawBass(b, note); }, NoteCache::Redo::kAllowed);
        }
    }
}

void RenderLead(SynthBuffer& melodic, NoteCache& cache) {
    for (const Phrase& p : kLeadLine) {
        // Ends 0.02 s early so that repeated notes stay apart; the shortest phrase, half a beat,
        // still holds for about 0.19 s. The key leaves out the start, so bars that repeat the tune
        // reuse its notes.
        const Note note{0, p.beats * kBeatSec - 0.02, static_cast<double>(p.midi), 0.6f, 0.05f};
        cache.Add(
            melodic, NoteCache::Key("lead", note), At(p.bar, p.beat), kLead,
            [&](SynthBuffer& b) { PulseLead(b, note); }, NoteCache::Redo::kAllowed);
    }
}

// `riser`, when given, draws the closing sweep once and places that again: its noise follows the
// drums' first renders, which a later call does not repeat.
void RenderDrums(SynthBuffer& mix, SynthBuffer& room, NoteCache& cache,
                 KeptSound* riser = nullptr) {
    // Seeded afresh on each call. The claps, hats, snares and crash draw from it in the order they
    // are first requested, so moving or adding one of those requests changes the sounds made after
    // it. Once they are cached, a later call takes nothing from it for them.
    Noise noise(0x2ace5eedu);
    int claps = 0;
    for (int bar = 0; bar < kBars; ++bar) {
        for (int beat = 0; beat < 4; ++beat)
            cache.Add(
                mix, "kick", At(bar, beat), kDrums * 0.95f,
                [&](SynthBuffer& b) { Kick(b, 0, 1.0f, 0.15); }, NoteCache::Redo::kAllowed);
        for (int beat : {1, 3}) {
            // The count runs on across bars: the first bar gets variants 0 and 1, the second 2 and
            // 0. It restarts with each call, so a given clap has the same key in every block.
            const std::string key = "clap/" + std::to_string(claps++ % 3);
            const auto render = [&](SynthBuffer& b) { Clap(b, 0, 1.0f, 0.0f, noise); };
            cache.Add(mix, key, At(bar, beat), kDrums * 0.7f, render);
            // The same key as the line above, so the room hears the very clap that went into the
            // mix and no further noise is drawn.
            cache.Add(room, key, At(bar, beat), 0.07f, render);
        }
        // Three hat sounds cover the bar: a longer one on the off-beat eighths (steps 2, 6, 10,
        // 14) and two short ones. Beats alternate between the short pair, and the odd sixteenths
        // share the second. Accents come from the placing gain alone, as all are rendered at
        // velocity 1.
        for (int s = 0; s < 16; ++s) {
            const bool offEighth = s % 4 == 2;
            const float velocity = offEighth ? 0.34f : (s % 2 == 0 ? 0.22f : 0.12f);
            cache.Add(mix,
                      "hat/" + std::to_string(offEighth) + "/" +
                          std::to_string(s % 4 == 0 ? s / 4 % 2 : s % 2),
                      At(bar, s * 0.25), kDrums * velocity, [&](SynthBuffer& b) {
                          HiHat(b, 0, 1.0f, offEighth ? 0.07 : 0.022, 0.3f, noise);
                      });
        }
        // A fill on the last beat of each half: four sixteenths at 0.3, 0.4, 0.5 and 0.6,
        // alternating two snare variants.
        if (bar == 7 || bar == 15)
            for (int s = 12; s < 16; ++s)
                cache.Add(mix, "snare/" + std::to_string(s % 2), At(bar, s * 0.25),
                          kDrums * (0.3f + 0.1f * (s - 12)),
                          [&](SynthBuffer& b) { Snare(b, 0, 1.0f, 0.8f, -0.15f, noise); });
    }
    const auto crash = [&](SynthBuffer& b) { Cymbal(b, 0, 1.0f, 0.55, noise); };
    // The first request renders the crash, after all the other cached noise hits; the one at bar 8
    // only places it again, softer.
    cache.Add(mix, "crash", At(0, 0), kDrums * 0.5f, crash);
    cache.Add(mix, "crash", At(8, 0), kDrums * 0.4f, crash);
    // Fills the last two bars, 8 beats or about 3.43 s, and peaks some 0.1 s before the loop
    // point. kRiser is folded into the velocity because the sweep is drawn straight into the mix,
    // with no placing gain.
    const SweepDef sweep{.startSec = At(14, 0),
                         .durSec = 8 * kBeatSec,
                         .fromHz = 300,
                         .toHz = 7000,
                         .q = 1.6,
                         .peakAt = 0.97,
                         .velocity = 0.5f * kRiser,
                         .panFrom = -0.4f,
                         .panTo = 0.4f};
    // Drawing directly suits a single pass over an empty cache, where the noise has just made the
    // drums. A rehearsal comes this way too, but its sweep goes into a throwaway buffer and uses
    // up only that call's own noise.
    if (!riser) {
        NoiseSweep(mix, sweep, noise);
        return;
    }
    riser->Draw(mix, SynthBuffer::FrameAt(sweep.startSec), SynthBuffer::FrameAt(sweep.durSec),
                [&](SynthBuffer& b) { NoiseSweep(b, sweep, noise); });
}

constexpr int64_t kRaceFrames = static_cast<int64_t>(kBars * 4 * 18900);

// The parts' chain, block by block: pad and bass pumped on the beat; melodic -> echo -> room,
// with the pad; room -> reverb; bass, pad, melodic and room into the mix -> low-pass.
class RaceBlocks final : public BlockTrack {
  public:
    // The windows start empty and Block moves them. The effect settings must equal those in
    // RaceThemeWhole, or the two renderings part ways.
    RaceBlocks()
        : BlockTrack(kRaceFrames),
          mix_(SynthBuffer::Window(kRaceFrames, true, 0, 0)),
          pad_(SynthBuffer::Window(kRaceFrames, true, 0, 0)),
          bass_(SynthBuffer::Window(kRaceFrames, true, 0, 0)),
          melodic_(SynthBuffer::Window(kRaceFrames, true, 0, 0)),
          room_(SynthBuffer::Window(kRaceFrames, true, 0, 0)),
          echo_(0.75 * kBeatSec, 0.3f, 0.24f),
          reverb_(0.45f, 0.5f),
          lowPass_(12000.0) {}

    int effects() const override { return 3; }
    // Runs the chain for frames from `origin` on, stopping early when `upTo` is 0, 1 or 2 to
    // return the input of that effect, not yet processed by it. The windows move first because the
    // cache reads from them which sounds to place. The parts go through the full score for each
    // block, and the cache skips repeatable sounds that miss the window.
    SynthBuffer& Block(int64_t origin, int64_t n, int upTo) override {
        for (SynthBuffer* b : {&mix_, &pad_, &bass_, &melodic_, &room_}) b->MoveWindow(origin, n);
        RenderHarmony(pad_, melodic_, cache_);
        RenderBass(bass_, cache_);
        RenderLead(melodic_, cache_);
        RenderDrums(mix_, room_, cache_, &riser_);
        // Must follow all four parts: it drops repeatable sounds not placed in this block and
        // trims the others to what later blocks need.
        cache_.EndBlock();
        // Ducked before the sends below, so the reverb receives the pumped pad as well.
        BeatDuckBlock(pad_, kBeatSec, 0.6f, 0.13);
        BeatDuckBlock(bass_, kBeatSec, 0.35f, 0.08);
        if (upTo == 0) return melodic_;
        RunOn(echo_.live(), melodic_);
        // Undoes the lead's mix level, so the lead reaches the room at 0.5 and the arpeggio at 0.5
        // * 0.165 / 0.255, about 0.32.
        room_.Mix(melodic_, 0.5f / kLead);
        room_.Mix(pad_, 0.3f);
        if (upTo == 1) return room_;
        RunOn(reverb_.live(), room_);
        mix_.Mix(bass_, kBass);
        mix_.Mix(pad_, kPad);
        // Gain 1, as kArp and kLead were applied when the notes were placed. The drums are in the
        // mix already.
        mix_.Mix(melodic_, 1.0f);
        mix_.Mix(room_, kRoom);
        if (upTo == 2) return mix_;
        RunOn(lowPass_.live(), mix_);
        return mix_;
    }
    // `k` numbers the effects in chain order, matching `upTo` in Block.
    void Warm(int k, const SynthBuffer& tail) override {
        if (k == 0) echo_.Warm(tail);
        if (k == 1) reverb_.Warm(tail);
        if (k == 2) lowPass_.Warm(tail);
    }
    // Only the effects go back; the cache and the riser keep their sounds, which depend on how far
    // the noise had run when they were made.
    void Rewind() override {
        echo_.Rewind();
        reverb_.Rewind();
        lowPass_.Rewind();
    }

  private:
    NoteCache cache_;
    KeptSound riser_;
    SynthBuffer mix_, pad_, bass_, melodic_, room_;
    WarmedFx<EchoFx> echo_;
    WarmedFx<ReverbFx> reverb_;
    WarmedFx<LowPassFx> lowPass_;
};

}  // namespace
}  // namespace race_tune

std::vector<int16_t> RaceThemeInBlocks(int64_t block) {
    using namespace race_tune;
    RaceBlocks track;
    return RenderInBlocks(track, block, 0.85f);
}

std::shared_ptr<platform::AudioClip> BuildRaceTheme() {
    using namespace race_tune;
    // Ties the literal 18900 to kBeatSec: a new tempo without a new frame count fails to build.
    // Adding 0.5 rounds the product, so a tiny floating-point shortfall cannot lose a frame.
    static_assert(kRaceFrames == static_cast<int64_t>(kBars * 4 * kBeatSec * 44100 + 0.5),
                  "bars land on whole samples");
    return synth::RenderedClip("bgm_2", 2, kRaceFrames, [] {
        std::vector<int16_t> samples = RaceThemeInBlocks(kMusicBlockFrames);
        // By now the RaceBlocks inside the call above is destroyed, so its windows and cached
        // sounds are already freed.
        GiveBackFreedMemory();
        return samples;
    });
}

// Must keep the same parts, order, effects and gains as RaceBlocks::Block, since the two are to
// agree sample for sample.
std::vector<int16_t> RaceThemeWhole() {
    using namespace race_tune;
    {
        const int64_t frames = SynthBuffer::FrameAt(kBars * 4 * kBeatSec);
        SynthBuffer mix(frames, true), pad(frames, true), bass(frames, true), melodic(frames, true),
            room(frames, true);
        {
            NoteCache cache;
            // Has to request exactly what the real pass below does. If a noise hit were counted
            // too few times, it would be dropped early and rendered again from later noise, coming
            // out different.
            cache.CountUses([&cache] {
                SynthBuffer none(1, true);
                RenderHarmony(none, none, cache);
                RenderBass(none, cache);
                RenderLead(none, cache);
                RenderDrums(none, none, cache);
            });
            RenderHarmony(pad, melodic, cache);
            RenderBass(bass, cache);
            RenderLead(melodic, cache);
            RenderDrums(mix, room, cache);
        }

        BeatDuck(pad, kBeatSec, 0.6f, 0.13);
        BeatDuck(bass, kBeatSec, 0.35f, 0.08);
        Echo(melodic, 0.75 * kBeatSec, 0.3f, 0.24f);
        room.Mix(melodic, 0.5f / kLead);
        room.Mix(pad, 0.3f);
        Reverb(room, 0.45f, 0.5f);

        mix.Mix(bass, kBass);
        // Each buffer is freed after its last use to lower the memory peak; the pad and the
        // melodic part had to last through their room sends.
        bass.Free();
        mix.Mix(pad, kPad);
        pad.Free();
        mix.Mix(melodic, 1.0f);
        melodic.Free();
        mix.Mix(room, kRoom);
        room.Free();
        LowPass(mix, 12000.0);
        return mix.ToSamples(2, 0.85f);
    }
}

}  // namespace assets
