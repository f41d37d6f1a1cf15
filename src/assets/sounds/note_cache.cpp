/*
 * Renders each distinct sound into one scratch buffer, keeps a trimmed copy under its key and adds
 * that copy wherever the score asks for it. A rehearsal first counts the requests per key; the
 * real pass counts them down and drops a sound after its last use, so both passes must make the
 * same requests.
 */
#include "assets/sounds/note_cache.h"

#include "assets/sounds/instruments.h"

namespace assets::synth {

// Long enough for the longest note of our music with its release.
NoteCache::NoteCache() : scratch_(SynthBuffer::Seconds(10.0, false)) {}

void NoteCache::CountUses(const std::function<void()>& score) {
    counting_ = true;
    score();
    counting_ = false;
    counted_ = true;
}

void NoteCache::Add(SynthBuffer& out, const std::string& key, double startSec, float gain, const Render& render) {
    if (counting_) {
        ++usesLeft_[key];
        return;
    }
    auto it = sounds_.find(key);
    if (it == sounds_.end()) {
        render(scratch_);
        const auto n = static_cast<size_t>(scratch_.extent());
        // Copies only up to the extent, so a short hit does not hold ten seconds of silence.
        Sound sound{{scratch_.left().begin(), scratch_.left().begin() + static_cast<std::ptrdiff_t>(n)},
                    {scratch_.right().begin(), scratch_.right().begin() + static_cast<std::ptrdiff_t>(n)}};
        scratch_.Clear();
        it = sounds_.emplace(key, std::move(sound)).first;
    }
    const Sound& sound = it->second;
    out.AddSpan(SynthBuffer::FrameAt(startSec), sound.left.data(), sound.right.data(),
                static_cast<int64_t>(sound.left.size()), gain);
    if (counted_) {
        // A key the rehearsal never saw stays for good (the count is then merely a hint).
        auto left = usesLeft_.find(key);
        if (left != usesLeft_.end() && --left->second <= 0) {
            // This must come after AddSpan, which reads the sound that is erased here.
            usesLeft_.erase(left);
            sounds_.erase(it);
        }
    }
}

// Durations are compared in whole frames: a race bass note of 0.4 beat gives
// "bass/7560/45.000000/0.900000/0.000000".
std::string NoteCache::Key(const char* instrument, const Note& note) {
    return std::string(instrument) + "/" + std::to_string(SynthBuffer::FrameAt(note.durSec)) + "/" +
           std::to_string(note.midi) + "/" + std::to_string(note.velocity) + "/" + std::to_string(note.pan);
}

}  // namespace assets::synth
