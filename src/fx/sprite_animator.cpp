/*
 * Turns elapsed time into a sprite index and hands that sprite to a renderer. Play only resets the
 * state and sets the direction; the picture changes at the next Update, which also handles the end
 * of a round.
 */
#include "fx/sprite_animator.h"

#include <algorithm>
#include <cmath>

#include "platform/render/sprite_renderer.h"
#include "platform/time/time.h"

namespace game {

void SpriteAnimator::Awake() {
    if (!_renderer) _renderer = GetComponent<platform::SpriteRenderer>();
}

void SpriteAnimator::Start() {
    if (_playOnAwake) Play(false);
}

void SpriteAnimator::Play(bool reverse) {
    frame_ = 0;
    elapsed_ = 0;
    playing_ = true;
    reverse_ = reverse;
}

void SpriteAnimator::ShowFrame(int frame) {
    const int count = static_cast<int>(_sprites.size());
    // Only the picture is mirrored: with 5 sprites reversed, frame 0 shows index 4, while Update
    // still counts upwards.
    shown_ = reverse_ ? count - 1 - frame : frame;
    if (auto* r = _renderer.Get()) r->sprite = _sprites[static_cast<size_t>(shown_)];
}

void SpriteAnimator::Update() {
    if (!playing_) return;
    const int count = static_cast<int>(_sprites.size());
    if (count == 0) {
        playing_ = false;
        return;
    }
    elapsed_ += platform::Time::deltaTime();
    const double raw = std::floor(static_cast<double>(elapsed_) * _fps);
    // The clamp holds a long frame on the last sprite: 5 sprites at 24 fps after 0.5 s give 12,
    // cut to 4.
    frame_ = static_cast<int>(std::clamp(raw, 0.0, static_cast<double>(count - 1)));
    ShowFrame(frame_);
    if (frame_ != count - 1) return;
    if (onAnimationEnd) onAnimationEnd();
    if (_loop) {
        elapsed_ = 0;
    } else {
        playing_ = false;
        if (_hideOnEnd) Hide();
    }
}

void SpriteAnimator::Show() {
    if (auto* r = _renderer.Get()) r->SetEnabled(true);
}

void SpriteAnimator::Hide() {
    if (auto* r = _renderer.Get()) r->SetEnabled(false);
}

// Leaves playing_ alone, so a running animation carries on from its first frame.
void SpriteAnimator::Reset() {
    if (!_renderer || _sprites.empty()) return;
    elapsed_ = 0;
    frame_ = 0;
    ShowFrame(0);
}

}  // namespace game
