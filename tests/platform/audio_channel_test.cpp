// Channel life on the headless device: what the sound manager sees when it hands out, recycles
// and mutes channels.

#include "platform/audio/audio_channel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/debug.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_voice.h"
#include "platform/time/time.h"

namespace {

using namespace platform;

// A clip of the given length with every sample set to 100. Samples are counted per channel: 0.5 s
// in stereo is half of kSampleRate in frames and twice that in samples.
std::shared_ptr<const AudioClip> Clip(double seconds, int channels = 1) {
    const auto frames = static_cast<size_t>(seconds * AudioClip::kSampleRate);
    return std::make_shared<AudioClip>(
        "test", channels, std::vector<int16_t>(frames * static_cast<size_t>(channels), 100));
}

// The clock, the current device and the listener volume are shared by the whole process, so they
// are reset before and after each test. Setting a null device selects the headless one.
class AudioChannelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::Reset();
        AudioDevice::SetCurrent(nullptr);
        AudioDevice::SetListenerVolume(1.0f);
    }
    void TearDown() override {
        Time::Reset();
        AudioDevice::SetCurrent(nullptr);
        AudioDevice::SetListenerVolume(1.0f);
    }
    // Runs 60 fps frames until `seconds` more of engine time have passed.
    void Advance(double seconds) {
        // The small margin absorbs rounding in the summed frame times. 0.9 s is 54 frames; a sum a
        // hair below 0.9 would otherwise run a 55th.
        const double until = Time::unscaledTime() + seconds - 1e-9;
        while (Time::unscaledTime() < until) {
            // The clock moves first, so Update sees the time of the new frame.
            Time::BeginFrame(1.0 / 60.0);
            channel.Update();
        }
    }
    AudioChannel channel;
};

TEST_F(AudioChannelTest, OneShotPlaysForItsClipLength) {
    channel.SetClip(Clip(1.0));
    EXPECT_FALSE(channel.isPlaying());
    channel.Play();
    EXPECT_TRUE(channel.isPlaying());
    Advance(0.9);
    EXPECT_TRUE(channel.isPlaying());
    // The tolerance of 0.02 s is a little more than one frame of 1/60 s.
    EXPECT_NEAR(channel.time(), 0.9, 0.02);
    Advance(0.15);
    EXPECT_FALSE(channel.isPlaying());
    EXPECT_EQ(channel.time(), 0.0);
}

TEST_F(AudioChannelTest, LoopingNeverEndsAndItsTimeWraps) {
    channel.SetClip(Clip(0.5, 2));
    channel.SetLoop(true);
    channel.Play();
    // 120.25 s is 240 rounds of the 0.5 s clip plus 0.25 s, the position expected below.
    Advance(120.25);
    EXPECT_TRUE(channel.isPlaying());
    EXPECT_NEAR(channel.time(), 0.25, 0.02);
    channel.Stop();
    EXPECT_FALSE(channel.isPlaying());
}

TEST_F(AudioChannelTest, DelayedPlayHoldsTheChannelAndStartsLate) {
    channel.SetClip(Clip(1.0));
    channel.PlayDelayed(0.5f);
    // Waiting counts as playing, so the channel is not recycled before it was heard.
    EXPECT_TRUE(channel.isPlaying());
    Advance(0.4);
    EXPECT_TRUE(channel.isPlaying());
    EXPECT_EQ(channel.time(), 0.0);
    // 0.7 s have now passed, 0.5 s of them waiting, which leaves 0.2 s of the clip.
    Advance(0.3);
    EXPECT_NEAR(channel.time(), 0.2, 0.02);
    Advance(0.75);  // 1.45 s: the clip started at 0.5 s and still has a little to go
    EXPECT_TRUE(channel.isPlaying());
    // 1.55 s in total, past the end at 0.5 + 1.0 = 1.5 s.
    Advance(0.1);
    EXPECT_FALSE(channel.isPlaying());
}

TEST_F(AudioChannelTest, ZeroOrNegativeDelayPlaysAtOnce) {
    // A negative delay must not count as a start in the past: after 0.1 s both values give a
    // position of 0.1 s.
    for (float delay : {0.0f, -2.0f}) {
        channel.SetClip(Clip(0.2));
        channel.PlayDelayed(delay);
        Advance(0.1);
        EXPECT_NEAR(channel.time(), 0.1, 0.02) << delay;
        Advance(0.15);
        EXPECT_FALSE(channel.isPlaying()) << delay;
    }
}

TEST_F(AudioChannelTest, StopEndsPlayingAndWaitingSounds) {
    channel.SetClip(Clip(1.0));
    channel.Play();
    Advance(0.2);
    channel.Stop();
    EXPECT_FALSE(channel.isPlaying());

    channel.PlayDelayed(0.3f);
    channel.Stop();
    // Runs past the 0.3 s delay, the moment at which the sound would have started.
    Advance(0.5);
    EXPECT_FALSE(channel.isPlaying()) << "a stopped delayed sound must not start later";
}

TEST_F(AudioChannelTest, MuteSilencesWithoutChangingThePlayingState) {
    channel.SetClip(Clip(1.0));
    channel.SetVolume(0.8f);
    channel.Play();
    channel.SetMute(true);
    EXPECT_EQ(channel.effectiveVolume(), 0.0f);
    Advance(0.5);
    EXPECT_TRUE(channel.isPlaying());
    channel.SetMute(false);
    // Muting did not overwrite the volume setting, so 0.8 comes back.
    EXPECT_FLOAT_EQ(channel.effectiveVolume(), 0.8f);
    channel.SetMute(true);
    // 0.5 + 0.6 = 1.1 s, longer than the 1.0 s clip.
    Advance(0.6);
    EXPECT_FALSE(channel.isPlaying()) << "a muted sound still ends with its clip";
    EXPECT_TRUE(channel.mute()) << "mute is a setting of the channel and outlives the sound";
}

TEST_F(AudioChannelTest, PlayAgainRestartsFromTheBeginning) {
    channel.SetClip(Clip(1.0));
    channel.Play();
    Advance(0.8);
    channel.Play();
    // Without the restart the sound would be at 1.3 s and over, since the clip lasts 1.0 s.
    Advance(0.5);
    EXPECT_TRUE(channel.isPlaying());
    EXPECT_NEAR(channel.time(), 0.5, 0.02);
}

TEST_F(AudioChannelTest, AFinishedChannelCanBeReusedForAnotherSound) {
    channel.SetClip(Clip(0.2));
    channel.Play();
    Advance(0.3);
    ASSERT_FALSE(channel.isPlaying());
    channel.SetClip(Clip(0.6));
    channel.Play();
    // Longer than the first clip's 0.2 s but short of the second's 0.6 s, so a leftover end time
    // would show.
    Advance(0.5);
    EXPECT_TRUE(channel.isPlaying()) << "the second clip's own length counts";
    Advance(0.2);
    EXPECT_FALSE(channel.isPlaying());
}

TEST_F(AudioChannelTest, LoopFlagIsReadWhenPlayStarts) {
    channel.SetClip(Clip(0.5));
    channel.SetLoop(true);
    channel.Play();
    // Clearing the flag does not touch the sound already started: it is still going after 2.0 s,
    // four times its length. The next Play picks the flag up, and the sound ends within 0.6 s.
    channel.SetLoop(false);
    Advance(2.0);
    EXPECT_TRUE(channel.isPlaying());
    channel.Play();
    Advance(0.6);
    EXPECT_FALSE(channel.isPlaying());
}

TEST_F(AudioChannelTest, AnotherClipStopsTheChannel) {
    auto first = Clip(1.0);
    channel.SetClip(first);
    channel.Play();
    channel.SetClip(first);
    EXPECT_TRUE(channel.isPlaying()) << "the same clip again changes nothing";
    // Same length and samples but a new object: clips are told apart by identity, not by content.
    channel.SetClip(Clip(1.0));
    EXPECT_FALSE(channel.isPlaying());
}

TEST_F(AudioChannelTest, PlayWithoutAPlayableClipWarnsAndDoesNothing) {
    std::vector<std::string> lines;
    // The sink keeps a reference to the local vector, so it must be removed before the test
    // returns.
    Debug::SetSink([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
    channel.Play();
    EXPECT_FALSE(channel.isPlaying());
    channel.SetClip(std::make_shared<AudioClip>("empty", 1, std::vector<int16_t>{}));
    channel.SetLoop(true);
    channel.Play();
    EXPECT_FALSE(channel.isPlaying()) << "an empty looping clip would otherwise play forever";
    // Done before the ASSERT below, which would leave the test early on failure and skip the
    // removal.
    Debug::SetSink({});
    // One warning for the missing clip and one for the empty clip, in that order; the second names
    // the clip.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("audio: "), std::string::npos);
    EXPECT_NE(lines[1].find("'empty'"), std::string::npos);
}

TEST_F(AudioChannelTest, ListenerVolumeScalesOnlyChannelsThatDoNotIgnoreIt) {
    AudioDevice::SetListenerVolume(0.5f);
    channel.SetVolume(0.8f);
    // Channel volume times listener volume: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(channel.effectiveVolume(), 0.4f);
    channel.SetIgnoreListenerVolume(true);
    EXPECT_FLOAT_EQ(channel.effectiveVolume(), 0.8f);
    // Volumes above 1 are cut to 1.
    channel.SetVolume(3.0f);
    EXPECT_FLOAT_EQ(channel.volume(), 1.0f);
}

// Records what the channel asks of its device.
struct RecordingVoice : AudioVoice {
    // The log belongs to the device and is held by reference, so it has to outlive the voice,
    // whose destructor still writes to it.
    explicit RecordingVoice(std::vector<std::string>& log) : log(log) {}
    ~RecordingVoice() override { log.push_back("destroy"); }
    void Start(std::shared_ptr<const AudioClip>, bool loop, double startSec) override {
        // to_string prints a bool as 0 or 1 and a double with six decimals; cutting to four
        // characters turns 0.250000 into 0.25. Gains are shortened the same way.
        log.push_back("start loop=" + std::to_string(loop) +
                      " at=" + std::to_string(startSec).substr(0, 4));
        playing = true;
    }
    void Stop() override {
        log.push_back("stop");
        playing = false;
    }
    // Stays true until Stop; this voice does not model the end of a clip.
    bool IsPlaying() override { return playing; }
    void SetGain(float gain) override {
        log.push_back("gain=" + std::to_string(gain).substr(0, 4));
    }
    std::vector<std::string>& log;
    bool playing = false;
};

// Its voices all write into this one log, so the order of calls is kept across voices too.
struct RecordingDevice : AudioDevice {
    const char* name() const override { return "recording"; }
    std::unique_ptr<AudioVoice> CreateVoice() override {
        log.push_back("voice");
        return std::make_unique<RecordingVoice>(log);
    }
    std::vector<std::string> log;
};

TEST_F(AudioChannelTest, GainReachesTheVoiceAndFollowsTheListener) {
    auto device = std::make_shared<RecordingDevice>();
    AudioDevice::SetCurrent(device);
    channel.SetVolume(0.5f);
    channel.SetClip(Clip(1.0));
    channel.PlayDelayed(0.25f);
    channel.SetMute(true);
    channel.SetMute(false);
    AudioDevice::SetListenerVolume(0.5f);
    channel.Update();
    // The whole log is compared, so an extra or repeated call fails as well. The gain is set
    // before the start, the delay arrives as the start time 0 + 0.25, and the last gain is 0.5 *
    // 0.5 = 0.25 from the listener.
    EXPECT_EQ(device->log, (std::vector<std::string>{"voice", "gain=0.50", "start loop=0 at=0.25",
                                                     "gain=0.00", "gain=0.50", "gain=0.25"}));
}

// A window makes its sound device current a few frames after the first sounds (it opens on a
// thread): the music that started on the headless device must go on, a one-shot ends.
TEST_F(AudioChannelTest, SwitchingTheDeviceCarriesAPlayingLoopOverAndEndsTheRest) {
    // One row per situation at the moment of the switch; playingAfter is the state expected right
    // after it, with no Update in between.
    struct Case {
        const char* what;
        bool loop;
        bool stopFirst;
        bool playingAfter;
    };
    for (const Case& c :
         {Case{"a playing loop", true, false, true}, Case{"a one-shot", false, false, false},
          Case{"a stopped loop", true, true, false}}) {
        SCOPED_TRACE(c.what);
        auto first = std::make_shared<RecordingDevice>();
        auto second = std::make_shared<RecordingDevice>();
        AudioDevice::SetCurrent(first);
        // Declared after both devices, so it is destroyed before them and its voice can still
        // write to a live log.
        AudioChannel music;
        music.SetClip(Clip(1.0));
        music.SetLoop(c.loop);
        music.Play();
        if (c.stopFirst) music.Stop();
        // Moves the clock off zero. A loop restarted with its old start time logs at=0.00, while
        // one started afresh would log at=0.40.
        Time::BeginFrame(0.4);
        AudioDevice::SetCurrent(second);
        EXPECT_EQ(music.isPlaying(), c.playingAfter);
        EXPECT_EQ(first->log.back(), "destroy") << "the old device's voice goes";
        if (c.playingAfter) {
            // Restarted on the new device, its start time kept.
            EXPECT_EQ(second->log,
                      (std::vector<std::string>{"voice", "gain=1.00", "start loop=1 at=0.00"}));
        } else {
            EXPECT_TRUE(second->log.empty())
                << "nothing reaches the new device until the next play";
            // The next Play gets its voice from the new device.
            music.Play();
            EXPECT_TRUE(music.isPlaying());
            EXPECT_EQ(second->log.front(), "voice");
        }
        // The next row again expects a start at 0.00, so the clock has to go back to zero.
        Time::Reset();
    }
}

// A clip made by a renderer: the headless device needs only its length, so nothing renders.
TEST_F(AudioChannelTest, TheHeadlessDeviceNeverRendersAClip) {
    int renders = 0;
    const auto frames = static_cast<int64_t>(0.5 * AudioClip::kSampleRate);
    // The frame count is passed in, so the length is known without calling the renderer. The
    // lambda counts its calls through a reference to renders.
    auto clip = std::make_shared<AudioClip>("rendered", 2, frames, [&] {
        ++renders;
        return std::vector<int16_t>(static_cast<size_t>(frames) * 2, 7);
    });
    EXPECT_DOUBLE_EQ(clip->lengthSec(), 0.5);
    AudioChannel channel;
    channel.SetClip(clip);
    channel.Play();
    EXPECT_TRUE(channel.isPlaying());
    Advance(0.4);
    EXPECT_TRUE(channel.isPlaying());
    // 0.6 s in total, past the 0.5 s length.
    Advance(0.2);
    EXPECT_FALSE(channel.isPlaying()) << "ends by its length";
    EXPECT_FALSE(clip->rendered());
    EXPECT_EQ(renders, 0);
    // Asked for, the samples are rendered once.
    EXPECT_EQ(clip->samples().size(), static_cast<size_t>(frames) * 2);
    // A second call to samples() uses the stored result, which is why the count below is 1.
    EXPECT_EQ(clip->samples()[0], 7);
    EXPECT_EQ(renders, 1);
}

TEST(AudioDeviceTest, HeadlessUntilSetAndAfterReset) {
    // This test has no fixture to reset the device, so it starts from the headless one itself and
    // leaves it current at the end.
    AudioDevice::SetCurrent(nullptr);
    EXPECT_STREQ(AudioDevice::Current()->name(), "headless");
    auto device = std::make_shared<RecordingDevice>();
    AudioDevice::SetCurrent(device);
    EXPECT_EQ(AudioDevice::Current(), device);
    AudioDevice::SetCurrent(nullptr);
    EXPECT_STREQ(AudioDevice::Current()->name(), "headless");
}

}  // namespace
