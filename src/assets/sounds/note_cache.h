#pragma once
// Music repeats itself: the same bass note, the same chord, the same drum hit, bar after bar.
// The cache renders each distinct sound once and copies it to every place it is played, which is
// most of what keeps the music's build time low. A sound whose loudness is a plain gain (drums,
// a part's mix level) is rendered at gain 1 and scaled when it is placed.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "assets/sounds/synth_buffer.h"

namespace assets::synth {

struct Note;

class NoteCache {
public:
    // Draws the sound into the buffer it is given, starting at time 0.
    using Render = std::function<void(SynthBuffer&)>;

    NoteCache();
    // Adds the sound known as `key` at startSec, times gain; `render` runs the first time only.
    // While counting, only counts the request (nothing is rendered or written).
    void Add(SynthBuffer& out, const std::string& key, double startSec, float gain, const Render& render);

    // A rehearsal of the score: `score` makes every Add the real pass will make (into buffers
    // that may be a single frame long; they are not written). Afterwards each sound is let go
    // after its last use, so the cache holds only sounds still to be placed, which lowers the
    // memory peak of a track by megabytes and changes no sample.
    void CountUses(const std::function<void()>& score);

    // A key for an instrument's note: the instrument's name and every field but the start.
    static std::string Key(const char* instrument, const Note& note);

private:
    struct Sound {
        std::vector<float> left, right;
    };
    std::map<std::string, Sound> sounds_;
    std::map<std::string, int> usesLeft_;  // after CountUses: requests still to come per key
    bool counting_ = false;
    bool counted_ = false;
    SynthBuffer scratch_;
};

}  // namespace assets::synth
