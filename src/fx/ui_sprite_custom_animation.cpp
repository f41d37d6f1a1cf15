/*
 * Steps an index through a list of sprite names and shows the matching name on the widget. Play
 * enables the component, Update waits for nextFrameTime_ and moves the index by one, and
 * UpdateSprite shows the frame and sets the next deadline. The enabled flag doubles as the playing
 * state, so stopping means disabling.
 */
#include "fx/ui_sprite_custom_animation.h"

#include <cmath>

#include "platform/time/time.h"
#include "platform/ui/sprite_widget.h"

namespace game {

double UISpriteCustomAnimation::Now() const {
    return ignoreTimeScale ? platform::Time::realtimeSinceStartup() : platform::Time::time();
}

void UISpriteCustomAnimation::Play() {
    if (frames.empty()) return;
    const int count = static_cast<int>(frames.size());
    if (!enabled() && !loop) {
        const int next = framerate > 0 ? frameIndex + 1 : frameIndex - 1;
        // A finished run stands at its end: index 4 of 5 would step to 5, so it goes back to 0. A
        // run paused midway keeps its index.
        if (next < 0 || next >= count) frameIndex = framerate < 0 ? count - 1 : 0;
    }
    SetEnabled(true);
    UpdateSprite();
}

void UISpriteCustomAnimation::Play(bool playReverse) {
    reverse = playReverse;
    Play();
}

void UISpriteCustomAnimation::PlayReverseIfNotEnded() {
    reverse = true;
    if (frameIndex != 0) Play();
}

void UISpriteCustomAnimation::Reset() {
    if (frames.empty()) return;
    nextFrameTime_ = 0;
    frameIndex = 0;
    if (platform::ui::SpriteWidget* sprite = sprite_.Get()) sprite->SetSpriteName(frames[0]);
}

void UISpriteCustomAnimation::ResetToBeginning() {
    frameIndex = framerate < 0 && !frames.empty() ? static_cast<int>(frames.size()) - 1 : 0;
    UpdateSprite();
}

void UISpriteCustomAnimation::Start() {
    if (playOnAwake)
        Play();
    else
        SetEnabled(false);
}

void UISpriteCustomAnimation::UpdateSprite() {
    if (!sprite_) sprite_ = GetComponent<platform::ui::SpriteWidget>();
    platform::ui::SpriteWidget* sprite = sprite_.Get();
    if (!sprite) {
        SetEnabled(false);
        return;
    }
    // 20 frames a second puts the deadline 0.05 s ahead; the absolute value does the same for
    // negative rates.
    if (framerate != 0) nextFrameTime_ = Now() + std::fabs(1.0 / framerate);
    const int count = static_cast<int>(frames.size());
    if (frameIndex < 0 || frameIndex >= count) return;
    sprite->SetSpriteName(
        frames[static_cast<size_t>(reverse ? count - 1 - frameIndex : frameIndex)]);
}

void UISpriteCustomAnimation::Update() {
    if (frames.empty()) {
        SetEnabled(false);
        return;
    }
    const double now = Now();
    if (framerate == 0 || now <= nextFrameTime_) return;
    nextFrameTime_ = now;
    const int count = static_cast<int>(frames.size());
    // One step at most per Update, so a long frame slows the animation instead of skipping
    // sprites.
    const int next = framerate > 0 ? frameIndex + 1 : frameIndex - 1;
    if (loop || (next >= 0 && next < count)) {
        // Adding count keeps a backward step in range: -1 % 5 is -1, which becomes 4.
        frameIndex = ((next % count) + count) % count;
        UpdateSprite();
    } else {
        SetEnabled(false);
    }
}

}  // namespace game
