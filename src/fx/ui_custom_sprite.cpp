/*
 * Draws a sprite as a 4 × 4 vertex grid whose colours blend between two gradient colours. Draw
 * clamps the borders to the texture, scales them to the canvas, asks GradientColours for the
 * colour at each grid line and sends the non-empty cells to the overlay in one call. Positions,
 * texture coordinates and colours share the same row and column order, with row 0 at the bottom,
 * so a change to one must be made in all three.
 */
#include "fx/ui_custom_sprite.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/overlay.h"
#include "platform/render/texture.h"
#include "platform/ui/sprite_atlas.h"

namespace game {
namespace {

using platform::Vector4;

Vector4 ToVec(const platform::Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// Clamps before scaling, since a value outside 0..1 would not fit a byte; 0.5 becomes 127.5 and
// rounds to 128.
SDL_Color ToSdl(const Vector4& c) {
    auto b = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace

UICustomSprite::Grades UICustomSprite::GradientColours(const Edges& edges,
                                                       platform::Vector2 size) const {
    const Vector4 bottom = ToVec(gradientBottom), top = ToVec(gradientTop);
    Grades out{};
    // With no borders the inner lines fall on the outer edges, so rows 0 and 1 share the bottom
    // and rows 2 and 3 the top; the middle cell carries the whole gradient.
    if (edges.left <= 0 && edges.right <= 0 && edges.top <= 0 && edges.bottom <= 0) {
        for (int row = 0; row < 4; ++row) out[row].fill(row < 2 ? bottom : top);
        return out;
    }
    const bool vertical = mGradientType == 0;
    const float length = vertical ? size.y : size.x;
    // The inner lines lie at the borders; the gradient takes its value there, so it is straight.
    const float nearEdge = vertical ? edges.bottom : edges.left;
    const float farEdge = vertical ? edges.top : edges.right;
    // At height 100 with a bottom border of 20 and a top border of 30, t1 is 0.2 and t2 is 0.3.
    // The lines at heights 20 and 70 then hold 20 % and 70 % of the top colour.
    const float t1 = length > 0 ? std::clamp(nearEdge / length, 0.0f, 1.0f) : 0;
    const float t2 = length > 0 ? std::clamp(farEdge / length, 0.0f, 1.0f) : 0;
    const Vector4 line[4] = {bottom, glm::mix(bottom, top, t1), glm::mix(top, bottom, t2), top};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) out[row][col] = line[vertical ? row : col];
    return out;
}

void UICustomSprite::Draw(platform::render::Overlay& overlay, const platform::ui::WidgetDraw& at) {
    const platform::ui::AtlasSprite* s = sprite();
    if (type() == platform::ui::SpriteType::Filled || s == nullptr || !s->texture ||
        at.size.x <= 0 || at.size.y <= 0) {
        SpriteWidget::Draw(overlay, at);
        return;
    }
    const platform::render::Texture& tex = *s->texture;
    const int tw = tex.width(), th = tex.height();
    if (tw <= 0 || th <= 0) return;
    platform::ui::Border b =
        type() == platform::ui::SpriteType::Sliced ? s->border : platform::ui::Border{};
    b.left = std::clamp(b.left, 0, tw);
    // The right border gets only what the left one leaves, so the inner columns cannot cross:
    // width 10 with borders 8 and 5 gives 8 and 2. Top and bottom work the same way.
    b.right = std::clamp(b.right, 0, tw - b.left);
    b.top = std::clamp(b.top, 0, th);
    b.bottom = std::clamp(b.bottom, 0, th - b.top);

    // Borders at canvas scale, shrunk together when the rectangle is smaller (as sliced sprites).
    const SDL_FRect r = at.rect();
    float dl = b.left * at.pixelScale.x, dr = b.right * at.pixelScale.x;
    float dt = b.top * at.pixelScale.y, db = b.bottom * at.pixelScale.y;
    if (dl + dr > r.w) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and the
        // middle column has no width.
        const float k = r.w / (dl + dr);
        dl *= k;
        dr *= k;
    }
    if (dt + db > r.h) {
        const float k = r.h / (dt + db);
        dt *= k;
        db *= k;
    }
    // Rows from the bottom up, columns from the left; screen y runs down, texture v too.
    const float xs[4] = {r.x, r.x + dl, r.x + r.w - dr, r.x + r.w};
    const float ys[4] = {r.y + r.h, r.y + r.h - db, r.y + dt, r.y};
    const float us[4] = {0, static_cast<float>(b.left) / tw, static_cast<float>(tw - b.right) / tw,
                         1};
    const float vs[4] = {1, static_cast<float>(th - b.bottom) / th, static_cast<float>(b.top) / th,
                         0};

    // The colours follow the border lines where they are drawn.
    const Grades grades = GradientColours(Edges{dl, dr, dt, db}, {r.w, r.h});

    SDL_Vertex v[16];
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            SDL_Vertex& x = v[row * 4 + col];
            x.position = {xs[col], ys[row]};
            x.tex_coord = {us[col], vs[row]};
            x.color = ToSdl(at.tint * grades[row][col]);
        }
    }
    // Nine cells of two triangles each need at most 9 × 6 = 54 indices.
    int idx[54];
    int n = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Cells without area are skipped; a sprite without borders keeps just the middle one.
            if (xs[col + 1] - xs[col] <= 0 || ys[row] - ys[row + 1] <= 0) continue;
            // Going up a row adds 4 and going right adds 1. The middle cell has a = 5, bIdx = 6, c
            // = 10 and d = 9, split along the diagonal from a to c.
            const int a = row * 4 + col, bIdx = a + 1, c = a + 5, d = a + 4;
            for (int k : {a, d, c, a, c, bIdx}) idx[n++] = k;
        }
    }
    if (n == 0) return;
    overlay.DrawGeometry(std::span<const SDL_Vertex>(v, 16),
                         std::span<const int>(idx, static_cast<size_t>(n)), tex);
}

}  // namespace game
