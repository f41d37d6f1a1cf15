// The SDL_mixer device, on SDL's "dummy" driver (it consumes sound in real time without any
// hardware), and its fallback when no driver can be opened.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/debug.h"
#include "platform/audio/audio_channel.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/backend/sdl/sdl_audio_device.h"
#include "platform/time/time.h"

namespace {

using namespace platform;

std::shared_ptr<const AudioClip> Tone(double seconds, int channels) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * AudioClip::kSampleRate) *
                                 static_cast<size_t>(channels));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 100) * 50);
    return std::make_shared<AudioClip>("tone", channels, std::move(samples));
}

class ScopedDriver {
  public:
    explicit ScopedDriver(const char* name) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~ScopedDriver() {
        if (old_.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    }

  private:
    std::string old_;
};

class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override {
        AudioDevice::SetCurrent(nullptr);
        Time::Reset();
    }
};

TEST_F(SdlAudioTest, NoDriverFallsBackToHeadlessWithOneLine) {
    ScopedDriver driver("no-such-driver");
    std::vector<std::string> lines;
    Debug::SetSink([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
    auto device = SdlAudioDevice::OpenOrHeadless();
    Debug::SetSink({});
    EXPECT_STREQ(device->name(), "headless");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("audio: no sound device", 0), 0u) << lines[0];
}

TEST_F(SdlAudioTest, ChannelsPlayDelayStopAndRecycleOnMixerChannels) {
    ScopedDriver driver("dummy");
    auto device = SdlAudioDevice::OpenOrHeadless();
    if (std::string(device->name()) != "sdl")
        GTEST_SKIP() << "SDL's dummy audio driver is not available";
    AudioDevice::SetCurrent(device);
    device.reset();
    {
        AudioChannel music, effect;
        music.SetClip(Tone(5.0, 2));
        music.SetLoop(true);
        music.Play();
        EXPECT_TRUE(music.isPlaying());
        EXPECT_EQ(Mix_Playing(-1), 1);

        effect.SetClip(Tone(5.0, 1));  // mono: converted for the stereo device
        effect.PlayDelayed(0.5f);
        EXPECT_TRUE(effect.isPlaying());
        EXPECT_EQ(Mix_Playing(-1), 1) << "the delayed effect waits for the engine clock";
        Time::BeginFrame(0.3);
        effect.Update();
        EXPECT_EQ(Mix_Playing(-1), 1);
        Time::BeginFrame(0.3);
        effect.Update();
        EXPECT_EQ(Mix_Playing(-1), 2);

        effect.SetMute(true);
        EXPECT_TRUE(effect.isPlaying());
        effect.Stop();
        EXPECT_FALSE(effect.isPlaying());
        EXPECT_EQ(Mix_Playing(-1), 1);
        effect.SetMute(false);  // (a muted start would play silently, off the mixer)
        effect.Play();
        EXPECT_EQ(Mix_Playing(-1), 2) << "a stopped channel plays again";
    }
    EXPECT_EQ(Mix_Playing(-1), 0) << "channels halt their mixer channel when they go";
    AudioChannel reused;
    reused.SetClip(Tone(1.0, 2));
    reused.Play();
    EXPECT_EQ(Mix_AllocateChannels(-1), 2) << "freed mixer channels are handed out again";
}

// The window opens its device on a thread and, at exit, halts it and leaves it open for the
// process's end; a later open in the same process closes the kept one and plays again.
TEST_F(SdlAudioTest, OpensInTheBackgroundAndIsKeptOpenUntilExit) {
    ScopedDriver driver("dummy");
    std::shared_ptr<AudioDevice> device = SdlAudioDevice::OpenInBackground().get();
    if (std::string(device->name()) != "sdl")
        GTEST_SKIP() << "SDL's dummy audio driver is not available";
    AudioDevice::SetCurrent(device);
    std::weak_ptr<AudioDevice> kept = device;
    device.reset();
    {
        AudioChannel music;
        music.SetClip(Tone(5.0, 2));
        music.SetLoop(true);
        music.Play();
        EXPECT_EQ(Mix_Playing(-1), 1);
    }
    {
        AudioChannel lastSound;  // still playing when the game ends: halted with the rest
        lastSound.SetClip(Tone(5.0, 2));
        lastSound.Play();
        EXPECT_EQ(Mix_Playing(-1), 1);
        SdlAudioDevice::KeepOpenUntilExit(AudioDevice::Current());
        AudioDevice::SetCurrent(nullptr);
        EXPECT_EQ(Mix_Playing(-1), 0) << "nothing is heard after the exit's halt";
    }
    EXPECT_FALSE(kept.expired()) << "the device stays open until the process ends";
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1) << "the mixer is still open";

    std::shared_ptr<AudioDevice> again = SdlAudioDevice::OpenOrHeadless();
    EXPECT_TRUE(kept.expired()) << "opening again closes the device kept";
    ASSERT_STREQ(again->name(), "sdl");
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1) << "opened once, not counted twice";
    AudioDevice::SetCurrent(again);
    again.reset();
    AudioChannel after;
    after.SetClip(Tone(1.0, 2));
    after.Play();
    EXPECT_EQ(Mix_Playing(-1), 1);
}

// With the sound off nothing reaches the mixer and the clip is never rendered; the channel
// still plays by its length. Turning the sound on starts a loop on the mixer.
TEST_F(SdlAudioTest, MutedSoundsPlaySilentlyWithoutRenderingTheirClip) {
    ScopedDriver driver("dummy");
    auto device = SdlAudioDevice::OpenOrHeadless();
    if (std::string(device->name()) != "sdl")
        GTEST_SKIP() << "SDL's dummy audio driver is not available";
    AudioDevice::SetCurrent(device);
    device.reset();
    const auto rendered = [](double seconds, int channels) {
        const auto frames = static_cast<int64_t>(seconds * AudioClip::kSampleRate);
        return std::make_shared<AudioClip>("rendered", channels, frames, [=] {
            return std::vector<int16_t>(static_cast<size_t>(frames * channels), 1000);
        });
    };
    {
        AudioChannel music, effect;
        const auto musicClip = rendered(2.0, 2), effectClip = rendered(0.5, 1);
        music.SetClip(musicClip);
        music.SetLoop(true);
        music.SetMute(true);
        music.Play();
        effect.SetClip(effectClip);
        effect.SetMute(true);
        effect.Play();
        EXPECT_TRUE(music.isPlaying());
        EXPECT_TRUE(effect.isPlaying());
        EXPECT_EQ(Mix_Playing(-1), 0);
        EXPECT_FALSE(musicClip->rendered());
        Time::BeginFrame(0.3);
        EXPECT_TRUE(effect.isPlaying());
        Time::BeginFrame(0.3);
        EXPECT_FALSE(effect.isPlaying()) << "a silent one-shot ends by its length";
        EXPECT_TRUE(music.isPlaying());

        effect.SetMute(false);
        EXPECT_EQ(Mix_Playing(-1), 0) << "an ended effect stays ended";
        EXPECT_FALSE(effectClip->rendered());
        music.SetMute(false);
        // Now it is rendered (on a worker thread) and heard.
        for (int i = 0; i < 500 && !musicClip->ready(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        music.Update();
        EXPECT_EQ(Mix_Playing(-1), 1) << "the loop is heard once the sound is on";
        EXPECT_TRUE(musicClip->rendered());
        EXPECT_TRUE(music.isPlaying());

        // An audible stereo clip in the device's format plays from the clip's own samples.
        AudioChannel direct;
        direct.SetClip(Tone(1.0, 2));
        direct.Play();
        EXPECT_EQ(Mix_Playing(-1), 2);
    }
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// Music whose clip is still to be rendered does not hold up the frame that starts it: the clip
// renders on a worker thread and the loop is heard once it is ready.
TEST_F(SdlAudioTest, AnUnrenderedLoopRendersInTheBackgroundAndPlaysWhenReady) {
    ScopedDriver driver("dummy");
    auto device = SdlAudioDevice::OpenOrHeadless();
    if (std::string(device->name()) != "sdl")
        GTEST_SKIP() << "SDL's dummy audio driver is not available";
    AudioDevice::SetCurrent(device);
    device.reset();
    std::promise<void> release;
    std::shared_future<void> go = release.get_future().share();
    const auto frames = static_cast<int64_t>(1.0 * AudioClip::kSampleRate);
    auto clip = std::make_shared<AudioClip>("slow", 2, frames, [go, frames] {
        go.wait();  // the test decides when the "synthesis" is done
        return std::vector<int16_t>(static_cast<size_t>(frames * 2), 500);
    });
    {
        AudioChannel music;
        music.SetClip(clip);
        music.SetLoop(true);
        music.Play();
        EXPECT_TRUE(music.isPlaying()) << "playing, as far as the game can tell";
        EXPECT_EQ(Mix_Playing(-1), 0);
        EXPECT_FALSE(clip->ready());
        music.Update();
        EXPECT_EQ(Mix_Playing(-1), 0) << "still rendering";
        release.set_value();
        for (int i = 0; i < 500 && !clip->ready(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(clip->ready());
        music.Update();
        EXPECT_EQ(Mix_Playing(-1), 1) << "heard once ready";
        EXPECT_TRUE(clip->rendered());
        EXPECT_EQ(clip->samples()[0], 500);
    }
    EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
