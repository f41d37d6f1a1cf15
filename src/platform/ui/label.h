#pragma once
// UTF-8 text on the canvas. The font size is in canvas units and scales with the canvas (and the
// object's scale). Alignment places the text block inside the widget's rectangle (left edge,
// centre (the default), right edge), centred vertically; with wrapping on, lines break at the
// widget's width. The shadow falls down and to the right; the outline is the text drawn around
// itself.
//
// Fitting: text wider or taller than the rectangle is drawn smaller, a pixel size at a time down
// to minFontSize; what still does not fit there keeps the lines that do, and the last of them
// (or the one line) ends in an ellipsis. The fit is measured when the text, the sizes or the
// box change, not every frame.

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

    // The smallest size fitting may shrink the text to (canvas units): 60 % of the font size
    // unless set, never below 12 units (or the font size, when that is smaller).
    int minFontSize() const;
    void SetMinFontSize(int size) { minFontSize_ = size; }

    // The style the text is drawn with at this pixel scale (tests, measuring), before fitting.
    render::TextStyle StyleAt(const WidgetDraw& at) const;

    // What is drawn in a box of at.size pixels.
    struct Fit {
        std::string text;  // the label's text, or the part of it that fits and an ellipsis
        int size = 0;      // pixels per em
        int width = 0;     // the drawn block, pixels: its widest line
        int height = 0;    //   and its lines
        int boxWidth = 0, boxHeight = 0;  // the box it was fitted to, pixels
        bool shrunk = false;              // drawn smaller than the font size
        bool cut = false;                 // ends in an ellipsis
    };
    // The fit for this draw, measured with `measure` on a change of the text, style or box and
    // kept until the next one.
    const Fit& FitAt(render::TextRenderer& measure, const WidgetDraw& at) const;
    // The fit the last draw used, or null when none was measured (no text engine, no text).
    const Fit* lastFit() const { return fitValid_ ? &fit_ : nullptr; }
    // How many times the fit was measured (it is kept between frames while nothing changes).
    int fitMeasureCount() const { return fitMeasures_; }

    void Draw(render::Overlay& overlay, const WidgetDraw& at) override;

  private:
    std::string text_;
    int fontSize_ = 24;
    render::TextAlign align_ = render::TextAlign::Center;
    bool wrap_ = false;
    bool bold_ = false;
    Color shadow_{0, 0, 0, 0};
    Color outline_{0, 0, 0, 0};
    int minFontSize_ = 0;

    // What the kept fit was measured for.
    struct FitKey {
        int size = 0, minSize = 0, boxWidth = 0, boxHeight = 0;
        bool wrap = false, bold = false;
        friend bool operator==(const FitKey&, const FitKey&) = default;
    };
    mutable std::string fitText_;
    mutable FitKey fitKey_;
    mutable Fit fit_;
    mutable bool fitValid_ = false;
    mutable int fitMeasures_ = 0;
};

}  // namespace platform::ui
