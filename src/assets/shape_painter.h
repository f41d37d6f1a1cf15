#pragma once
// Paints the UI's sprites from signed-distance shapes: each shape says how far a point lies
// outside it (negative inside), which gives an anti-aliased edge, an outline of any width and
// unions or cut-outs for free. Coordinates are image pixels, origin top-left, y down.
//
// The canvas keeps premultiplied float colour while painting and hands out an ordinary
// straight-alpha render::Image at the end.

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/image.h"

namespace assets {

class ShapePainter {
  public:
    // Distance from a point to the shape's edge, negative inside.
    using Shape = std::function<float(glm::vec2)>;
    // Straight-alpha colour at a point.
    using Paint = std::function<glm::vec4(glm::vec2)>;

    ShapePainter(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Paints `paint` over what is there wherever `shape` (grown by `grow` pixels) covers.
    void Fill(const Shape& shape, const Paint& paint, float grow = 0);
    void Fill(const Shape& shape, const glm::vec4& color, float grow = 0);
    // A band of `width` pixels just inside the shape's edge (rims, highlights).
    void InnerRim(const Shape& shape, float width, const glm::vec4& color);

    platform::render::Image Take() const;

    // ---- Shapes ----
    static Shape Circle(glm::vec2 centre, float radius);
    static Shape Ellipse(glm::vec2 centre, glm::vec2 radii);
    static Shape RoundRect(glm::vec2 centre, glm::vec2 halfSize, float radius);
    // A line from a to b with round ends.
    static Shape Capsule(glm::vec2 a, glm::vec2 b, float radius);
    // Any simple polygon, corners in order.
    static Shape Polygon(std::vector<glm::vec2> corners);
    // The shape widened by `by` pixels all round; outer corners come out rounded (a small
    // polygon grown by r is a polygon with corners of radius r).
    static Shape Grow(Shape s, float by);
    static Shape Union(Shape a, Shape b);
    static Shape Union(std::vector<Shape> shapes);
    static Shape Subtract(Shape from, Shape cut);
    static Shape Intersect(Shape a, Shape b);
    static Shape Translate(Shape s, glm::vec2 offset);
    // Rotates the shape by `deg` (clockwise on screen) about `pivot`.
    static Shape Rotate(Shape s, glm::vec2 pivot, float deg);

    // ---- Paints ----
    // Top to bottom between rows y0 and y1 (clamped beyond them).
    static Paint VerticalGradient(glm::vec4 top, glm::vec4 bottom, float y0, float y1);
    // From the centre outwards to `radius`.
    static Paint RadialGradient(glm::vec4 inner, glm::vec4 outer, glm::vec2 centre, float radius);

    // 0xRRGGBB with an alpha.
    static glm::vec4 Hex(unsigned rgb, float alpha = 1);

  private:
    int width_, height_;
    std::vector<glm::vec4> pixels_;  // premultiplied
};

}  // namespace assets
