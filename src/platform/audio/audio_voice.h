#pragma once
// One channel's connection to the sound device: it plays at most one clip at a time.
//
// Times are engine seconds on the unscaled clock (Time::unscaledTime): sounds go on while the
// game clock is paused or slowed. A voice keeps its device alive, so it may outlive a switch of
// the current device.

#include <memory>

namespace platform {

class AudioClip;

class AudioVoice {
  public:
    virtual ~AudioVoice() = default;

    // Plays `clip` from its beginning at `startSec` (now or later), replacing whatever this voice
    // was playing or waiting to play. A looping sound goes on until Stop.
    virtual void Start(std::shared_ptr<const AudioClip> clip, bool loop, double startSec) = 0;
    virtual void Stop() = 0;
    // True from Start until the sound has ended or was stopped, waiting time included.
    virtual bool IsPlaying() = 0;
    // 0 (silent) to 1; applies at once, also to a sound that is waiting.
    virtual void SetGain(float gain) = 0;
    // Once a frame: begins a waiting sound whose start time has come.
    virtual void Update() {}
};

}  // namespace platform
