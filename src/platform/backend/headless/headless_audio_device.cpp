/*
 * Imitates playback without sound: Start stores the start time and clip length, and IsPlaying
 * compares them with the unscaled clock, so the voice needs no per-frame update.
 */
#include "platform/backend/headless/headless_audio_device.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_voice.h"
#include "platform/time/time.h"

namespace platform {
namespace {

class HeadlessVoice : public AudioVoice {
  public:
    void Start(std::shared_ptr<const AudioClip> clip, bool loop, double startSec) override {
        active_ = clip != nullptr;
        lengthSec_ = clip ? clip->lengthSec() : 0;
        loop_ = loop;
        startSec_ = startSec;
    }
    void Stop() override { active_ = false; }
    bool IsPlaying() override {
        // A 2 s one-shot started for 10 counts as playing until the clock reaches 12; then the
        // flag stays off until the next Start.
        if (active_ && !loop_ && Time::unscaledTime() >= startSec_ + lengthSec_) active_ = false;
        return active_;
    }
    void SetGain(float) override {}

  private:
    bool active_ = false;
    bool loop_ = false;
    double startSec_ = 0;
    double lengthSec_ = 0;
};

}  // namespace

std::unique_ptr<AudioVoice> HeadlessAudioDevice::CreateVoice() {
    return std::make_unique<HeadlessVoice>();
}

}  // namespace platform
