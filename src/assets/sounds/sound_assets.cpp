/*
 * Pairs each resource path with the function that builds its clip; the accessor and the
 * registration loop both read this one table, so a new row reaches both.
 */
#include "assets/sounds/sound_assets.h"

#include <string>

#include "assets/sounds/music_tracks.h"
#include "assets/sounds/sound_effects.h"
#include "platform/audio/audio_clip.h"
#include "platform/resources/resources.h"

namespace assets {
namespace {

constexpr SoundAssetDef kSounds[] = {
    {"Sounds/click", false, &BuildClick},      {"Sounds/bgm_1", true, &BuildLobbyTheme},
    {"Sounds/bgm_2", true, &BuildRaceTheme},   {"Sounds/count", false, &BuildCountdown},
    {"Sounds/slide", false, &BuildDashWhoosh}, {"Sounds/new-record", false, &BuildFanfare},
};

}  // namespace

std::span<const SoundAssetDef> SoundAssets() {
    return kSounds;
}

void RegisterSoundAssets() {
    // The lambda copies only the function pointer, so no clip is built during registration.
    for (const SoundAssetDef& def : kSounds)
        platform::Resources::Register(std::string(def.path),
                                      [build = def.build] { return build(); });
}

}  // namespace assets
