#include "platform/ui/label.h"

#include <algorithm>
#include <cmath>

#include "platform/render/overlay.h"

namespace platform::ui {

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

void Label::Draw(render::Overlay& overlay, const WidgetDraw& at) {
    if (text_.empty()) return;
    render::TextStyle style = StyleAt(at);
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
        for (const glm::vec2& o : offsets) overlay.DrawText(text_, ring, pos + o, pivot);
    }
    overlay.DrawText(text_, style, pos, pivot);
}

}  // namespace platform::ui
