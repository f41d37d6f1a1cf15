#pragma once
// A sound channel as a component of a scene object (the sound manager keeps its music and effect
// channels this way). The channel rules are those of AudioChannel.
//
// - playOnAwake (on at start): when the component is enabled it plays its clip, if it has one.
// - Disabling the component or its object stops the sound.
// - Its Update begins delayed sounds on time and follows the listener volume.

#include <memory>

#include "platform/audio/audio_channel.h"
#include "platform/scene/component.h"

namespace platform {

class AudioSource : public Component {
  public:
    AudioChannel& channel() { return channel_; }

    const std::shared_ptr<const AudioClip>& clip() const { return channel_.clip(); }
    void SetClip(std::shared_ptr<const AudioClip> clip) { channel_.SetClip(std::move(clip)); }
    bool loop() const { return channel_.loop(); }
    void SetLoop(bool loop) { channel_.SetLoop(loop); }
    bool mute() const { return channel_.mute(); }
    void SetMute(bool mute) { channel_.SetMute(mute); }
    float volume() const { return channel_.volume(); }
    void SetVolume(float volume) { channel_.SetVolume(volume); }
    bool ignoreListenerVolume() const { return channel_.ignoreListenerVolume(); }
    void SetIgnoreListenerVolume(bool ignore) { channel_.SetIgnoreListenerVolume(ignore); }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    void Play() { channel_.Play(); }
    void PlayDelayed(float delaySec) { channel_.PlayDelayed(delaySec); }
    void Stop() { channel_.Stop(); }
    bool isPlaying() { return channel_.isPlaying(); }
    double time() { return channel_.time(); }

    void OnEnable() override;
    void Update() override { channel_.Update(); }
    void OnDisable() override { channel_.Stop(); }

  private:
    AudioChannel channel_;
    bool playOnAwake_ = true;
};

}  // namespace platform
