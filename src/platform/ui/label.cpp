#include "platform/ui/label.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/overlay.h"

namespace platform::ui {
namespace {

// Below this (canvas units) text stops being readable on a phone held upright.
constexpr int kFloorUnits = 12;
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // U+2026

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

int Label::minFontSize() const {
    const int floor = minFontSize_ > 0
                          ? minFontSize_
                          : std::max(kFloorUnits, static_cast<int>(std::lround(fontSize_ * 0.6f)));
    return std::max(1, std::min(fontSize_, floor));
}

render::TextStyle Label::StyleAt(const WidgetDraw& at) const {
    render::TextStyle style;
    style.size = std::max(1, static_cast<int>(std::lround(fontSize_ * at.pixelScale.y)));
    style.color = at.tint;
    style.align = align_;
    style.bold = bold_;
    if (wrap_ && at.size.x >= 1) style.wrapWidth = static_cast<int>(std::lround(at.size.x));
    if (shadow_.a > 0) {
        style.shadowColor = {shadow_.r, shadow_.g, shadow_.b, shadow_.a};
        style.shadowOffset = std::clamp(static_cast<int>(std::lround(2 * at.pixelScale.y)), 1, 16);
    }
    return style;
}

const Label::Fit& Label::FitAt(render::TextRenderer& measure, const WidgetDraw& at) const {
    const render::TextStyle drawn = StyleAt(at);
    const FitKey key{drawn.size,
                     std::max(1, static_cast<int>(std::lround(minFontSize() * at.pixelScale.y))),
                     std::max(1, static_cast<int>(std::lround(at.size.x))),
                     std::max(1, static_cast<int>(std::lround(at.size.y))),
                     wrap_,
                     bold_};
    if (fitValid_ && key == fitKey_ && fitText_ == text_) return fit_;
    fitValid_ = true;
    ++fitMeasures_;
    fitKey_ = key;
    fitText_ = text_;

    render::TextStyle style;
    style.bold = bold_;
    style.wrapWidth = drawn.wrapWidth;
    // Sizes are measured through the engine's cache of text sizes: a label whose box or scale
    // moves every frame (a pulsing button, an opening tween) goes through the same few sizes
    // again and again, and finding them there allocates nothing.
    auto sizeAt = [&](int size) {
        style.size = size;
        return measure.MeasureCached(text_, style);
    };
    auto fits = [&](glm::ivec2 s) { return s.x <= key.boxWidth && s.y <= key.boxHeight; };
    auto keep = [&](int size, glm::ivec2 s, bool cut) {
        fit_.size = size;
        fit_.width = s.x;
        fit_.height = s.y;
        fit_.boxWidth = key.boxWidth;
        fit_.boxHeight = key.boxHeight;
        fit_.shrunk = size < drawn.size;
        fit_.cut = cut;
    };
    auto keepWhole = [&](int size, glm::ivec2 s) {
        if (fit_.text != text_) fit_.text = text_;
        keep(size, s, false);
    };

    const glm::ivec2 whole = sizeAt(drawn.size);
    if (text_.empty() || fits(whole)) {
        keepWhole(drawn.size, whole);
        return fit_;
    }
    // The largest size that fits, down to the floor (a wrapped text's lines grow in number as it
    // grows, so the sizes are tried rather than scaled).
    const int floor = std::min(key.minSize, drawn.size);
    int lo = floor, hi = drawn.size - 1, best = 0;
    glm::ivec2 bestSize{0, 0};
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        const glm::ivec2 s = sizeAt(mid);
        if (fits(s)) {
            best = mid;
            bestSize = s;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    if (best > 0) {
        keepWhole(best, bestSize);
        return fit_;
    }

    // At the floor: the lines that fit the height, each cut to the width, the last one cut to
    // make room for the ellipsis when lines were left out.
    style.size = floor;
    render::TextLayout layout = measure.Layout(text_, style);
    render::TextStyle line = style;
    line.wrapWidth = 0;
    auto width = [&](std::string_view s) { return measure.Measure(s, line).x; };
    // The longest start of `s` (whole characters) that fits the box with an ellipsis after it.
    auto cutToFit = [&](const std::string& s) {
        std::vector<size_t> ends;
        for (size_t i = 1; i <= s.size(); ++i)
            if (i == s.size() || !IsContinuation(s[i])) ends.push_back(i);
        std::string out;
        int good = -1, a = 0, b = static_cast<int>(ends.size()) - 1;
        while (a <= b) {
            const int m = a + (b - a) / 2;
            out.assign(s, 0, ends[static_cast<size_t>(m)]);
            out.append(kEllipsis);
            if (width(out) <= key.boxWidth) {
                good = m;
                a = m + 1;
            } else {
                b = m - 1;
            }
        }
        out.assign(s, 0, good >= 0 ? ends[static_cast<size_t>(good)] : 0);
        while (!out.empty() && out.back() == ' ') out.pop_back();
        out.append(kEllipsis);
        return out;
    };
    const size_t maxLines =
        static_cast<size_t>(std::max(1, key.boxHeight / std::max(1, layout.lineHeight)));
    const bool dropped = layout.lines.size() > maxLines;
    if (dropped) layout.lines.resize(maxLines);
    std::string shown;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const std::string& l = layout.lines[i];
        const bool last = i + 1 == layout.lines.size();
        if (i > 0) shown += '\n';
        shown += (last && dropped) || width(l) > key.boxWidth ? cutToFit(l) : l;
    }
    const render::TextLayout cut = measure.Layout(shown, style);
    fit_.text = std::move(shown);
    keep(floor, {cut.width, cut.height}, true);
    return fit_;
}

void Label::Draw(render::Overlay& overlay, const WidgetDraw& at) {
    if (text_.empty()) return;
    render::TextStyle style = StyleAt(at);
    std::string_view shown = text_;
    if (render::TextRenderer* measure = overlay.textMeasure()) {
        const Fit& fit = FitAt(*measure, at);
        style.size = fit.size;
        shown = fit.text;
    }
    const SDL_FRect r = at.rect();
    glm::vec2 pos{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    if (style.wrapWidth == 0) {
        if (align_ == render::TextAlign::Left) {
            pos.x = r.x;
            pivot.x = 0;
        } else if (align_ == render::TextAlign::Right) {
            pos.x = r.x + r.w;
            pivot.x = 1;
        }
    }
    if (outline_.a > 0) {
        // Outline colour at full alpha is baked into its own cached image; the label's alpha
        // still fades it with the text.
        render::TextStyle ring = style;
        ring.color = {outline_.r, outline_.g, outline_.b, outline_.a * at.tint.a};
        ring.shadowColor = {0, 0, 0, 0};
        const float d = std::max(1.0f, std::round(1.5f * at.pixelScale.y));
        const glm::vec2 offsets[] = {{-d, 0}, {d, 0}, {0, -d}, {0, d}};
        for (const glm::vec2& o : offsets) overlay.DrawText(shown, ring, pos + o, pivot);
    }
    overlay.DrawText(shown, style, pos, pivot);
}

}  // namespace platform::ui
