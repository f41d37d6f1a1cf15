#pragma once
// Animates a value of its object from a start to an end over `duration` seconds, after `delay`.
// A tween plays while its component is enabled: it starts playing forward as soon as it is
// added (and enabled), and a Once tween that reaches its end disables itself and runs its
// finished handlers. ResetToBeginning + PlayForward replays it; PlayReverse runs it back.
// Time is platform real time (unscaled) unless ignoreTimeScale is false.
//
// factor() is the linear progress 0..1; the curve shapes it before the value is applied.

#include <functional>
#include <vector>

#include "platform/ui/handler_list.h"
#include "platform/ui/ui_element.h"

namespace platform::ui {

enum class TweenCurve { Linear, EaseIn, EaseOut, EaseInOut, Bounce };
enum class TweenStyle { Once, Loop, PingPong };

class Tween : public UiElement {
  public:
    float duration = 1;
    float delay = 0;
    TweenStyle style = TweenStyle::Once;
    bool ignoreTimeScale = true;

    void SetCurve(TweenCurve curve) { curve_ = curve; }
    TweenCurve curve() const { return curve_; }
    static float Evaluate(TweenCurve curve, float t);

    // Back to the start of the current direction (factor 0 forward, 1 in reverse), delay
    // waiting again; applies the start value at once.
    void ResetToBeginning();
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    bool isPlaying() const { return isActiveAndEnabled(); }
    bool forward() const { return direction_ > 0; }

    // Run (in order) when a Once tween reaches its end, in either direction.
    void AddOnFinished(std::function<void()> fn) { onFinished_.Add(std::move(fn)); }
    void ClearOnFinished() { onFinished_.Clear(); }

    float factor() const { return factor_; }
    // Jumps to a progress and applies it.
    void Sample(float factor);

    // The tweens of one object, in component order: up to eight kept in place, so asking for
    // them (every payout restarts a label's tweens) allocates nothing.
    class List {
      public:
        void push_back(Tween* t) {
            if (count_ < kInPlace)
                inPlace_[count_] = t;
            else {
                if (count_ == kInPlace) more_.assign(inPlace_, inPlace_ + kInPlace);
                more_.push_back(t);
            }
            ++count_;
        }
        Tween* const* begin() const { return count_ > kInPlace ? more_.data() : inPlace_; }
        Tween* const* end() const { return begin() + count_; }
        size_t size() const { return count_; }
        bool empty() const { return count_ == 0; }

      private:
        static constexpr size_t kInPlace = 8;
        Tween* inPlace_[kInPlace] = {};
        size_t count_ = 0;
        std::vector<Tween*> more_;
    };
    // Every tween on the object (not its children).
    static List On(SceneObject& object);

    void Update() override;

  protected:
    // Applies the curved progress (0 at the start, 1 at the end).
    virtual void Apply(float t) = 0;

  private:
    TweenCurve curve_ = TweenCurve::Linear;
    float factor_ = 0;
    float delayLeft_ = -1;  // < 0: the delay has not started for this run
    int direction_ = 1;
    HandlerList onFinished_;
};

}  // namespace platform::ui
