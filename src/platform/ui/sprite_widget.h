#pragma once
// A sprite of the atlas, by name, over the widget's rectangle, tinted by its colour.
// - Simple stretches the texture over the rectangle (and turns with the object).
// - Sliced keeps the atlas sprite's border unstretched (at canvas scale) and stretches the
//   middle; borders wider than the rectangle shrink to fit. No rotation.
// - Filled shows fillAmount (0..1) of the texture: from the left (Horizontal), from the bottom
//   (Vertical) or clockwise from the top (Radial360, drawn as a fan of triangles).
// An unknown name draws nothing and is reported once; an empty name draws nothing quietly.

#include <cstdint>
#include <string>

#include "platform/ui/widget.h"

namespace platform::ui {

struct AtlasSprite;

enum class SpriteType { Simple, Sliced, Filled };
enum class FillDirection { Horizontal, Vertical, Radial360 };

class SpriteWidget : public Widget {
  public:
    const std::string& spriteName() const { return spriteName_; }
    void SetSpriteName(std::string name);
    SpriteType type() const { return type_; }
    void SetType(SpriteType type) { type_ = type; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    FillDirection fillDirection() const { return fillDirection_; }
    void SetFillDirection(FillDirection direction) { fillDirection_ = direction; }

    // The atlas entry for the name, or null (reports an unknown name once).
    const AtlasSprite* sprite() const;
    // Sizes the widget to the texture's pixels (canvas units); nothing for an unknown sprite.
    void MakePixelPerfect();

    void Draw(render::Overlay& overlay, const WidgetDraw& at) override;

  protected:
    // A sprite that shows something stops taps (Widget::blocksTaps).
    bool blocksTapsByDefault() const override { return !spriteName_.empty(); }

  private:
    void DrawSliced(render::Overlay& overlay, const WidgetDraw& at, const AtlasSprite& s) const;
    void DrawFilled(render::Overlay& overlay, const WidgetDraw& at, const AtlasSprite& s) const;
    void DrawRadial(render::Overlay& overlay, const WidgetDraw& at, const AtlasSprite& s) const;

    std::string spriteName_;
    SpriteType type_ = SpriteType::Simple;
    float fillAmount_ = 1;
    FillDirection fillDirection_ = FillDirection::Horizontal;
    mutable const AtlasSprite* cached_ = nullptr;
    mutable uint64_t cachedGeneration_ = 0;
};

}  // namespace platform::ui
