#pragma once
// An axis-aligned rectangle in canvas units (y up): x, y is the lower-left corner.

#include "platform/scene/math_types.h"

namespace platform::ui {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect FromMinMax(Vector2 min, Vector2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    static Rect FromCenter(Vector2 center, Vector2 size) {
        return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
    }

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    bool empty() const { return width <= 0 || height <= 0; }

    // Edges count as inside, so a tap on the border of two buttons still hits one of them.
    bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    // The overlap; empty (zero size) when there is none.
    Rect Intersect(const Rect& o) const;
    // The smallest rectangle holding both.
    Rect Union(const Rect& o) const;

    friend bool operator==(const Rect&, const Rect&) = default;
};

inline Rect Rect::Intersect(const Rect& o) const {
    const float x0 = x > o.x ? x : o.x, y0 = y > o.y ? y : o.y;
    const float x1 = xMax() < o.xMax() ? xMax() : o.xMax(),
                y1 = yMax() < o.yMax() ? yMax() : o.yMax();
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

inline Rect Rect::Union(const Rect& o) const {
    const float x0 = x < o.x ? x : o.x, y0 = y < o.y ? y : o.y;
    const float x1 = xMax() > o.xMax() ? xMax() : o.xMax(),
                y1 = yMax() > o.yMax() ? yMax() : o.yMax();
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace platform::ui
