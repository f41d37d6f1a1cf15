// The lobby loop: calm and warm, to sit under minutes of idle running without tiring the ear.
// C major colours over a descending progression; every part is placed on a swung grid.

#include <array>
#include <string>
#include <vector>

#include "assets/sounds/block_track.h"
#include "assets/sounds/bus_effects.h"
#include "assets/sounds/instruments.h"
#include "assets/sounds/music_tracks.h"
#include "assets/sounds/note_cache.h"
#include "assets/sounds/synth_dsp.h"
#include "platform/audio/audio_clip.h"

namespace assets {
// The tune's own notes and parts, apart from the other theme's.
namespace lobby_tune {
namespace {

using namespace synth;

constexpr double kBeatSec = 60.0 / 90.0;  // 29400 frames: bars land on whole samples
constexpr int kBars = 16;
constexpr double kSwing = 0.58;  // where the off-beat eighth falls within its beat

// Time of a position in beats within a bar; off-beat eighths are pushed late.
double At(int bar, double beat) {
    const double whole = static_cast<int>(beat);
    double frac = beat - whole;
    if (frac == 0.5) frac = kSwing;
    return (bar * 4 + whole + frac) * kBeatSec;
}

struct Chord {
    std::array<int, 4> voicing;  // rootless colour tones around middle C
    int root;                    // bass note
};

// Fmaj9 Em7 Dm9 Cmaj9 Fmaj9 Em7 Dm9 G11 | Am7 Em7 Fmaj9 Cmaj9 Dm9 Em7 Fmaj9 G11
const Chord kFmaj9{{57, 60, 64, 67}, 41};
const Chord kEm7{{55, 59, 62, 64}, 40};
const Chord kDm9{{53, 57, 60, 64}, 38};
const Chord kCmaj9{{52, 55, 59, 62}, 36};
const Chord kG11{{53, 57, 60, 62}, 43};
const Chord kAm7{{55, 60, 64, 69}, 45};
// A bar a line, as written:
// clang-format off
const std::array<Chord, kBars> kProgression{kFmaj9, kEm7, kDm9, kCmaj9, kFmaj9, kEm7, kDm9, kG11,
                                            kAm7,   kEm7, kFmaj9, kCmaj9, kDm9, kEm7, kFmaj9, kG11};
// clang-format on

struct Phrase {
    int bar;
    double beat;
    double beats;
    int midi;
};

// The flute tune: a question in bars 1-8, a higher answer in bars 9-16.
// A bar a line, as written:
// clang-format off
const Phrase kFluteTune[] = {
    {0, 1.0, 0.5, 76}, {0, 1.5, 0.5, 79}, {0, 2.0, 1.5, 81}, {0, 3.5, 0.5, 79},
    {1, 0.0, 1.0, 76}, {1, 1.0, 0.5, 74}, {1, 1.5, 2.0, 76},
    {2, 1.5, 0.5, 69}, {2, 2.0, 0.5, 72}, {2, 2.5, 0.5, 74}, {2, 3.0, 1.0, 76},
    {3, 0.0, 1.0, 74}, {3, 1.0, 0.5, 72}, {3, 1.5, 2.0, 67},
    {4, 1.0, 0.5, 76}, {4, 1.5, 0.5, 79}, {4, 2.0, 0.5, 81}, {4, 2.5, 1.0, 84}, {4, 3.5, 0.5, 81},
    {5, 0.0, 1.0, 79}, {5, 1.0, 0.5, 76}, {5, 1.5, 0.5, 74}, {5, 2.0, 1.5, 76},
    {6, 0.0, 0.5, 74}, {6, 0.5, 0.5, 76}, {6, 1.0, 1.0, 77}, {6, 2.0, 0.5, 76}, {6, 2.5, 0.5, 74}, {6, 3.0, 1.0, 72},
    {7, 0.0, 3.0, 74},
    {8, 0.0, 1.0, 81}, {8, 1.0, 0.5, 79}, {8, 1.5, 1.0, 76}, {8, 2.5, 0.5, 72}, {8, 3.0, 0.5, 74}, {8, 3.5, 0.5, 76},
    {9, 0.0, 1.5, 79}, {9, 1.5, 0.5, 74}, {9, 2.0, 1.5, 71},
    {10, 0.0, 0.5, 72}, {10, 0.5, 0.5, 76}, {10, 1.0, 1.5, 81}, {10, 2.5, 0.5, 79}, {10, 3.0, 1.0, 76},
    {11, 0.0, 2.0, 79}, {11, 2.0, 0.5, 76}, {11, 2.5, 0.5, 74}, {11, 3.0, 1.0, 72},
    {12, 0.0, 1.0, 77}, {12, 1.0, 0.5, 76}, {12, 1.5, 0.5, 74}, {12, 2.0, 0.5, 72}, {12, 2.5, 1.5, 69},
    {13, 0.0, 0.5, 71}, {13, 0.5, 0.5, 74}, {13, 1.0, 2.0, 76}, {13, 3.0, 1.0, 79},
    {14, 0.0, 1.0, 81}, {14, 1.0, 0.5, 79}, {14, 1.5, 0.5, 76}, {14, 2.0, 2.0, 72},
    {15, 0.0, 0.5, 74}, {15, 0.5, 0.5, 72}, {15, 1.0, 2.0, 74},
};
// clang-format on

// Mix levels of the parts (relative; the finished mix is scaled to its peak).
constexpr float kBass = 0.31f, kKeys = 0.22f, kPad = 0.12f, kTune = 0.26f, kDrums = 0.57f,
                kRoom = 0.1f;

void RenderKeys(SynthBuffer& mix, SynthBuffer& room, NoteCache& cache) {
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = kProgression[static_cast<size_t>(bar)];
        struct Hit {
            double beat, beats;
            float velocity;
        };
        const std::vector<Hit> hits =
            bar % 2 == 0 ? std::vector<Hit>{{0, 1.3, 0.6f}, {1.5, 1.0, 0.45f}, {3.0, 0.9, 0.4f}}
                         : std::vector<Hit>{{0, 2.2, 0.55f}, {2.5, 1.4, 0.45f}};
        for (const Hit& h : hits) {
            for (size_t k = 0; k < c.voicing.size(); ++k) {
                // A slight roll from the lowest note up, as a hand plays it; the top note sings
                // out.
                const double start = At(bar, h.beat) + 0.009 * static_cast<double>(k);
                const Note note{0, h.beats * kBeatSec, static_cast<double>(c.voicing[k]),
                                h.velocity + (k == 3 ? 0.08f : 0.0f),
                                -0.25f + 0.15f * static_cast<float>(k)};
                const auto render = [&](SynthBuffer& b) { EPiano(b, note); };
                const std::string key = NoteCache::Key("epiano", note);
                cache.Add(mix, key, start, kKeys, render, NoteCache::Redo::kAllowed);
                cache.Add(room, key, start, 0.5f, render, NoteCache::Redo::kAllowed);
            }
        }
        const Note chord{0, 4 * kBeatSec - 0.05, 0, 1.0f, 0};
        cache.Add(
            mix, "pad/" + std::to_string(c.root), At(bar, 0), bar >= 8 ? kPad * 1.3f : kPad,
            [&](SynthBuffer& b) {
                Pad(b, chord, c.voicing, 900.0, 0.45, static_cast<uint32_t>(c.root));
            },
            NoteCache::Redo::kAllowed);
    }
}

void RenderBass(SynthBuffer& mix, NoteCache& cache) {
    for (int bar = 0; bar < kBars; ++bar) {
        const int root = kProgression[static_cast<size_t>(bar)].root;
        const int next = kProgression[static_cast<size_t>((bar + 1) % kBars)].root;
        const double notes[][4] = {
            {0.0, 1.2, static_cast<double>(root), 0.85},
            {1.5, 0.35, static_cast<double>(root), 0.55},
            {2.5, 0.4, static_cast<double>(root + 7), 0.6},
            {3.0, 0.4, static_cast<double>(root + 12), 0.5},
            // A chromatic step from below into the next bar's root.
            {3.5, 0.35, static_cast<double>(next - 1), 0.45},
        };
        for (const auto& n : notes) {
            const Note note{0, n[1] * kBeatSec, n[2], static_cast<float>(n[3]), 0};
            cache.Add(
                mix, NoteCache::Key("bass", note), At(bar, n[0]), kBass,
                [&](SynthBuffer& b) { SoftBass(b, note); }, NoteCache::Redo::kAllowed);
        }
    }
}

Note TuneNote(const Phrase& p) {
    return {At(p.bar, p.beat), p.beats * kBeatSec - 0.03, static_cast<double>(p.midi), 0.55f,
            0.05f};
}

void RenderTune(SynthBuffer& tune) {
    for (const Phrase& p : kFluteTune) Flute(tune, TuneNote(p));
}

// The same tune drawn into a block: only the notes that reach it.
void RenderTune(SynthBuffer& tune, DirectSounds& notes) {
    size_t id = 0;
    for (const Phrase& p : kFluteTune)
        notes.Draw(tune, id++, [&](SynthBuffer& b) { Flute(b, TuneNote(p)); });
}

// Drum sounds are kept in a few variants each (like a sampler's round robin), so repeats are
// cheap but not machine-identical.
void RenderDrums(SynthBuffer& mix, SynthBuffer& room, NoteCache& cache) {
    Noise noise(0x10bb1e5u);
    auto kick = [&](double at, float velocity, double decay) {
        cache.Add(
            mix, "kick/" + std::to_string(decay), at, kDrums * velocity,
            [&](SynthBuffer& b) { Kick(b, 0, 1.0f, decay); }, NoteCache::Redo::kAllowed);
    };
    int n = 0;
    auto snare = [&](double at, float velocity) {
        const auto render = [&](SynthBuffer& b) { Snare(b, 0, 1.0f, 0.25f, -0.1f, noise); };
        const std::string key = "snare/" + std::to_string(n++ % 3);
        cache.Add(mix, key, at, kDrums * velocity, render);
        cache.Add(room, key, at, 0.15f * velocity, render);
    };
    auto hat = [&](double at, float velocity, double decay, int variant) {
        cache.Add(mix, "hat/" + std::to_string(decay) + "/" + std::to_string(variant), at,
                  kDrums * velocity,
                  [&](SynthBuffer& b) { HiHat(b, 0, 1.0f, decay, 0.35f, noise); });
    };
    for (int bar = 0; bar < kBars; ++bar) {
        kick(At(bar, 0), 0.9f, 0.11);
        kick(At(bar, 2.5), 0.65f, 0.1);
        if (bar % 4 == 3) kick(At(bar, 3.5), 0.45f, 0.09);
        snare(At(bar, 1), 0.5f);
        snare(At(bar, 3), 0.52f);
        if (bar % 2 == 1) snare(At(bar, 3.75), 0.14f);
        for (int e = 0; e < 8; ++e) {
            const bool offBeat = e % 2 == 1;
            const bool open = bar % 4 == 3 && e == 7;
            hat(At(bar, e * 0.5),
                1.6f * (offBeat ? 0.2f : 0.3f) + 0.03f * static_cast<float>((bar * 8 + e) % 3 - 1),
                open ? 0.12 : 0.025, e % 4);
        }
        if (bar >= 8)
            for (int s = 0; s < 4; ++s)
                cache.Add(mix, "shaker/" + std::to_string(s % 2), At(bar, s + 0.5),
                          kDrums * (s % 2 == 0 ? 0.25f : 0.2f),
                          [&](SynthBuffer& b) { Shaker(b, 0, 1.0f, -0.45f, noise); });
    }
    snare(At(15, 3.5), 0.28f);
}

constexpr int64_t kLobbyFrames = static_cast<int64_t>(kBars * 4 * 29400);

// The parts' chain, block by block: tune -> echo -> (mix, room); room -> reverb -> mix;
// mix -> low-pass.
class LobbyBlocks final : public BlockTrack {
  public:
    LobbyBlocks()
        : BlockTrack(kLobbyFrames),
          mix_(SynthBuffer::Window(kLobbyFrames, true, 0, 0)),
          room_(SynthBuffer::Window(kLobbyFrames, true, 0, 0)),
          tune_(SynthBuffer::Window(kLobbyFrames, true, 0, 0)),
          echo_(0.75 * kBeatSec, 0.32f, 0.3f),
          reverb_(0.55f, 0.45f),
          lowPass_(10500.0) {}

    int effects() const override { return 3; }
    SynthBuffer& Block(int64_t origin, int64_t n, int upTo) override {
        for (SynthBuffer* b : {&mix_, &room_, &tune_}) b->MoveWindow(origin, n);
        RenderKeys(mix_, room_, cache_);
        RenderBass(mix_, cache_);
        RenderDrums(mix_, room_, cache_);
        RenderTune(tune_, tuneNotes_);
        cache_.EndBlock();
        if (upTo == 0) return tune_;
        RunOn(echo_.live(), tune_);
        mix_.Mix(tune_, kTune);
        room_.Mix(tune_, 0.6f);
        if (upTo == 1) return room_;
        RunOn(reverb_.live(), room_);
        mix_.Mix(room_, kRoom);
        if (upTo == 2) return mix_;
        RunOn(lowPass_.live(), mix_);
        return mix_;
    }
    void Warm(int k, const SynthBuffer& tail) override {
        if (k == 0) echo_.Warm(tail);
        if (k == 1) reverb_.Warm(tail);
        if (k == 2) lowPass_.Warm(tail);
    }
    void Rewind() override {
        echo_.Rewind();
        reverb_.Rewind();
        lowPass_.Rewind();
    }

  private:
    NoteCache cache_;
    DirectSounds tuneNotes_;
    SynthBuffer mix_, room_, tune_;
    WarmedFx<EchoFx> echo_;
    WarmedFx<ReverbFx> reverb_;
    WarmedFx<LowPassFx> lowPass_;
};

}  // namespace
}  // namespace lobby_tune

std::vector<int16_t> LobbyThemeInBlocks(int64_t block) {
    using namespace lobby_tune;
    LobbyBlocks track;
    return RenderInBlocks(track, block, 0.85f);
}

std::shared_ptr<platform::AudioClip> BuildLobbyTheme() {
    using namespace lobby_tune;
    static_assert(kLobbyFrames == static_cast<int64_t>(kBars * 4 * kBeatSec * 44100 + 0.5),
                  "bars land on whole samples");
    return synth::RenderedClip("bgm_1", 2, kLobbyFrames, [] {
        std::vector<int16_t> samples = LobbyThemeInBlocks(kMusicBlockFrames);
        GiveBackFreedMemory();
        return samples;
    });
}

std::vector<int16_t> LobbyThemeWhole() {
    using namespace lobby_tune;
    const int64_t frames = SynthBuffer::FrameAt(kBars * 4 * kBeatSec);
    SynthBuffer mix(frames, true), room(frames, true);
    {
        NoteCache cache;
        cache.CountUses([&cache] {
            SynthBuffer none(1, true);
            RenderKeys(none, none, cache);
            RenderBass(none, cache);
            RenderDrums(none, none, cache);
        });
        RenderKeys(mix, room, cache);
        RenderBass(mix, cache);
        RenderDrums(mix, room, cache);
    }
    SynthBuffer tune(frames, true);
    RenderTune(tune);

    Echo(tune, 0.75 * kBeatSec, 0.32f, 0.3f);
    mix.Mix(tune, kTune);
    room.Mix(tune, 0.6f);
    Reverb(room, 0.55f, 0.45f);
    tune.Free();
    mix.Mix(room, kRoom);
    room.Free();
    // The whole track is a little darker than the raw synths: soft rather than sparkly.
    LowPass(mix, 10500.0);
    return mix.ToSamples(2, 0.85f);
}

}  // namespace assets
