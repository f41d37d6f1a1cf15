#pragma once
// The two music loops, rendered by our own synthesiser (stereo, seamless loop point):
// - lobby theme ("Sounds/bgm_1"): 16 bars at 90 beats per minute with a lazy swing, electric
//   piano chords over a round bass, a soft pad, a flute tune and brushed-sounding drums;
// - race theme ("Sounds/bgm_2"): 16 bars at 140 beats per minute in A minor, four-on-the-floor
//   drums, a pumping pad, an octave bass, a plucked arpeggio and a bright lead, with a riser into
//   the loop point.

#include <memory>

namespace platform {
class AudioClip;
}

namespace assets {

std::shared_ptr<platform::AudioClip> BuildLobbyTheme();
std::shared_ptr<platform::AudioClip> BuildRaceTheme();

}  // namespace assets
