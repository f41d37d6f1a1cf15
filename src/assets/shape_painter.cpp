/*
 * Evaluates signed-distance functions at every pixel of a float canvas and turns the result into
 * an 8-bit image. The shape factories return closures that capture their parameters by value, so
 * combinators such as Union, Subtract and Rotate can nest them freely. The Fill overload taking a
 * colour and InnerRim both end in the Fill that takes a Paint, which is where the canvas is
 * written. Layers stack in call order, each one over those before it, and Take reads the canvas
 * without changing it, so painting may go on afterwards.
 */
#include "assets/shape_painter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace assets {

// Sizes below 1 become 1, so the canvas holds at least one pixel. It starts fully transparent.
ShapePainter::ShapePainter(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * height_, glm::vec4(0)) {}

void ShapePainter::Fill(const Shape& shape, const Paint& paint, float grow) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const glm::vec2 p(x + 0.5f, y + 0.5f);
            // A pixel-wide ramp across the edge is the anti-aliasing.
            const float cover = std::clamp(0.5f - (shape(p) - grow), 0.0f, 1.0f);
            // With `grow` 0, a distance of 0.25 gives cover 0.25, -0.5 or deeper gives 1, and 0.5
            // or more ends here without calling the paint.
            if (cover <= 0) continue;
            const glm::vec4 c = paint(p);
            const float a = std::clamp(c.a, 0.0f, 1.0f) * cover;
            glm::vec4& dst = pixels_[static_cast<size_t>(y) * width_ + x];
            // Source-over with premultiplied colour: half-transparent white over opaque black
            // gives 0.5 + 0 × 0.5 = 0.5 grey and alpha 0.5 + 1 × 0.5 = 1.
            dst = glm::vec4(glm::vec3(c) * a, a) + dst * (1 - a);
        }
    }
}

void ShapePainter::Fill(const Shape& shape, const glm::vec4& color, float grow) {
    Fill(
        shape, [color](glm::vec2) { return color; }, grow);
}

void ShapePainter::InnerRim(const Shape& shape, float width, const glm::vec4& color) {
    Fill(
        [shape, width](glm::vec2 p) {
            // The max intersects the shape with everything less than `width` deep. For width 3, d
            // = -1 gives max(-1, -2) = -1, inside the band, while d = -4 gives max(-4, 1) = 1,
            // outside it.
            const float d = shape(p);
            return std::max(d, -(d + width));
        },
        color);
}

platform::render::Image ShapePainter::Take() const {
    platform::render::Image img(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const glm::vec4& c = pixels_[static_cast<size_t>(y) * width_ + x];
            // Skipping empty pixels also avoids the division by zero alpha below.
            if (c.a <= 0) continue;
            // Undoes the premultiplication: stored red 0.25 at alpha 0.5 comes out as 0.5.
            const glm::vec3 rgb = glm::clamp(glm::vec3(c) / c.a, 0.0f, 1.0f);
            auto byte = [](float v) {
                return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
            };
            img.Set(x, y, {byte(rgb.r), byte(rgb.g), byte(rgb.b), byte(c.a)});
        }
    }
    return img;
}

// ---- Shapes ---------------------------------------------------------------------------------

ShapePainter::Shape ShapePainter::Circle(glm::vec2 centre, float radius) {
    return [=](glm::vec2 p) { return glm::length(p - centre) - radius; };
}

ShapePainter::Shape ShapePainter::Ellipse(glm::vec2 centre, glm::vec2 radii) {
    // The implicit function over its gradient: exact on the rim, good enough for soft shapes.
    return [=](glm::vec2 p) {
        const glm::vec2 q = (p - centre) / radii;
        const float k = glm::length(q);
        const float g = glm::length(q / radii);
        // At the centre the gradient vanishes and the quotient would be 0/0; the smaller radius is
        // the true depth there.
        if (g < 1e-6f) return -std::min(radii.x, radii.y);
        return (k - 1) * k / g;
    };
}

ShapePainter::Shape ShapePainter::RoundRect(glm::vec2 centre, glm::vec2 halfSize, float radius) {
    return [=](glm::vec2 p) {
        // Symmetry folds the point into one quadrant, and q is measured from the corner arc's
        // centre. For halfSize (10, 5), radius 2 and a point 10 to the right, q = (2, -3) and the
        // result is 2 + 0 - 2 = 0, on the edge. The radius must not exceed the smaller half size,
        // or the edge leaves the rectangle's sides.
        const glm::vec2 q = glm::abs(p - centre) - halfSize + glm::vec2(radius);
        return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

ShapePainter::Shape ShapePainter::Capsule(glm::vec2 a, glm::vec2 b, float radius) {
    return [=](glm::vec2 p) {
        const glm::vec2 pa = p - a, ba = b - a;
        const float len2 = glm::dot(ba, ba);
        // Fraction along the segment of the nearest point, clamped so that the ends are round.
        // When a equals b it stays 0 and the capsule is a circle.
        const float h = len2 > 0 ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
        return glm::length(pa - ba * h) - radius;
    };
}

ShapePainter::Shape ShapePainter::Polygon(std::vector<glm::vec2> v) {
    return [v = std::move(v)](glm::vec2 p) {
        // Fewer than three corners enclose nothing, so every point is reported far outside.
        if (v.size() < 3) return 1e9f;
        float d2 = glm::dot(p - v[0], p - v[0]);
        bool inside = false;
        // j trails i by one and starts at the last corner, which brings in the closing edge.
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            const glm::vec2 e = v[j] - v[i], w = p - v[i];
            const float h =
                std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-9f), 0.0f, 1.0f);
            const glm::vec2 b = w - e * h;
            d2 = std::min(d2, glm::dot(b, b));
            // Even-odd crossing test on a ray to the right.
            if ((v[i].y > p.y) != (v[j].y > p.y) &&
                p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                inside = !inside;
        }
        const float d = std::sqrt(d2);
        return inside ? -d : d;
    };
}

ShapePainter::Shape ShapePainter::Grow(Shape s, float by) {
    return [s = std::move(s), by](glm::vec2 p) { return s(p) - by; };
}

ShapePainter::Shape ShapePainter::Union(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::min(a(p), b(p)); };
}

ShapePainter::Shape ShapePainter::Union(std::vector<Shape> shapes) {
    return [s = std::move(shapes)](glm::vec2 p) {
        float d = 1e9f;
        // An empty list keeps the huge starting distance and so paints nothing.
        for (const Shape& one : s) d = std::min(d, one(p));
        return d;
    };
}

ShapePainter::Shape ShapePainter::Subtract(Shape from, Shape cut) {
    // Negating the cut turns it inside out, so this intersects `from` with everything outside
    // `cut`.
    return [a = std::move(from), b = std::move(cut)](glm::vec2 p) { return std::max(a(p), -b(p)); };
}

ShapePainter::Shape ShapePainter::Intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::max(a(p), b(p)); };
}

ShapePainter::Shape ShapePainter::Translate(Shape s, glm::vec2 offset) {
    // Moving the shape by `offset` means sampling it at the point moved back.
    return [s = std::move(s), offset](glm::vec2 p) { return s(p - offset); };
}

ShapePainter::Shape ShapePainter::Rotate(Shape s, glm::vec2 pivot, float deg) {
    const float r = glm::radians(deg), cs = std::cos(r), sn = std::sin(r);
    return [s = std::move(s), pivot, cs, sn](glm::vec2 p) {
        // For 90 degrees, a sample one pixel below the pivot reads the shape one pixel to its
        // right.
        const glm::vec2 q = p - pivot;
        // Inverse rotation of the sample point.
        return s(pivot + glm::vec2(cs * q.x + sn * q.y, -sn * q.x + cs * q.y));
    };
}

// ---- Paints ---------------------------------------------------------------------------------

ShapePainter::Paint ShapePainter::VerticalGradient(glm::vec4 top, glm::vec4 bottom, float y0,
                                                   float y1) {
    return [=](glm::vec2 p) {
        // When y1 is not greater than y0, the whole paint is the top colour.
        const float t = y1 > y0 ? std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f) : 0.0f;
        return glm::mix(top, bottom, t);
    };
}

ShapePainter::Paint ShapePainter::RadialGradient(glm::vec4 inner, glm::vec4 outer, glm::vec2 centre,
                                                 float radius) {
    return [=](glm::vec2 p) {
        const float t =
            radius > 0 ? std::clamp(glm::length(p - centre) / radius, 0.0f, 1.0f) : 1.0f;
        return glm::mix(inner, outer, t);
    };
}

// Bits above the low 24 are ignored; 0xFF8000 gives 1, about 0.502, and 0.
glm::vec4 ShapePainter::Hex(unsigned rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
            alpha};
}

}  // namespace assets
