// The channel as a scene component: the engine's clock and lifecycle drive it.

#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace {

using namespace platform;

// The clip's length comes from its sample count: 0.5 s makes half of kSampleRate mono samples.
// They can all be zero because these tests look at isPlaying, not at what is heard.
std::shared_ptr<const AudioClip> SourceClip(double seconds) {
    return std::make_shared<AudioClip>(
        "test", 1, std::vector<int16_t>(static_cast<size_t>(seconds * AudioClip::kSampleRate), 0));
}

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override { AudioDevice::SetCurrent(nullptr); }
    void TearDown() override { world.Shutdown(); }
    // Each step is 1/60 s, so frame counts stand for seconds: 30 frames are 0.5 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60.0);
    }
    World world;
};

TEST_F(AudioSourceTest, EffectEndsWithTheFramesOfItsLength) {
    auto* source = world.CreateObject("sound")->AddComponent<AudioSource>();
    source->SetClip(SourceClip(0.5));
    source->Play();
    // 29 frames are about 0.483 s and 31 about 0.517 s. The checks sit on either side of the 0.5 s
    // end, so neither depends on rounding at exactly frame 30.
    Frames(29);
    EXPECT_TRUE(source->isPlaying());
    Frames(2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SoundsRunOnUnscaledTime) {
    auto* source = world.CreateObject("sound")->AddComponent<AudioSource>();
    source->SetClip(SourceClip(0.5));
    Time::SetTimeScale(0);  // the game paused: music and effects go on
    source->PlayDelayed(0.25f);
    // The delay and the clip take 0.25 + 0.5 = 0.75 s, or 45 frames, so 50 are enough. On scaled
    // time the delay would never run out.
    Frames(50);
    EXPECT_FALSE(source->isPlaying());
    Time::SetTimeScale(1);
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsTheSound) {
    SceneObject* object = world.CreateObject("music");
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(SourceClip(2.0));
    // Three frames of a looping 2 s clip cannot reach an end, so only the deactivation can have
    // stopped it.
    source->SetLoop(true);
    source->Play();
    Frames(3);
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysTheClipWhenEnabledUnlessTurnedOff) {
    SceneObject* object = world.CreateObject("sound");
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(SourceClip(1.0));
    // The clip was set after the component was added. Switching it off and on gives an enable with
    // the clip in place.
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying());

    source->Stop();
    source->SetPlayOnAwake(false);
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
