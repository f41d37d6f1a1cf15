#pragma once
// An engine-side sound channel: a clip and its settings, played on a voice of the current
// device. AudioSource wraps one as a scene component; plain code may own one directly and then
// calls Update once a frame.
//
// Rules the sound manager relies on:
// - isPlaying is true from Play/PlayDelayed until the clip has ended or Stop is called; the
//   waiting time of a delayed start counts as playing, so a channel that was handed a delayed
//   sound is not taken for a free one before the sound was even heard.
// - A looping channel plays until Stop. Loop and clip are read by Play; changing the loop flag
//   while a sound plays takes effect at the next Play. Giving the channel a different clip stops
//   it.
// - Mute and volume apply at once and never change the playing state: a muted channel goes on
//   "playing" silently and ends when its clip would have ended.
// - Play on a playing channel restarts the clip from its beginning.
// Delays and lengths run on the unscaled engine clock (Time::unscaledTime).

#include <cstdint>
#include <memory>

namespace platform {

class AudioClip;
class AudioDevice;
class AudioVoice;

class AudioChannel {
  public:
    AudioChannel();
    ~AudioChannel();
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    // 0 to 1 (clamped); 1 at start.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool ignoreListenerVolume() const { return ignoreListenerVolume_; }
    void SetIgnoreListenerVolume(bool ignore);
    // The gain the device applies: 0 when muted, else volume, times the listener volume unless
    // this channel ignores it.
    float effectiveVolume() const;

    // Refused with a warning when there is no clip or the clip is empty.
    void Play();
    // Starts after delaySec seconds of unscaled time; 0 or less plays at once.
    void PlayDelayed(float delaySec);
    void Stop();
    bool isPlaying();
    // Seconds into the clip: 0 while waiting or stopped, wrapping for a looping sound.
    double time();

    // Once a frame: begins a delayed sound whose time has come and follows the listener volume.
    void Update();

  private:
    // A voice of an earlier device is stopped and dropped; true when a current voice remains.
    bool DropStaleVoice();
    AudioVoice& Voice();
    void ApplyGain();

    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    bool mute_ = false;
    float volume_ = 1.0f;
    bool ignoreListenerVolume_ = false;

    // The voice's device is kept so that the voice never outlives it.
    std::shared_ptr<AudioDevice> device_;
    std::unique_ptr<AudioVoice> voice_;
    uint64_t deviceGeneration_ = 0;
    float appliedGain_ = -1;
    double startSec_ = 0;
    bool playLoop_ = false;
    double playLengthSec_ = 0;
};

}  // namespace platform
