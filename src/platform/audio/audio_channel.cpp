/*
 * Plays one clip at a time on a voice that is made when first needed and replaced when the device
 * generation changes. Playing, stopping, querying and updating all pass through DropStaleVoice
 * before they touch the voice. PlayDelayed records the loop flag, start time and length, and
 * time() works out the position from these and the unscaled clock. Volume and mute changes reach
 * the voice through ApplyGain, which sends only a gain that differs from the last.
 */
#include "platform/audio/audio_channel.h"

#include <algorithm>
#include <cmath>

#include "platform/app/debug.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_voice.h"
#include "platform/time/time.h"

namespace platform {

AudioChannel::AudioChannel() = default;

AudioChannel::~AudioChannel() {
    // The voice goes before the device it came from.
    voice_.reset();
    device_.reset();
}

void AudioChannel::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again doesn't interrupt it.
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioChannel::SetMute(bool mute) {
    mute_ = mute;
    ApplyGain();
}

void AudioChannel::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyGain();
}

void AudioChannel::SetIgnoreListenerVolume(bool ignore) {
    ignoreListenerVolume_ = ignore;
    ApplyGain();
}

float AudioChannel::effectiveVolume() const {
    if (mute_) return 0;
    // For example, volume 0.5 under a listener volume of 0.4 gives 0.2.
    return ignoreListenerVolume_ ? volume_ : volume_ * AudioDevice::listenerVolume();
}

bool AudioChannel::DropStaleVoice() {
    if (voice_ && deviceGeneration_ != AudioDevice::generation()) {
        // A loop still playing (the music) goes on on the new device, from the clip's start;
        // anything else ends with the old device.
        const bool carryLoop = playLoop_ && clip_ && voice_->IsPlaying();
        voice_->Stop();
        voice_.reset();
        device_.reset();
        if (carryLoop) {
            // voice_ is null by now, so the nested DropStaleVoice does nothing and a new voice is
            // made.
            AudioVoice& voice = Voice();
            ApplyGain();
            voice.Start(clip_, true, startSec_);
        }
    }
    return voice_ != nullptr;
}

AudioVoice& AudioChannel::Voice() {
    if (!DropStaleVoice()) {
        device_ = AudioDevice::Current();
        voice_ = device_->CreateVoice();
        deviceGeneration_ = AudioDevice::generation();
        // Matches no gain from 0 to 1, so the next ApplyGain reaches the new voice.
        appliedGain_ = -1;
    }
    return *voice_;
}

void AudioChannel::ApplyGain() {
    if (!voice_) return;  // applied when the first voice is made
    const float gain = effectiveVolume();
    if (gain == appliedGain_) return;
    appliedGain_ = gain;
    voice_->SetGain(gain);
}

void AudioChannel::Play() {
    PlayDelayed(0);
}

void AudioChannel::PlayDelayed(float delaySec) {
    if (!clip_) {
        Debug::LogWarning("audio: play asked on a channel without a clip");
        return;
    }
    if (clip_->frames() == 0) {
        Debug::LogWarning("audio: clip '" + clip_->name() + "' is empty, not played");
        return;
    }
    AudioVoice& voice = Voice();
    ApplyGain();
    startSec_ = Time::unscaledTime() + std::max(0.0f, delaySec);
    playLoop_ = loop_;
    // Above 0, because empty clips were refused earlier; time() relies on that as the divisor in
    // fmod.
    playLengthSec_ = clip_->lengthSec();
    voice.Start(clip_, loop_, startSec_);
}

void AudioChannel::Stop() {
    if (DropStaleVoice()) voice_->Stop();
}

bool AudioChannel::isPlaying() {
    return DropStaleVoice() && voice_->IsPlaying();
}

double AudioChannel::time() {
    if (!isPlaying()) return 0;
    const double elapsed = Time::unscaledTime() - startSec_;
    if (elapsed <= 0) return 0;
    // Five seconds after the start of a 2-second clip this gives 1; without looping the position
    // stays at 2.
    if (playLoop_) return std::fmod(elapsed, playLengthSec_);
    return std::min(elapsed, playLengthSec_);
}

void AudioChannel::Update() {
    if (!DropStaleVoice()) return;
    // Picks up a listener volume changed since the last frame.
    ApplyGain();
    voice_->Update();
}

}  // namespace platform
