/*
 * Draws a named atlas texture over the widget's rectangle as a whole, in nine slices or partly
 * filled. Draw gets the entry from sprite(), which caches the lookup against the atlas generation,
 * and then picks a path by type. The sliced and straight fills cut matching source and destination
 * rectangles, while the radial fill builds triangles.
 */
#include "platform/ui/sprite_widget.h"

#include <algorithm>
#include <cmath>

#include "platform/render/overlay.h"
#include "platform/render/texture.h"
#include "platform/ui/sprite_atlas.h"

namespace platform::ui {
namespace {

SDL_Color SpriteSdlColor(const Vector4& c) {
    auto b = [](float v) {
        // Clamped first because a value above 1 would not fit the byte; 0.5 gives 127.5, which
        // rounds to 128.
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace

void SpriteWidget::SetSpriteName(std::string name) {
    if (name == spriteName_) return;
    spriteName_ = std::move(name);
    // The atlas generation starts at 1, so 0 forces a new lookup on the next sprite() call.
    cachedGeneration_ = 0;
}

void SpriteWidget::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

const AtlasSprite* SpriteWidget::sprite() const {
    if (spriteName_.empty()) return nullptr;
    // The generation must be checked before cached_ is used, because Clear destroys the entries it
    // points to. A failed lookup is cached too, so an unknown name is not searched for again until
    // the atlas changes.
    if (cachedGeneration_ != SpriteAtlas::generation()) {
        cached_ = SpriteAtlas::Find(spriteName_);
        cachedGeneration_ = SpriteAtlas::generation();
        if (cached_ == nullptr) SpriteAtlas::ReportMissing(spriteName_);
    }
    return cached_;
}

void SpriteWidget::MakePixelPerfect() {
    const AtlasSprite* s = sprite();
    if (s == nullptr || !s->texture) return;
    SetSize({static_cast<float>(s->texture->width()), static_cast<float>(s->texture->height())});
}

void SpriteWidget::Draw(render::Overlay& overlay, const WidgetDraw& at) {
    const AtlasSprite* s = sprite();
    if (s == nullptr || !s->texture || at.size.x <= 0 || at.size.y <= 0) return;
    switch (type_) {
        case SpriteType::Simple:
            overlay.DrawSprite(*s->texture, nullptr, at.rect(), at.tint, at.angleDeg);
            break;
        case SpriteType::Sliced:
            DrawSliced(overlay, at, *s);
            break;
        case SpriteType::Filled:
            DrawFilled(overlay, at, *s);
            break;
    }
}

void SpriteWidget::DrawSliced(render::Overlay& overlay, const WidgetDraw& at,
                              const AtlasSprite& s) const {
    const render::Texture& tex = *s.texture;
    const Border& b = s.border;
    if (b.empty()) {
        overlay.DrawSprite(tex, nullptr, at.rect(), at.tint);
        return;
    }
    const SDL_FRect r = at.rect();
    // Source columns and rows: border, middle, border (texture pixels, y down).
    const int tw = tex.width(), th = tex.height();
    // The left border takes its share first. With a texture 10 wide, left 8 and right 5 become 8
    // and 2, so the middle column never has a negative width.
    const int sl = std::clamp(b.left, 0, tw), sr = std::clamp(b.right, 0, tw - sl);
    const int st = std::clamp(b.top, 0, th), sb = std::clamp(b.bottom, 0, th - st);
    const int sx[4] = {0, sl, tw - sr, tw}, sy[4] = {0, st, th - sb, th};
    // Destination: borders at canvas scale, shrunk together when the rectangle is narrower.
    float dl = sl * at.pixelScale.x, dr = sr * at.pixelScale.x;
    float dt = st * at.pixelScale.y, db = sb * at.pixelScale.y;
    // Both borders shrink by one factor: 30 and 10 in a width of 20 give k = 0.5, so 15 and 5,
    // with no middle left.
    if (dl + dr > r.w) {
        const float k = r.w / (dl + dr);
        dl *= k;
        dr *= k;
    }
    if (dt + db > r.h) {
        const float k = r.h / (dt + db);
        dt *= k;
        db *= k;
    }
    // Slice edges on whole pixels, so neighbouring slices share their edge exactly. SDL's
    // software renderer (screenshots) cuts each rectangle's position and size to whole pixels
    // separately, which at a fractional scale left a pixel's gap between slices: a dark line
    // across every button and frame that the window's renderer did not show.
    auto edges = [](float start, float lead, float tail, float length, float out[4]) {
        out[0] = std::round(start);
        out[3] = std::max(out[0], std::round(start + length));
        // Each inner edge is held between its neighbours, so rounding cannot produce a negative
        // slice. Start 10.4, length 20 and borders of 3.3 give the edges 10, 14, 27 and 30.
        out[1] = std::clamp(std::round(start + lead), out[0], out[3]);
        out[2] = std::clamp(std::round(start + length - tail), out[1], out[3]);
    };
    float dx[4], dy[4];
    edges(r.x, dl, dr, r.w, dx);
    edges(r.y, dt, db, r.h, dy);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            // A missing border or a squeezed-out middle leaves an empty slice, which is skipped.
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            overlay.DrawSprite(tex, &src, dst, at.tint);
        }
    }
}

void SpriteWidget::DrawFilled(render::Overlay& overlay, const WidgetDraw& at,
                              const AtlasSprite& s) const {
    if (fillAmount_ <= 0) return;
    const render::Texture& tex = *s.texture;
    const SDL_FRect r = at.rect();
    if (fillAmount_ >= 1) {
        overlay.DrawSprite(tex, nullptr, r, at.tint);
        return;
    }
    const int tw = tex.width(), th = tex.height();
    if (fillDirection_ == FillDirection::Horizontal) {
        // At least one source column is kept: a texture 10 wide at 0.02 rounds to 0 and would give
        // an empty source. The destination keeps its exact fractional width.
        const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(tw * fillAmount_))), th};
        overlay.DrawSprite(tex, &src, SDL_FRect{r.x, r.y, r.w * fillAmount_, r.h}, at.tint);
    } else if (fillDirection_ == FillDirection::Vertical) {
        // Source and destination are both cut from the bottom. For 100 rows at 0.25 the source
        // starts at row 75, and a rectangle 40 high is drawn 10 high from r.y + 30.
        const int sh = std::max(1, static_cast<int>(std::lround(th * fillAmount_)));
        const SDL_Rect src{0, th - sh, tw, sh};
        const float h = r.h * fillAmount_;
        overlay.DrawSprite(tex, &src, SDL_FRect{r.x, r.y + r.h - h, r.w, h}, at.tint);
    } else {
        DrawRadial(overlay, at, s);
    }
}

void SpriteWidget::DrawRadial(render::Overlay& overlay, const WidgetDraw& at,
                              const AtlasSprite& s) const {
    // A fan from the centre, clockwise from the top, through the corners it passes. Points are
    // on the square [-1, 1]² (y down) and map to the rectangle and the texture alike.
    SDL_Vertex v[8];
    int n = 0;
    const SDL_Color col = SpriteSdlColor(at.tint);
    const SDL_FRect r = at.rect();
    auto add = [&](float px, float py) {
        v[n].position = {r.x + (px + 1) * 0.5f * r.w, r.y + (py + 1) * 0.5f * r.h};
        v[n].color = col;
        v[n].tex_coord = {(px + 1) * 0.5f, (py + 1) * 0.5f};
        ++n;
    };
    auto onSquare = [&](float deg) {
        const float a = glm::radians(deg);
        const float dx = std::sin(a), dy = -std::cos(a);
        // Dividing by the larger component moves the point from the circle out to the square's
        // edge: 45 degrees gives (0.707, -0.707), which becomes (1, -1).
        const float m = std::max(std::abs(dx), std::abs(dy));
        add(dx / m, dy / m);
    };
    add(0, 0);
    onSquare(0);
    const float end = 360 * fillAmount_;
    // The strict comparison keeps an end that falls exactly on a corner from being added twice. A
    // fill of 0.5 ends at 180 degrees and passes the corners at 45 and 135.
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f})
        if (corner < end) onSquare(corner);
    onSquare(end);
    int idx[18];
    int k = 0;
    // Each triangle joins the centre, point 0, to two neighbouring points on the rim.
    for (int i = 1; i + 1 < n; ++i) {
        idx[k++] = 0;
        idx[k++] = i;
        idx[k++] = i + 1;
    }
    overlay.DrawGeometry(std::span<const SDL_Vertex>(v, static_cast<size_t>(n)),
                         std::span<const int>(idx, static_cast<size_t>(k)), *s.texture);
}

}  // namespace platform::ui
