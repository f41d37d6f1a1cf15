// Labels fit their rectangle: text that fits keeps its size, a longer one is drawn smaller down
// to the label's floor, and past the floor the lines that fit are kept and the last ends in an
// ellipsis. The fit is measured once while the text, sizes and box stay the same.

#include <gtest/gtest.h>

#include <string>

#include "platform/render/overlay.h"
#include "platform/render/text_renderer.h"
#include "platform/ui/label.h"
#include "ui_fixture.h"

namespace {

using namespace uitest;

// Checks the fit a label settles on when drawn: its size, its text, and whether it was shrunk or
// cut. Make builds a label below the fixture's root, and Draw sends the root into an overlay that
// measures with the real text renderer, then hands back the label's last fit. Nothing is
// rasterised. The results depend on an installed font, so the tests are skipped without one.
class UiLabelFitTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        if (!text.IsReady()) GTEST_SKIP() << "no font covering Hangul is installed";
        overlay.SetTextMeasure(&text);
    }
    // Draws the root into an overlay that measures with `text`; returns the label's fit.
    const Label::Fit& Draw(Label& label) {
        // Emptying the overlay drops the commands of the previous draw. The returned fit belongs
        // to the label, so it must be read before the label is destroyed.
        overlay.Clear();
        root->Draw(overlay);
        EXPECT_NE(label.lastFit(), nullptr);
        return *label.lastFit();
    }
    Label* Make(const std::string& s, Vector2 box, int size, bool wrap) {
        auto* l = Add<Label>("label", {0, 0}, box);
        l->SetText(s);
        l->SetFontSize(size);
        l->SetWrap(wrap);
        l->SetColor({1, 1, 1, 1});
        return l;
    }

    render::TextRenderer text;
    render::Overlay overlay;
};

TEST_F(UiLabelFitTest, TextShrinksToItsBoxThenEndsInAnEllipsis) {
    const std::string ellipsis = "\xE2\x80\xA6";
    struct Case {
        const char* what;
        std::string text;
        Vector2 box;
        int size;
        bool wrap;
        bool shrunk, cut;
    };
    const Case cases[] = {
        {"fits as it is", "OK", {200, 60}, 30, false, false, false},
        {"one line a little too wide", "Gold per Distance", {200, 60}, 30, false, true, false},
        {"Korean, a little too wide",
         "거리당 골드 강화 비용 감소",
         {260, 60},
         30,
         false,
         true,
         false},
        {"one line far too wide",
         "A caption far too long for a small button",
         {120, 40},
         30,
         false,
         true,
         true},
        {"wrapped lines too tall",
         "More gold per distance\nMore experience\nGold per Distance upgrades cost less\nDash "
         "Speed upgrades cost less",
         {260, 96},
         19,
         true,
         true,
         false},
        {"wrapped, too many lines even at the floor",
         "one two three four five six seven eight nine ten eleven twelve",
         {120, 40},
         24,
         true,
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Label* label = Make(c.text, c.box, c.size, c.wrap);
        const Label::Fit& fit = Draw(*label);
        EXPECT_LE(fit.width, fit.boxWidth) << fit.text;
        EXPECT_LE(fit.height, fit.boxHeight) << fit.text;
        // The base fixture's window has one pixel per canvas unit, so a 200-unit box is measured
        // as 200.
        EXPECT_EQ(fit.boxWidth, static_cast<int>(c.box.x));
        EXPECT_EQ(fit.shrunk, c.shrunk) << fit.size;
        EXPECT_EQ(fit.cut, c.cut) << fit.text;
        if (c.cut) {
            // Shrinking is used up before any text is dropped: a label of size 30 is cut only at
            // 18.
            EXPECT_EQ(fit.size, label->minFontSize()) << "cut only at the floor";
            ASSERT_GE(fit.text.size(), ellipsis.size());
            EXPECT_EQ(fit.text.substr(fit.text.size() - ellipsis.size()), ellipsis);
            // Lengths are in bytes. A cut that dropped nothing would be exactly the caption plus
            // the ellipsis, so less than that proves text was removed.
            EXPECT_LT(fit.text.size(), c.text.size() + ellipsis.size());
        } else {
            // Shrinking alone leaves the caption as it was, its own line breaks included.
            EXPECT_EQ(fit.text, c.text);
            EXPECT_GE(fit.size, label->minFontSize());
        }
        // Draw covers the whole root, so each label goes before the next case; label and fit
        // dangle from here on.
        world.DestroyImmediate(&label->sceneObject());
    }
}

TEST_F(UiLabelFitTest, TheFloorIsSixtyPercentAndNeverAboveTheFontSize) {
    Label* label = Make("x", {100, 40}, 30, false);
    EXPECT_EQ(label->minFontSize(), 18);
    // Sixty percent of 14 is 8.4, which is raised to 12.
    label->SetFontSize(14);
    EXPECT_EQ(label->minFontSize(), 12) << "not below 12 units";
    // Here 12 would exceed the font size itself, so the floor drops to 10.
    label->SetFontSize(10);
    EXPECT_EQ(label->minFontSize(), 10);
    label->SetFontSize(30);
    // A floor set by hand wins over both the 18 from the percentage and the usual 12.
    label->SetMinFontSize(9);
    EXPECT_EQ(label->minFontSize(), 9);
}

TEST_F(UiLabelFitTest, TheFitIsMeasuredOnlyWhenItsInputsChange) {
    Label* label = Make("Gold per Distance", {200, 60}, 30, false);
    // One measurement after five draws also shows that the setters in Make do not measure; the
    // first draw does.
    for (int i = 0; i < 5; ++i) Draw(*label);
    EXPECT_EQ(label->fitMeasureCount(), 1);
    label->SetText("Gold per Distance!");
    Draw(*label);
    Draw(*label);
    EXPECT_EQ(label->fitMeasureCount(), 2);
    // A new box alone calls for a new measurement, with text and font size unchanged.
    label->SetSize({240, 60});
    Draw(*label);
    EXPECT_EQ(label->fitMeasureCount(), 3);
    // The same text set again is no change.
    label->SetText("Gold per Distance!");
    Draw(*label);
    EXPECT_EQ(label->fitMeasureCount(), 3);
}

}  // namespace
