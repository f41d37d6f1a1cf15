#pragma once
// Music repeats itself: the same bass note, the same chord, the same drum hit, bar after bar.
// The cache renders each distinct sound once and copies it to every place it is played, which is
// most of what keeps the music's build time low. A sound whose loudness is a plain gain (drums,
// a part's mix level) is rendered at gain 1 and scaled when it is placed.

#include <cstdint>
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
    // Whether a sound may be rendered again: a note whose sound follows from its key alone may;
    // a hit that draws from a noise source shared with the sounds made before it must not (it
    // would come out different), so it is kept once made.
    enum class Redo { kNever, kAllowed };

    NoteCache();
    // Adds the sound known as `key` at startSec, times gain; `render` runs the first time only.
    // While counting, only counts the request (nothing is rendered or written).
    //
    // Into a window (a track rendered in blocks), a sound that may be redone is rendered only
    // when it reaches into the window, and EndBlock lets go of those that did not: the cache then
    // holds the notes sounding in one block instead of every note of the track.
    void Add(SynthBuffer& out, const std::string& key, double startSec, float gain,
             const Render& render, Redo redo = Redo::kNever);
    // After each block: drops the sounds that may be redone and were not placed in the block,
    // and the front of those placed that the rest of the pass no longer needs.
    void EndBlock();

    // A rehearsal of the score: `score` makes every Add the real pass will make (into buffers
    // that may be a single frame long; they are not written). Afterwards each sound is let go
    // after its last use, so the cache holds only sounds still to be placed, which lowers the
    // memory peak of a track by megabytes and changes no sample.
    void CountUses(const std::function<void()>& score);

    // A key for an instrument's note: the instrument's name and every field but the start.
    static std::string Key(const char* instrument, const Note& note);

  private:
    struct Sound {
        std::vector<float> left, right;  // frames [from, length) of the sound
        Redo redo = Redo::kNever;
        int64_t length = 0;
        int64_t from = 0;
        // Since the last EndBlock: whether it reached into the window, and the first frame the
        // rest of the pass still needs.
        bool placed = false;
        int64_t keepFrom = INT64_MAX;
    };
    std::map<std::string, Sound> sounds_;
    std::map<std::string, int64_t> lengths_;  // frames of every sound made so far, dropped or not
    std::map<std::string, int> usesLeft_;     // after CountUses: requests still to come per key
    bool counting_ = false;
    bool counted_ = false;
    SynthBuffer scratch_;
};

}  // namespace assets::synth
