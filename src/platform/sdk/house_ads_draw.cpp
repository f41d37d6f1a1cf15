// HouseAds: how the banner and the full-screen advert look. Sizes follow a 360-unit-wide phone
// (a standard banner is 320 × 50 of those units) scaled to the window.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/app/application.h"
#include "platform/render/overlay.h"
#include "platform/render/text_renderer.h"
#include "platform/sdk/house_ads.h"
#include "platform/ui/ui_root.h"

namespace platform::sdk {

namespace {

float Unit() {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return std::max(0.1f, std::min(w / 360.0f, h / 640.0f));
}

render::TextStyle Text(float sizeUnits, glm::vec4 color, bool bold = false) {
    render::TextStyle style;
    style.size = std::max(6, static_cast<int>(std::lround(sizeUnits * Unit())));
    style.color = color;
    style.align = render::TextAlign::Center;
    style.bold = bold;
    return style;
}

// "{0}" in `pattern` filled with `n`.
std::string Fill(const std::string& pattern, int n) {
    std::string out = pattern;
    if (const size_t at = out.find("{0}"); at != std::string::npos)
        out.replace(at, 3, std::to_string(n));
    return out;
}

// The text's width in pixels at that style, when the overlay can measure (0 otherwise).
float TextWidth(render::Overlay& o, std::string_view text, const render::TextStyle& style) {
    render::TextRenderer* measure = o.textMeasure();
    return measure != nullptr ? static_cast<float>(measure->MeasureCached(text, style).x) : 0.0f;
}

// The style shrunk until the text fits `widthPx` (down to two thirds of its size).
render::TextStyle Fitted(render::Overlay& o, std::string_view text, render::TextStyle style,
                         float widthPx) {
    const int smallest = std::max(6, style.size * 2 / 3);
    while (style.size > smallest && TextWidth(o, text, style) > widthPx) --style.size;
    return style;
}

// The tag's width: its text and a margin, at least the 64 units of a short tag.
float TestTagWidth(render::Overlay& o, const std::string& text) {
    const float u = Unit();
    return std::max(64 * u, TextWidth(o, text, Text(12, glm::vec4(0, 0, 0, 1), true)) + 12 * u);
}

void DrawTestTag(render::Overlay& o, const std::string& text, float x, float y) {
    const float u = Unit();
    const float w = TestTagWidth(o, text);
    o.FillRect(SDL_FRect{x, y, w, 20 * u}, glm::vec4(1.0f, 0.85f, 0.1f, 1));
    o.DrawText(text, Text(12, glm::vec4(0, 0, 0, 1), true), glm::vec2(x + w / 2, y + 10 * u),
               glm::vec2(0.5f));
}

}  // namespace

SDL_FRect HouseAds::closeRect() const {
    if (!canClose()) return SDL_FRect{0, 0, 0, 0};
    const float u = Unit();
    const float w = 88 * u, h = 36 * u;
    return SDL_FRect{static_cast<float>(Screen::width()) - 12 * u - w,
                     static_cast<float>(Screen::safeTop()) + 12 * u, w, h};
}

int HouseAds::BannerHeightPx() {
    return static_cast<int>(std::lround(50 * Unit()));
}

void HouseAds::Draw(render::Overlay& o) const {
    const float u = Unit();
    const float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
    if (bannerShown() && !onScreen_) {
        const float bh = static_cast<float>(BannerHeightPx());
        const float safe = static_cast<float>(Screen::safeBottom());
        // The banner belongs to the game's rectangle: right under it and as wide as it. In a
        // window of another shape the letterbox bars lie around the two together, so the
        // banner never stands apart at the window's edge.
        SDL_FRect game = ui::UiRoot::FittedCanvasOnScreen();
        if (game.w <= 0) game = SDL_FRect{0, 0, W, H - safe - bh};
        const float top = game.y + game.h;
        // At the window's bottom the strip reaches down over the home bar's inset.
        const float below = top + bh >= H - safe - 0.5f ? safe : 0;
        o.FillRect(SDL_FRect{game.x, top, game.w, bh + below}, glm::vec4(0.07f, 0.08f, 0.11f, 1));
        const float cx = game.x + game.w / 2;
        const float cw = std::min(game.w, 320 * u);
        o.FillGradient(SDL_FRect{cx - cw / 2, top, cw, bh}, glm::vec4(1.0f, 0.55f, 0.15f, 1),
                       glm::vec4(0.85f, 0.3f, 0.1f, 1));
        // The tag takes the left end of the strip; the text centres in what is left.
        const float tagW = testMode_ ? TestTagWidth(o, texts_.testTag) + 4 * u : 0;
        const float textX = cx + tagW / 2;
        o.DrawText(texts_.banner,
                   Fitted(o, texts_.banner, Text(15, glm::vec4(1), true), cw - tagW - 8 * u),
                   glm::vec2(textX, top + bh / 2), glm::vec2(0.5f));
        if (testMode_) DrawTestTag(o, texts_.testTag, cx - cw / 2 + 4 * u, top + (bh - 20 * u) / 2);
    }
    if (!onScreen_) return;

    o.FillGradient(SDL_FRect{0, 0, W, H}, glm::vec4(0.05f, 0.07f, 0.2f, 1),
                   glm::vec4(0.28f, 0.05f, 0.32f, 1));
    o.DrawText(texts_.title,
               Fitted(o, texts_.title, Text(48, glm::vec4(1, 0.8f, 0.2f, 1), true), W * 0.9f),
               glm::vec2(W / 2, H * 0.33f), glm::vec2(0.5f));
    o.DrawText(texts_.tagline,
               Fitted(o, texts_.tagline, Text(18, glm::vec4(0.9f, 0.9f, 1, 1)), W * 0.9f),
               glm::vec2(W / 2, H * 0.33f + 48 * u), glm::vec2(0.5f));

    const int left = static_cast<int>(std::ceil(remainingSec()));
    const bool rewarded = onScreen_->kind != Showing::Interstitial;
    const std::string countdown =
        Fill(rewarded ? texts_.rewardIn : texts_.endsIn, std::max(left, 0));
    o.DrawText(countdown, Fitted(o, countdown, Text(22, glm::vec4(1), true), W * 0.9f),
               glm::vec2(W / 2, H * 0.7f), glm::vec2(0.5f));
    const float progress =
        onScreen_->lengthSec > 0
            ? static_cast<float>(std::min(1.0, onScreen_->elapsedSec / onScreen_->lengthSec))
            : 1.0f;
    const float barW = W * 0.7f, barY = H * 0.7f + 24 * u;
    o.FillRect(SDL_FRect{(W - barW) / 2, barY, barW, 6 * u}, glm::vec4(1, 1, 1, 0.25f));
    o.FillRect(SDL_FRect{(W - barW) / 2, barY, barW * progress, 6 * u},
               glm::vec4(1, 0.8f, 0.2f, 1));

    if (testMode_)
        DrawTestTag(o, texts_.testTag, 12 * u, static_cast<float>(Screen::safeTop()) + 12 * u);

    // The close control; an interstitial shows when its skip opens instead.
    if (canClose()) {
        const SDL_FRect r = closeRect();
        o.FillRect(r, glm::vec4(0, 0, 0, 0.55f));
        const std::string& word = rewarded ? texts_.close : texts_.skip;
        o.DrawText(word, Fitted(o, word, Text(16, glm::vec4(1), true), r.w - 8 * u),
                   glm::vec2(r.x + r.w / 2, r.y + r.h / 2), glm::vec2(0.5f));
    } else {
        const int skipIn = static_cast<int>(std::ceil(def_.skipAfterSec - onScreen_->elapsedSec));
        const std::string text = Fill(texts_.skipIn, std::max(skipIn, 1));
        o.DrawText(text, Fitted(o, text, Text(14, glm::vec4(1, 1, 1, 0.7f)), 100 * u),
                   glm::vec2(W - 56 * u, static_cast<float>(Screen::safeTop()) + 30 * u),
                   glm::vec2(0.5f));
    }
}

}  // namespace platform::sdk
