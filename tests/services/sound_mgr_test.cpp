/*
 * Checks the sound manager by stepping a world in fixed frames and reading its channels, its queue
 * of waiting requests and its log. Effects pass from PlaySound into the queue and on to a channel
 * during a frame, while music goes straight to its own channel. The later fixtures count how often
 * clips are rendered, to show when effects are prepared ahead. There the audio device and the
 * player's sound switch must be set before the manager is first asked for, because it acts on them
 * as it wakes. The last test checks that it wakes muted or not as the player chose.
 */
#include "services/sound_mgr.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/game_mgr.h"
#include "platform/app/debug.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/backend/headless/headless_audio_device.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"
#include "platform/store/settings_store.h"
#include "state/etc_info.h"
#include "state/game_info.h"

namespace {

using namespace platform;
using game::SoundMgr;

// Frame counts below follow from this step: the 0.1 second click lasts 6 frames, the 0.2 second
// beep 12 and the 1 second short 60.
constexpr double kSoundFrame = 1.0 / 60.0;

// The samples are made at once, all with the same value; only the length and the identity of the
// clip matter to the tests.
std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds) {
    const auto frames = static_cast<size_t>(seconds * AudioClip::kSampleRate);
    return std::make_shared<AudioClip>(name, 1, std::vector<int16_t>(frames, 100));
}

class SoundMgrTest : public ::testing::Test {
  protected:
    void SetUp() override {
        oldRoot_ = Resources::Root();
        Resources::SetRoot(std::filesystem::path(DASHLINE_FIXTURES_DIR) / "sound");
        Add("click", 0.1);
        Add("beep", 0.2);
        Add("late", 0.3);
        Add("short", 1.0);
        // Five seconds is 300 frames, longer than any test here steps, so a long clip never frees
        // its channel by ending.
        for (int k = 1; k <= 20; ++k) Add("long" + std::to_string(k), 5.0);
        Add("bgm_a", 20.0);
        Add("bgm_b", 20.0);
        // The sink holds this fixture, so TearDown must remove it before log_ is gone. It is set
        // before the manager wakes so that lines from waking are caught too.
        Debug::SetSink([this](LogLevel, std::string_view line) { log_.emplace_back(line); });
        mgr = SoundMgr::Instance();
        ASSERT_NE(mgr, nullptr);
    }
    void TearDown() override {
        // The world ends first, while the sink, the clips and the fixture folder its objects may
        // use are still in place.
        world.Shutdown();
        Debug::SetSink({});
        Resources::ClearRegistry();
        Resources::SetRoot(oldRoot_);
    }
    void Add(const std::string& id, double seconds) {
        auto clip = Clip(id, seconds);
        clips_[id] = clip;
        // Every load returns the same clip object, which is what lets the tests compare clips by
        // pointer.
        Resources::Register("Sounds/" + id, [clip] { return clip; });
    }
    // An id that was not added throws instead of giving null.
    const AudioClip* ClipOf(const std::string& id) { return clips_.at(id).get(); }
    void Frame() { world.Step(kSoundFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Keeps the order of the busy list, which the tests read as the order in which the sounds
    // started.
    std::vector<const AudioClip*> BusyClips() {
        std::vector<const AudioClip*> out;
        for (AudioSource* s : mgr->busyChannels()) out.push_back(s->clip().get());
        return out;
    }
    int LinesContaining(std::string_view text) const {
        int n = 0;
        for (const auto& l : log_)
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }

    World world;
    SoundMgr* mgr = nullptr;
    std::vector<std::string> log_;

  private:
    std::filesystem::path oldRoot_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
};

TEST_F(SoundMgrTest, WakesWithFifteenEffectChannelsAndAHalfVolumeMusicChannel) {
    std::vector<AudioSource*> sources;
    mgr->sceneObject().GetComponentsInChildren(sources, true);
    // Fifteen effect channels plus the music channel.
    EXPECT_EQ(sources.size(), 16u);
    EXPECT_EQ(mgr->freeChannelCount(), 15u);
    EXPECT_EQ(mgr->busyChannelCount(), 0u);
    ASSERT_NE(mgr->bgmSource(), nullptr);
    EXPECT_TRUE(mgr->bgmSource()->loop());
    EXPECT_FLOAT_EQ(mgr->bgmSource()->volume(), 0.5f);
    EXPECT_FALSE(mgr->bgmSource()->isPlaying());
    EXPECT_EQ(SoundMgr::Instance(), mgr) << "one manager for the process";
}

TEST_F(SoundMgrTest, ThreeClicksInOneFramePlayOnce) {
    SoundMgr::PlayClickSound();
    SoundMgr::PlayClickSound();
    mgr->PlaySound("click");
    EXPECT_EQ(mgr->pendingCount(), 1);
    // Three frames are 0.05 seconds, so the 0.1 second click is still playing when it is checked.
    Frames(3);
    EXPECT_EQ(BusyClips(), (std::vector<const AudioClip*>{ClipOf("click")}));
    EXPECT_TRUE(mgr->busyChannels()[0]->isPlaying());
    EXPECT_TRUE(mgr->busyChannels()[0]->ignoreListenerVolume());
    EXPECT_EQ(mgr->pendingCount(), 0);
    // Over, the channel goes back to the free list.
    Frames(10);
    // Thirteen frames in all are about 0.22 seconds, well past the end of the click.
    EXPECT_EQ(mgr->busyChannelCount(), 0u);
    EXPECT_EQ(mgr->freeChannelCount(), 15u);
}

TEST_F(SoundMgrTest, TwoIdsInOneFrameStartOnConsecutiveFramesInRequestOrder) {
    mgr->PlaySound("beep");
    mgr->PlaySound("click");
    mgr->PlaySound("beep");  // merged with the waiting one
    // One waiting request starts per frame, so beep takes this frame and click the next. A third
    // start would show here as a third busy channel if the repeated beep had not been merged.
    Frame();
    EXPECT_EQ(BusyClips(), (std::vector<const AudioClip*>{ClipOf("beep")}));
    Frame();
    EXPECT_EQ(BusyClips(), (std::vector<const AudioClip*>{ClipOf("beep"), ClipOf("click")}));
    Frame();
    EXPECT_EQ(mgr->busyChannelCount(), 2u);
    EXPECT_EQ(mgr->pendingCount(), 0);
}

TEST_F(SoundMgrTest, WithEveryChannelBusyAnEffectWaitsForTheFirstToFinish) {
    // short goes first so that it takes the first busy place and is the first to end. With the 13
    // long clips it makes 14 requests, as many as can wait at once, so the fifteenth is asked for
    // only after 14 frames have emptied the queue.
    mgr->PlaySound("short");
    for (int k = 1; k <= 13; ++k) mgr->PlaySound("long" + std::to_string(k));
    Frames(14);
    mgr->PlaySound("long14");
    Frame();
    ASSERT_EQ(mgr->busyChannelCount(), 15u);
    ASSERT_EQ(mgr->freeChannelCount(), 0u);

    mgr->PlaySound("beep");
    AudioSource* shortChannel = mgr->busyChannels()[0];
    ASSERT_EQ(shortChannel->clip().get(), ClipOf("short"));
    int waited = 0;
    // The short clip has at most 60 frames to play, so the bound of 200 is reached only if the
    // channel never stops.
    while (shortChannel->isPlaying() && waited < 200) {
        EXPECT_EQ(mgr->pendingCount(), 1) << "still waiting after " << waited << " frames";
        Frame();
        ++waited;
    }
    ASSERT_LT(waited, 200);
    // The short sound ended in the last frame; its channel was recycled at the end of it.
    EXPECT_EQ(mgr->pendingCount(), 1);
    Frame();
    EXPECT_EQ(mgr->pendingCount(), 0);
    // The recycled channel joins the end of the busy list, so the last entry is the newest start.
    EXPECT_EQ(BusyClips().back(), ClipOf("beep"));
    EXPECT_EQ(shortChannel->clip().get(), ClipOf("beep")) << "the freed channel is reused";
}

TEST_F(SoundMgrTest, MusicSwitchesAtOnceAndIsNeverQueued) {
    mgr->PlaySound("bgm_a");
    AudioSource* bgm = mgr->bgmSource();
    // No frame has been stepped yet: music starts inside PlaySound itself.
    EXPECT_EQ(bgm->clip().get(), ClipOf("bgm_a"));
    EXPECT_TRUE(bgm->isPlaying());
    Frames(30);
    // Thirty frames are 0.5 seconds; the lower limit leaves room for the way the device keeps
    // time. The position must be well past zero for the restart check below to mean anything.
    EXPECT_GT(bgm->time(), 0.3);
    mgr->PlaySound("bgm_b");
    EXPECT_EQ(bgm->clip().get(), ClipOf("bgm_b"));
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_TRUE(bgm->loop());
    EXPECT_LT(bgm->time(), 0.01) << "the new track starts from its beginning";
    EXPECT_EQ(mgr->pendingCount(), 0);
    EXPECT_EQ(mgr->busyChannelCount(), 0u);
    mgr->StopBgm();
    EXPECT_FALSE(bgm->isPlaying());
}

TEST_F(SoundMgrTest, WithSoundOffRequestsAreProcessedSilently) {
    // The argument means off, not on: true mutes and false lets the sound be heard.
    mgr->SetBgm(true);
    mgr->SetSe(true);
    mgr->PlaySound("bgm_a");
    mgr->PlaySound("beep");
    Frame();
    EXPECT_TRUE(mgr->bgmSource()->isPlaying());
    EXPECT_TRUE(mgr->bgmSource()->mute());
    ASSERT_EQ(mgr->busyChannelCount(), 1u);
    AudioSource* channel = mgr->busyChannels()[0];
    // A muted effect still plays through, so it holds its channel for the usual time and gives it
    // back as normal.
    EXPECT_TRUE(channel->isPlaying());
    EXPECT_EQ(channel->channel().effectiveVolume(), 0.0f);
    for (AudioSource* s : mgr->freeChannels()) EXPECT_TRUE(s->mute());
    // Back on: every channel, free and busy, is heard again.
    mgr->SetSe(false);
    mgr->SetBgm(false);
    EXPECT_FALSE(channel->mute());
    EXPECT_FALSE(mgr->bgmSource()->mute());
    for (AudioSource* s : mgr->freeChannels()) EXPECT_FALSE(s->mute());
}

TEST_F(SoundMgrTest, RecordDelayStartsTheEffectLater) {
    mgr->PlaySound("late");  // delay 0.5 in the table
    Frame();
    ASSERT_EQ(mgr->busyChannelCount(), 1u);
    AudioSource* channel = mgr->busyChannels()[0];
    EXPECT_TRUE(channel->isPlaying()) << "a waiting sound holds its channel";
    // With the frame above this makes 21 frames, or 0.35 seconds, still inside the delay of 0.5.
    // Twenty more reach about 0.68 seconds, so the clip has begun.
    Frames(20);
    EXPECT_EQ(channel->time(), 0.0);
    Frames(20);
    EXPECT_GT(channel->time(), 0.0);
}

TEST_F(SoundMgrTest, FullRingDropsTheNewRequestWithOneLogLine) {
    // No frame runs between the requests, so nothing leaves the queue and the fourteenth fills it.
    for (int k = 1; k <= 14; ++k) mgr->PlaySound("long" + std::to_string(k));
    EXPECT_EQ(mgr->pendingCount(), 14);
    mgr->PlaySound("long15");
    EXPECT_EQ(mgr->pendingCount(), 14);
    EXPECT_EQ(LinesContaining("long15"), 1);
    // Nothing waiting was lost: all fourteen start, in order.
    Frames(14);
    std::vector<const AudioClip*> expected;
    for (int k = 1; k <= 14; ++k) expected.push_back(ClipOf("long" + std::to_string(k)));
    EXPECT_EQ(BusyClips(), expected);
    EXPECT_EQ(mgr->pendingCount(), 0);
}

TEST_F(SoundMgrTest, EmptyUnknownOrClipLessIdsDoNothing) {
    for (const char* key : {"", "no-such-sound", "no-clip"}) {
        // The count is read right after each call: a bad id is turned away when it is requested
        // and never takes a place in the queue.
        mgr->PlaySound(key);
        EXPECT_EQ(mgr->pendingCount(), 0) << key;
    }
    Frame();
    EXPECT_EQ(mgr->busyChannelCount(), 0u);
    EXPECT_FALSE(mgr->bgmSource()->isPlaying());
    EXPECT_EQ(LinesContaining("no-such-sound"), 1);
    EXPECT_EQ(LinesContaining("nothing-here"), 1);
}

// A device that hears (so effects are worth rendering ahead) and otherwise keeps time like the
// headless one.
class HearingDevice : public HeadlessAudioDevice {
  public:
    const char* name() const override { return "hearing"; }
    bool audible() const override { return true; }
};

// Effects are made the first time they are needed; a device that hears them gets them rendered
// on workers as the manager wakes, so that their first play does not stop a frame. Music renders
// when it starts, and nothing is rendered for a device that hears nothing, or with sound off.
struct RenderCounts {
    // Atomic because the render functions may run on worker threads while the test thread reads
    // the counts.
    std::atomic<int> click{0}, beep{0}, bgm{0};
};

// The clips keep references to the counts, so the counts must outlive every render. Each clip gets
// a function in place of samples, and the count goes up when that function runs, not when the clip
// is loaded.
void RegisterRendered(RenderCounts& counts) {
    auto rendered = [](const char* name, int channels, double sec, std::atomic<int>& count) {
        const auto frames = static_cast<int64_t>(sec * AudioClip::kSampleRate);
        auto clip = std::make_shared<AudioClip>(name, channels, frames, [frames, channels, &count] {
            ++count;
            // The size is frames times channels, so the stereo beep holds twice as many samples as
            // it has frames.
            return std::vector<int16_t>(static_cast<size_t>(frames * channels), 7);
        });
        Resources::Register(std::string("Sounds/") + name, [clip] { return clip; });
        return clip;
    };
    rendered("click", 1, 0.1, counts.click);
    rendered("beep", 2, 0.2, counts.beep);
    rendered("bgm_a", 2, 2.0, counts.bgm);
}

// Waits in real time, for about two seconds or more, because workers do not follow the world's
// frames. It returns true for any count at or above the value, so a test for exactly one render
// must compare the count itself afterwards.
bool WaitFor(const std::atomic<int>& count, int value) {
    for (int i = 0; i < 2000 && count.load() < value; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return count.load() >= value;
}

// SetUp leaves the manager unmade: each test must first choose its audio device, since the manager
// looks at it when it wakes.
class SoundPrepareTest : public ::testing::Test {
  protected:
    void SetUp() override {
        oldRoot_ = Resources::Root();
        Resources::SetRoot(std::filesystem::path(DASHLINE_FIXTURES_DIR) / "sound");
        Debug::SetSink([](LogLevel, std::string_view) {});
        RegisterRendered(counts);
    }
    void TearDown() override {
        world.Shutdown();
        AudioDevice::SetCurrent(nullptr);
        Debug::SetSink({});
        Resources::ClearRegistry();
        Resources::SetRoot(oldRoot_);
    }
    RenderCounts counts;
    World world;

  private:
    std::filesystem::path oldRoot_;
};

TEST_F(SoundPrepareTest, AHearingDeviceGetsTheEffectsRenderedAheadAndTheMusicLeftForLater) {
    AudioDevice::SetCurrent(std::make_shared<HearingDevice>());
    ASSERT_NE(SoundMgr::Instance(), nullptr);
    EXPECT_TRUE(WaitFor(counts.click, 1));
    EXPECT_TRUE(WaitFor(counts.beep, 1));
    // The first play finds the samples made: nothing is rendered again.
    auto click = Resources::Load<AudioClip>("Sounds/click");
    SoundMgr::Instance()->PlaySound("click");
    world.Step(kSoundFrame);
    EXPECT_EQ(click->samples().size(), click->frames() * 1u);
    EXPECT_EQ(counts.click.load(), 1);
    EXPECT_EQ(counts.bgm.load(), 0) << "music is rendered when it starts";
}

TEST_F(SoundPrepareTest, NoDeviceRendersNothingAhead) {
    AudioDevice::SetCurrent(std::make_shared<HeadlessAudioDevice>());
    ASSERT_NE(SoundMgr::Instance(), nullptr);
    SoundMgr::Instance()->PlaySound("click");
    // Thirty frames outlast the 0.1 second click, so a whole play on a device that hears nothing
    // still renders no samples.
    for (int i = 0; i < 30; ++i) world.Step(kSoundFrame);
    EXPECT_EQ(counts.click.load() + counts.beep.load() + counts.bgm.load(), 0);
}

// A device that hears only from some moment on: a browser page's sound before and after the
// player's first touch. Effects wait for it, then are rendered once; music still waits to start.
class LaterHearingDevice : public HeadlessAudioDevice {
  public:
    const char* name() const override { return "later"; }
    bool audible() const override { return hears; }
    bool hears = false;
};

TEST_F(SoundPrepareTest, EffectsAreRenderedOnceTheDeviceCanBeHeard) {
    auto device = std::make_shared<LaterHearingDevice>();
    AudioDevice::SetCurrent(device);
    ASSERT_NE(SoundMgr::Instance(), nullptr);
    for (int i = 0; i < 10; ++i) world.Step(kFrame);
    // Workers run in real time, so a render started by mistake needs a moment to show up in the
    // counts; stepping frames alone would not give it one.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(counts.click.load() + counts.beep.load() + counts.bgm.load(), 0)
        << "nothing before it hears";
    device->hears = true;
    // The manager gets a frame in which to notice that the device can now be heard; nothing tells
    // it directly.
    world.Step(kFrame);
    EXPECT_TRUE(WaitFor(counts.click, 1));
    EXPECT_TRUE(WaitFor(counts.beep, 1));
    // More frames and another pause would reveal a manager that prepared the effects again on each
    // frame.
    for (int i = 0; i < 10; ++i) world.Step(kFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(counts.click.load(), 1) << "rendered once";
    EXPECT_EQ(counts.beep.load(), 1);
    EXPECT_EQ(counts.bgm.load(), 0);
}

// The player's switch comes from the player state: the game manager on the state tables, with
// the sound table of the tests above.
class SoundOffPrepareTest : public ::testing::Test {
  protected:
    void SetUp() override {
        oldRoot_ = Resources::Root();
        // The process id keeps test processes that run side by side out of each other's folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("dashline-sound-off-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "Json");
        const std::filesystem::path fixtures(DASHLINE_FIXTURES_DIR);
        for (const auto& e : std::filesystem::directory_iterator(fixtures / "state/Json"))
            std::filesystem::copy_file(e.path(), dir_ / "Json" / e.path().filename());
        // Overwriting is allowed because the state tables may already have brought a sound.json;
        // without the option copy_file fails on an existing target.
        std::filesystem::copy_file(fixtures / "sound/Json/sound.json", dir_ / "Json/sound.json",
                                   std::filesystem::copy_options::overwrite_existing);
        Resources::SetRoot(dir_);
        SettingsStore::SetCurrent(&store_);
        Debug::SetSink([](LogLevel, std::string_view) {});
        // This flag is static and outlives a world, so it is put back in case an earlier test left
        // it set.
        game::GameMgr::Quited = false;
        RegisterRendered(counts);
        // The clips and the device are in place before the world and game manager exist. The sound
        // manager is left to the test, which must set the player's switch first.
        AudioDevice::SetCurrent(std::make_shared<HearingDevice>());
        world_ = std::make_unique<World>();
        ASSERT_NE(game::GameMgr::Instance(), nullptr);
    }
    void TearDown() override {
        // The world goes first, while the device, settings store and tables are still there for
        // whatever its objects do as they end.
        world_.reset();
        AudioDevice::SetCurrent(nullptr);
        Debug::SetSink({});
        SettingsStore::SetCurrent(nullptr);
        Resources::ClearRegistry();
        Resources::SetRoot(oldRoot_);
        std::filesystem::remove_all(dir_);
    }

    RenderCounts counts;
    SettingsStore store_;
    std::unique_ptr<World> world_;
    std::filesystem::path oldRoot_, dir_;
};

TEST_F(SoundOffPrepareTest, NothingIsRenderedWhileTheSoundIsOffAndTheEffectsAreOnceItIsOn) {
    // Set before the sound manager is first asked for, so that it wakes with sound already off.
    game::GameMgr::Instance()->gameInfo().etcInfo().SetSoundOff(true);
    SoundMgr* mgr = SoundMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    mgr->PlaySound("click");
    for (int i = 0; i < 10; ++i) world_->Step(kSoundFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(counts.click.load() + counts.beep.load() + counts.bgm.load(), 0);
    // The option popup switches sound on through the manager.
    game::GameMgr::Instance()->gameInfo().etcInfo().SetSoundOff(false);
    mgr->SetBgm(false);
    // The stored preference alone does not reach a manager that is awake, so both switches are
    // also set on it; false means not muted. No frame is stepped before the effects are expected.
    mgr->SetSe(false);
    EXPECT_TRUE(WaitFor(counts.click, 1));
    EXPECT_TRUE(WaitFor(counts.beep, 1));
    EXPECT_EQ(counts.bgm.load(), 0);
}

}  // namespace

namespace {

// The preference comes from the player state, which needs the game manager and its tables.
class SoundMgrPreferenceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        oldRoot_ = Resources::Root();
        Resources::SetRoot(std::filesystem::path(DASHLINE_FIXTURES_DIR) / "state");
        SettingsStore::SetCurrent(&store_);
        Debug::SetSink([](LogLevel, std::string_view) {});
        game::GameMgr::Quited = false;
        world_ = std::make_unique<World>();
        ASSERT_NE(game::GameMgr::Instance(), nullptr);
    }
    void TearDown() override {
        world_.reset();
        Debug::SetSink({});
        SettingsStore::SetCurrent(nullptr);
        Resources::SetRoot(oldRoot_);
    }

    SettingsStore store_;
    std::unique_ptr<World> world_;
    std::filesystem::path oldRoot_;
};

TEST_F(SoundMgrPreferenceTest, WakesMutedWhenThePlayerSwitchedSoundOff) {
    // Both values run in one world, so the second round also shows that a new manager reads the
    // current preference and does not keep the mute of the one before.
    for (bool off : {true, false}) {
        game::GameMgr::Instance()->gameInfo().etcInfo().SetSoundOff(off);
        SoundMgr* mgr = SoundMgr::Instance();
        ASSERT_NE(mgr, nullptr);
        EXPECT_EQ(mgr->bgmSource()->mute(), off);
        for (AudioSource* s : mgr->freeChannels()) EXPECT_EQ(s->mute(), off);
        world_->Destroy(&mgr->sceneObject());
        // The step lets the destruction finish, so the next round's Instance makes a new manager
        // that wakes afresh.
        world_->Step(kSoundFrame);
    }
}

}  // namespace
