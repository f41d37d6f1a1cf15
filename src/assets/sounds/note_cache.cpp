#include "assets/sounds/note_cache.h"

#include <algorithm>
#include <cstdint>

#include "assets/sounds/instruments.h"
#include "platform/app/debug.h"

namespace assets::synth {

// Long enough for the longest note of our music with its release (5.0 s); a sound that reaches
// its end would be cut, which Add refuses.
NoteCache::NoteCache() : scratch_(SynthBuffer::Seconds(6.0, false)) {}

void NoteCache::CountUses(const std::function<void()>& score) {
    counting_ = true;
    score();
    counting_ = false;
    counted_ = true;
}

namespace {

// The first frame of a sound `n` frames long placed at `at` that lands in [lo, hi) of a buffer
// `frames` long (a loop wraps it, a one-shot drops what passes its end), or -1 if none does.
int64_t FirstLanding(int64_t at, int64_t n, int64_t lo, int64_t hi, int64_t frames, bool loop) {
    if (at < 0 || lo >= hi) return -1;
    for (int64_t lap = 0; lap == 0 || (loop && lap * frames - at < n); ++lap) {
        const int64_t from = std::max<int64_t>({lo + lap * frames - at, lap * frames - at, 0});
        const int64_t to = std::min({hi + lap * frames - at, (lap + 1) * frames - at, n});
        if (from < to) return from;
    }
    return -1;
}

}  // namespace

void NoteCache::Add(SynthBuffer& out, const std::string& key, double startSec, float gain,
                    const Render& render, Redo redo) {
    if (counting_) {
        ++usesLeft_[key];
        return;
    }
    const int64_t at = SynthBuffer::FrameAt(startSec);
    // Into a window, a sound that may be redone is held only from the first frame still to be
    // placed in this pass of the track (the blocks come in order).
    const bool windowed = redo == Redo::kAllowed && !out.whole();
    const int64_t windowEnd = out.origin() + out.stored();
    auto firstInWindow = [&](int64_t n) {
        return FirstLanding(at, n, out.origin(), windowEnd, out.frames(), out.loop());
    };
    auto it = sounds_.find(key);
    if (windowed) {
        auto length = lengths_.find(key);
        if (length != lengths_.end() && firstInWindow(length->second) < 0) return;
        // A sound whose front was let go is made again for a placement that needs the front.
        if (it != sounds_.end() && firstInWindow(it->second.length) < it->second.from) {
            sounds_.erase(it);
            it = sounds_.end();
        }
    }
    if (it == sounds_.end()) {
        render(scratch_);
        const auto n = static_cast<size_t>(scratch_.extent());
        DASH_ASSERT(scratch_.extent() < scratch_.frames(),
                    "a cached sound is longer than the cache's scratch");
        lengths_[key] = static_cast<int64_t>(n);
        if (windowed && firstInWindow(static_cast<int64_t>(n)) < 0) {
            // Made only to learn its length: kept for no block yet.
            scratch_.Clear();
            return;
        }
        Sound sound{
            {scratch_.left().begin(), scratch_.left().begin() + static_cast<std::ptrdiff_t>(n)},
            {scratch_.right().begin(), scratch_.right().begin() + static_cast<std::ptrdiff_t>(n)},
            redo,
            static_cast<int64_t>(n)};
        scratch_.Clear();
        it = sounds_.emplace(key, std::move(sound)).first;
    }
    Sound& sound = it->second;
    out.AddSpan(at + sound.from, sound.left.data(), sound.right.data(),
                static_cast<int64_t>(sound.left.size()), gain);
    if (windowed) {
        // What the rest of this pass needs of it: the frames that land from the window's end on.
        const int64_t next =
            FirstLanding(at, sound.length, windowEnd, out.frames(), out.frames(), out.loop());
        sound.keepFrom = std::min(sound.keepFrom, next < 0 ? sound.length : next);
        sound.placed = true;
    }
    if (counted_) {
        // A key the rehearsal never saw stays for good (the count is then merely a hint).
        auto left = usesLeft_.find(key);
        if (left != usesLeft_.end() && --left->second <= 0) {
            usesLeft_.erase(left);
            sounds_.erase(it);
        }
    }
}

void NoteCache::EndBlock() {
    for (auto it = sounds_.begin(); it != sounds_.end();) {
        Sound& sound = it->second;
        if (sound.redo == Redo::kAllowed && (!sound.placed || sound.keepFrom >= sound.length)) {
            it = sounds_.erase(it);
            continue;
        }
        if (sound.redo == Redo::kAllowed && sound.keepFrom > sound.from) {
            const auto cut = static_cast<std::ptrdiff_t>(sound.keepFrom - sound.from);
            std::vector<float>(sound.left.begin() + cut, sound.left.end()).swap(sound.left);
            std::vector<float>(sound.right.begin() + cut, sound.right.end()).swap(sound.right);
            sound.from = sound.keepFrom;
        }
        sound.placed = false;
        sound.keepFrom = INT64_MAX;
        ++it;
    }
}

std::string NoteCache::Key(const char* instrument, const Note& note) {
    return std::string(instrument) + "/" + std::to_string(SynthBuffer::FrameAt(note.durSec)) + "/" +
           std::to_string(note.midi) + "/" + std::to_string(note.velocity) + "/" +
           std::to_string(note.pan);
}

}  // namespace assets::synth
