#pragma once
// The two music loops, rendered by our own synthesiser (stereo, seamless loop point):
// - lobby theme ("Sounds/bgm_1"): 16 bars at 90 beats per minute with a lazy swing, electric
//   piano chords over a round bass, a soft pad, a flute tune and brushed-sounding drums;
// - race theme ("Sounds/bgm_2"): 16 bars at 140 beats per minute in A minor, four-on-the-floor
//   drums, a pumping pad, an octave bass, a plucked arpeggio and a bright lead, with a riser into
//   the loop point.

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class AudioClip;
}

namespace assets {

// Each loop is rendered a block at a time (synth::RenderInBlocks), its finished 16-bit samples
// the only copy held.
std::shared_ptr<platform::AudioClip> BuildLobbyTheme();
std::shared_ptr<platform::AudioClip> BuildRaceTheme();

// The loops' samples rendered `block` frames at a time, as the clips above render them.
std::vector<int16_t> LobbyThemeInBlocks(int64_t block);
std::vector<int16_t> RaceThemeInBlocks(int64_t block);
// The same loops drawn whole, each part in a float buffer of the track's length (tens of
// megabytes at once): what the block rendering must give sample for sample.
std::vector<int16_t> LobbyThemeWhole();
std::vector<int16_t> RaceThemeWhole();

}  // namespace assets
