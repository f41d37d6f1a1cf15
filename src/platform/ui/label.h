#pragma once
// UTF-8 text on the canvas. The font size is in canvas units and scales with the canvas (and the
// object's scale). Alignment places the text block inside the widget's rectangle (left edge,
// centre (the default), right edge), centred vertically; with wrapping on, lines break at the widget's width.
// The shadow falls down and to the right; the outline is the text drawn around itself.

#include <string>

#include "platform/render/text_renderer.h"
#include "platform/ui/widget.h"

namespace platform::ui {

class Label : public Widget {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    render::TextAlign alignment() const { return align_; }
    void SetAlignment(render::TextAlign align) { align_ = align; }
    bool wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }
    bool bold() const { return bold_; }
    void SetBold(bool bold) { bold_ = bold; }
    // A transparent colour turns them off (the default).
    void SetShadow(Color color) { shadow_ = color; }
    Color shadow() const { return shadow_; }
    void SetOutline(Color color) { outline_ = color; }
    Color outline() const { return outline_; }

    // The style the text is drawn with at this pixel scale (tests, measuring).
    render::TextStyle StyleAt(const WidgetDraw& at) const;

    void Draw(render::Overlay& overlay, const WidgetDraw& at) override;

private:
    std::string text_;
    int fontSize_ = 24;
    render::TextAlign align_ = render::TextAlign::Center;
    bool wrap_ = false;
    bool bold_ = false;
    Color shadow_{0, 0, 0, 0};
    Color outline_{0, 0, 0, 0};
};

}  // namespace platform::ui
