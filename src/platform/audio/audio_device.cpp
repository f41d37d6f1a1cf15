/*
 * Keeps the process's one current device in a function-local static, made headless on first use;
 * null is replaced on the way in, so Current never returns null.
 */
#include "platform/audio/audio_device.h"

#include <algorithm>

#include "platform/backend/headless/headless_audio_device.h"

namespace platform {
namespace {

std::shared_ptr<AudioDevice>& Slot() {
    static std::shared_ptr<AudioDevice> device = std::make_shared<HeadlessAudioDevice>();
    return device;
}

}  // namespace

std::shared_ptr<AudioDevice> AudioDevice::Current() {
    return Slot();
}

void AudioDevice::SetCurrent(std::shared_ptr<AudioDevice> device) {
    Slot() = device ? std::move(device) : std::make_shared<HeadlessAudioDevice>();
    // Counts up even when the same device is passed again.
    ++generation_;
}

void AudioDevice::SetListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace platform
