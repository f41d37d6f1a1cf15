#pragma once
// A sprite widget with a two-colour gradient (bottom colour to top colour) that can also run
// from left to right (mGradientType other than 0). Simple and sliced sprites draw as a 3 × 3
// patch grid whose 4 × 4 vertices each take the widget's tint times their gradient colour, so
// the gradient runs straight across the whole widget, borders included. A sprite without
// borders is always graded from bottom to top. Filled sprites draw as the plain sprite widget.
// Like a sliced sprite, it does not turn with its object.

#include <array>

#include "platform/scene/math_types.h"
#include "platform/ui/sprite_widget.h"

namespace game {

class UICustomSprite : public platform::ui::SpriteWidget {
  public:
    // 0: vertical (bottom to top); any other value: horizontal (left to right).
    int mGradientType = 0;
    platform::Color gradientBottom{1, 1, 1, 1};
    platform::Color gradientTop{1, 1, 1, 1};

    // Where the inner lines of the vertex grid lie from each edge.
    struct Edges {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    // Gradient colours of the vertex grid, [row][column], row 0 at the bottom and column 0 at
    // the left, for edges and a size in the same units (all edges 0: no border).
    using Grades = std::array<std::array<platform::Vector4, 4>, 4>;
    Grades GradientColours(const Edges& edges, platform::Vector2 size) const;

    void Draw(platform::render::Overlay& overlay, const platform::ui::WidgetDraw& at) override;
};

}  // namespace game
