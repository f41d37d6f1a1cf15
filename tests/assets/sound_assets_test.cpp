// The synthesised sounds: loadable by path, in range, free of clipping, DC and clicks, and the
// same on every run. Set DASHLINE_WAV_DIR to keep the rendered WAV files for listening.

#include "assets/sounds/sound_assets.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/wav_writer.h"
#include "platform/resources/resources.h"

namespace {

using platform::AudioClip;

// Every clip is built once for the whole program (they take a moment under the sanitizers).
const std::map<std::string, std::shared_ptr<AudioClip>>& Clips() {
    static const auto clips = [] {
        std::map<std::string, std::shared_ptr<AudioClip>> out;
        for (const auto& def : assets::SoundAssets()) out[std::string(def.path)] = def.build();
        return out;
    }();
    return clips;
}

bool Loops(const std::string& path) {
    for (const auto& def : assets::SoundAssets())
        if (def.path == path) return def.loops;
    return false;
}

// One channel's samples as floats of full scale.
std::vector<float> Channel(const AudioClip& clip, int channel) {
    const auto s = clip.samples();
    const auto stride = static_cast<size_t>(clip.channels());
    std::vector<float> out(s.size() / stride);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(s[i * stride + static_cast<size_t>(channel)]) / 32768.0f;
    return out;
}

TEST(SoundAssetsTest, TheSixSoundsAreRegisteredByPath) {
    platform::Resources::ClearRegistry();
    assets::RegisterSoundAssets();
    for (const char* path : {"Sounds/click", "Sounds/bgm_1", "Sounds/bgm_2", "Sounds/count",
                             "Sounds/slide", "Sounds/new-record"})
        EXPECT_TRUE(platform::Resources::IsRegistered(path)) << path;
    // Loading builds the clip once and then shares it (the music is left out: it takes a while).
    auto clip = platform::Resources::Load<AudioClip>("Sounds/click");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip, platform::Resources::Load<AudioClip>("Sounds/click"));
    EXPECT_EQ(clip->samples().size(), Clips().at("Sounds/click")->samples().size());
    platform::Resources::ClearRegistry();
}

TEST(SoundAssetsTest, LengthsSuitTheirUse) {
    struct Range {
        const char* path;
        double minSec, maxSec;
        int channels;
    };
    // Music loops long enough not to wear on the ear; effects short enough not to pile up on
    // the effect channels (a click per tap, a whoosh per dash).
    const Range ranges[] = {
        {"Sounds/bgm_1", 30.0, 90.0, 2}, {"Sounds/bgm_2", 20.0, 90.0, 2},
        {"Sounds/click", 0.03, 0.15, 1}, {"Sounds/slide", 0.2, 0.8, 2},
        {"Sounds/count", 2.2, 3.2, 1},   {"Sounds/new-record", 1.5, 4.0, 2},
    };
    for (const Range& r : ranges) {
        const AudioClip& clip = *Clips().at(r.path);
        EXPECT_GE(clip.lengthSec(), r.minSec) << r.path;
        EXPECT_LE(clip.lengthSec(), r.maxSec) << r.path;
        EXPECT_EQ(clip.channels(), r.channels) << r.path;
        EXPECT_EQ(clip.sampleRate(), 44100) << r.path;
    }
}

TEST(SoundAssetsTest, NoClippingNoDcAndClearlyAudible) {
    for (const auto& [path, clip] : Clips()) {
        for (int c = 0; c < clip->channels(); ++c) {
            const std::vector<float> x = Channel(*clip, c);
            double sum = 0, squares = 0;
            float peak = 0;
            for (float v : x) {
                sum += v;
                squares += v * v;
                peak = std::max(peak, std::fabs(v));
            }
            const double mean = sum / static_cast<double>(x.size());
            const double rms = std::sqrt(squares / static_cast<double>(x.size()));
            EXPECT_LE(peak, 0.95f) << path << " channel " << c;
            EXPECT_GE(peak, 0.3f) << path << " channel " << c;
            EXPECT_LE(std::fabs(mean), 0.002) << path << " channel " << c;
            EXPECT_GE(rms, 0.02) << path << " channel " << c;
        }
    }
}

// The loop point is built seamless (SynthBufferTest); here the finished clips are checked as
// heard: the step from the last sample to the first is no sharper than the music's own steps.
TEST(SoundAssetsTest, MusicLoopsJoinWithoutAClick) {
    for (const auto& [path, clip] : Clips()) {
        if (!Loops(path)) continue;
        for (int c = 0; c < clip->channels(); ++c) {
            const std::vector<float> x = Channel(*clip, c);
            std::vector<float> steps(x.size() - 1);
            for (size_t i = 1; i < x.size(); ++i) steps[i - 1] = std::fabs(x[i] - x[i - 1]);
            std::nth_element(steps.begin(),
                             steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100),
                             steps.end());
            const float typicalSharp = steps[steps.size() * 99 / 100];
            const float seam = std::fabs(x.front() - x.back());
            EXPECT_LE(seam, typicalSharp) << path << " channel " << c;
        }
    }
}

TEST(SoundAssetsTest, EffectsStartAndEndInSilence) {
    for (const auto& [path, clip] : Clips()) {
        if (Loops(path)) continue;
        for (int c = 0; c < clip->channels(); ++c) {
            const std::vector<float> x = Channel(*clip, c);
            EXPECT_LE(std::fabs(x.front()), 0.01f) << path;
            float tail = 0;
            for (size_t i = x.size() - 44; i < x.size(); ++i)
                tail = std::max(tail, std::fabs(x[i]));
            EXPECT_LE(tail, 0.01f) << path << ": the sound is cut off instead of dying away";
        }
    }
}

// Half-second windows: a part lost from the arrangement shows as a silent stretch.
TEST(SoundAssetsTest, MusicHasNoSilentStretch) {
    for (const auto& [path, clip] : Clips()) {
        if (!Loops(path)) continue;
        const std::vector<float> x = Channel(*clip, 0);
        const size_t window = AudioClip::kSampleRate / 2;
        for (size_t start = 0; start + window <= x.size(); start += window) {
            double squares = 0;
            for (size_t i = start; i < start + window; ++i) squares += x[i] * x[i];
            EXPECT_GE(std::sqrt(squares / window), 0.03)
                << path << " at " << start / 44100.0 << " s";
        }
    }
}

TEST(SoundAssetsTest, SameSamplesOnEveryBuild) {
    for (const auto& def : assets::SoundAssets()) {
        if (def.loops) continue;  // the music is large; its parts are built by the same code
        auto again = def.build();
        const auto& first = *Clips().at(std::string(def.path));
        EXPECT_TRUE(std::equal(first.samples().begin(), first.samples().end(),
                               again->samples().begin(), again->samples().end()))
            << def.path;
    }
}

TEST(SoundAssetsTest, WavFilesCarryTheClipsPcm) {
    const char* keep = std::getenv("DASHLINE_WAV_DIR");
    // A folder of its own: two test runs at once (two checkouts) must not share the files.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "dashline-sounds-XXXXXX").string();
    const std::filesystem::path dir =
        keep ? std::filesystem::path(keep) : std::filesystem::path(::mkdtemp(pattern.data()));
    std::filesystem::create_directories(dir);
    for (const auto& [path, clip] : Clips()) {
        const auto file = dir / (clip->name() + ".wav");
        ASSERT_TRUE(platform::WavWriter::Write(*clip, file));
        std::ifstream in(file, std::ios::binary);
        std::vector<unsigned char> bytes(std::filesystem::file_size(file));
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ASSERT_EQ(bytes.size(), 44 + clip->samples().size() * 2) << path;
        auto u16 = [&](size_t at) {
            return static_cast<unsigned>(bytes[at] | (bytes[at + 1] << 8));
        };
        auto u32 = [&](size_t at) { return u16(at) | (u16(at + 2) << 16); };
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
        EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(u16(20), 1u);  // PCM
        EXPECT_EQ(u16(22), static_cast<unsigned>(clip->channels()));
        EXPECT_EQ(u32(24), 44100u);
        EXPECT_EQ(u16(34), 16u);
        EXPECT_EQ(u32(40), clip->samples().size() * 2);
        const size_t mid = clip->samples().size() / 2;
        EXPECT_EQ(static_cast<int16_t>(u16(44 + mid * 2)), clip->samples()[mid])
            << "little-endian samples";
    }
    if (!keep) std::filesystem::remove_all(dir);
}

}  // namespace
