#pragma once
// The game's six sounds, registered with the resource loader under "Sounds/<id>". Each clip is
// synthesised by our own code the first time it is loaded (a fraction of a second for all six)
// and kept for the rest of the run; nothing is read from disk.

#include <memory>
#include <span>
#include <string_view>

namespace platform {
class AudioClip;
}

namespace assets {

struct SoundAssetDef {
    std::string_view path;
    bool loops;  // music: seamless loop point
    std::shared_ptr<platform::AudioClip> (*build)();
};

std::span<const SoundAssetDef> SoundAssets();
void RegisterSoundAssets();

}  // namespace assets
