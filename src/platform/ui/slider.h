#pragma once
// A horizontal bar showing a value in 0..1, over the slider's own rectangle. With a foreground
// sprite widget the value drives it (a Filled sprite's fill amount; any other sprite's width,
// from the width it had when it was set, growing from its left edge); without one the slider
// draws its own two bar colours. Taps and drags across it set the value, unless
// SetInteractive(false) (a health bar).

#include <functional>
#include <vector>

#include "platform/scene/object.h"
#include "platform/ui/widget.h"

namespace platform::ui {

class SpriteWidget;

class Slider : public Widget {
  public:
    std::vector<std::function<void(float)>> onChange;

    float value() const { return value_; }
    // Clamped to 0..1; handlers run when it changes.
    void SetValue(float value);
    void AddOnChange(std::function<void(float)> fn) { onChange.push_back(std::move(fn)); }

    void SetForeground(SpriteWidget* foreground);
    SpriteWidget* foreground() const;
    void SetBarColours(Color back, Color front) {
        back_ = back;
        front_ = front;
    }
    bool interactive() const { return interactive_; }
    void SetInteractive(bool interactive) { interactive_ = interactive; }

    bool isTapHandler() const override { return interactive_; }
    bool handlesTaps() const override { return interactive_ && isActiveAndEnabled(); }
    void OnTap(Vector2 canvasPos) override { SetFromCanvas(canvasPos); }
    bool handlesDrag() const override { return interactive_; }
    void OnPress(Vector2 canvasPos) override { SetFromCanvas(canvasPos); }
    void OnDrag(Vector2 canvasPos, Vector2) override { SetFromCanvas(canvasPos); }

    void Draw(render::Overlay& overlay, const WidgetDraw& at) override;

  private:
    void SetFromCanvas(Vector2 canvasPos);
    void ApplyToForeground();

    float value_ = 1;
    Ref<SpriteWidget> foreground_;
    float foregroundWidth_ = 0;
    Color back_{0.15f, 0.15f, 0.18f, 1};
    Color front_{0.35f, 0.85f, 0.35f, 1};
    bool interactive_ = true;
};

}  // namespace platform::ui
