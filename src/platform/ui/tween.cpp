/*
 * Moves a linear factor between 0 and 1 each frame, shapes it with a curve and hands the result to
 * the subclass's Apply. Update first uses up the delay, then steps the factor and handles its end
 * by style.
 */
#include "platform/ui/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/time/time.h"

namespace platform::ui {

float Tween::Evaluate(TweenCurve curve, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (curve) {
        case TweenCurve::Linear:
            return t;
        case TweenCurve::EaseIn:
            return t * t;
        case TweenCurve::EaseOut:
            return 1 - (1 - t) * (1 - t);
        case TweenCurve::EaseInOut:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case TweenCurve::Bounce: {
            // Falls to the end and bounces three times, each lower.
            constexpr float k = 7.5625f, d = 2.75f;
            // k equals d squared, so this arc reaches 1 at t = 1/d. Each later arc centres t on
            // its low point and adds an offset that brings its ends back to 1, such as 0.25 +
            // 0.75.
            if (t < 1 / d) return k * t * t;
            if (t < 2 / d) {
                t -= 1.5f / d;
                return k * t * t + 0.75f;
            }
            if (t < 2.5f / d) {
                t -= 2.25f / d;
                return k * t * t + 0.9375f;
            }
            t -= 2.625f / d;
            return k * t * t + 0.984375f;
        }
    }
    return t;
}

void Tween::ResetToBeginning() {
    factor_ = direction_ > 0 ? 0.0f : 1.0f;
    delayLeft_ = delay;
    Apply(Evaluate(curve_, factor_));
}

// Keeps factor_, so a change of direction in mid-run goes on from the current place.
void Tween::Play(bool forward) {
    direction_ = forward ? 1 : -1;
    if (delayLeft_ < 0) delayLeft_ = delay;
    Component::SetEnabled(true);
}

void Tween::Sample(float factor) {
    factor_ = std::clamp(factor, 0.0f, 1.0f);
    Apply(Evaluate(curve_, factor_));
}

Tween::List Tween::On(SceneObject& object) {
    List out;
    for (const auto& c : object.components())
        if (auto* t = dynamic_cast<Tween*>(c.get())) out.push_back(t);
    return out;
}

void Tween::Update() {
    float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (delayLeft_ < 0) delayLeft_ = delay;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // The time beyond the delay goes to the animation: 0.01 left and a frame of 0.03 leave
        // 0.02.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    // Without a duration, a step of 2 takes a Once tween past its end in a single frame.
    const float step = duration > 0 ? dt / duration : 2.0f;
    factor_ += static_cast<float>(direction_) * step;
    bool finished = false;
    switch (style) {
        case TweenStyle::Once:
            if (direction_ > 0 ? factor_ >= 1 : factor_ <= 0) {
                factor_ = std::clamp(factor_, 0.0f, 1.0f);
                finished = true;
            }
            break;
        case TweenStyle::Loop:
            // 1.2 wraps to 0.2 and -0.3 to 0.7.
            if (factor_ > 1 || factor_ < 0) factor_ -= std::floor(factor_);
            break;
        case TweenStyle::PingPong:
            if (factor_ > 1) {
                // An overshoot is reflected: 1.1 becomes 0.9, now moving back.
                factor_ = std::max(0.0f, 2 - factor_);
                direction_ = -direction_;
            } else if (factor_ < 0) {
                factor_ = std::min(1.0f, -factor_);
                direction_ = -direction_;
            }
            break;
    }
    Apply(Evaluate(curve_, factor_));
    if (!finished) return;
    // The state is reset and the tween disabled before the handlers run, so a handler that calls
    // Play is not undone.
    delayLeft_ = -1;
    Component::SetEnabled(false);
    onFinished_.Run(id());
}

}  // namespace platform::ui
