/*
 * Starts the clip on enabling, unless playOnAwake is off.
 */
#include "platform/audio/audio_source.h"

namespace platform {

void AudioSource::OnEnable() {
    if (playOnAwake_ && channel_.clip()) channel_.Play();
}

}  // namespace platform
