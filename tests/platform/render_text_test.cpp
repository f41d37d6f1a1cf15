#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/software_canvas.h"
#include "platform/render/text_renderer.h"

namespace {

using namespace platform::render;

// Columns of a rendered text image that hold any ink.
std::pair<int, int> InkColumns(const RenderedText& t) {
    int first = t.width, last = -1;
    SDL_LockSurface(t.surface);
    for (int y = 0; y < t.height; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(t.surface->pixels) + y * t.surface->pitch);
        for (int x = 0; x < t.width; ++x) {
            if ((row[x] >> 24) > 0) {  // ARGB8888: alpha in the top byte
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    SDL_UnlockSurface(t.surface);
    return {first, last};
}

class RenderTextTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(text.IsReady()) << "a font with Hangul must be installed"; }
    TextRenderer text;
    TextStyle style{.size = 24};
};

TEST_F(RenderTextTest, MeasuresLatinAndHangul) {
    const glm::ivec2 a = text.Measure("A", style), ab = text.Measure("AB", style);
    EXPECT_GT(a.x, 0);
    EXPECT_GT(ab.x, a.x);
    EXPECT_EQ(a.y, text.Layout("A", style).lineHeight);
    const glm::ivec2 korean = text.Measure("대시라인", style);
    EXPECT_GT(korean.x, 3 * style.size);  // four full-width syllables
    // Hangul really has glyphs: the image has ink across the word.
    const RenderedText* r = text.Render("대시라인", style);
    ASSERT_NE(r, nullptr);
    const auto [first, last] = InkColumns(*r);
    EXPECT_GT(last - first, 3 * style.size);
    // Larger type measures larger.
    TextStyle big = style;
    big.size = 48;
    EXPECT_GT(text.Measure("대시라인", big).x, korean.x + korean.x / 2);
}

TEST_F(RenderTextTest, WrapsAtSpacesWithinTheWidth) {
    const std::string words = "alpha beta gamma delta epsilon";
    style.wrapWidth = text.Measure("alpha beta", style).x + 2;
    const TextLayout layout = text.Layout(words, style);
    ASSERT_GE(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines[0], "alpha beta");
    std::string joined;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        EXPECT_LE(layout.lineWidths[i], style.wrapWidth) << layout.lines[i];
        joined += (i ? " " : "") + layout.lines[i];
    }
    EXPECT_EQ(joined, words);
    EXPECT_EQ(layout.height, static_cast<int>(layout.lines.size()) * layout.lineHeight);
    EXPECT_EQ(layout.blockWidth, style.wrapWidth);
}

TEST_F(RenderTextTest, SplitsAWordWiderThanTheLineBetweenCharacters) {
    const std::string word = "가나다라마바사아자차카타파하";
    style.wrapWidth = 3 * style.size;
    const TextLayout layout = text.Layout(word, style);
    ASSERT_GT(layout.lines.size(), 2u);
    std::string joined;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        EXPECT_LE(layout.lineWidths[i], style.wrapWidth);
        EXPECT_EQ(layout.lines[i].size() % 3, 0u) << "cut inside a character";
        joined += layout.lines[i];
    }
    EXPECT_EQ(joined, word);
    // Narrower than one character: still one character per line, never an endless loop.
    style.wrapWidth = 2;
    EXPECT_EQ(text.Layout("가나다", style).lines.size(), 3u);
}

TEST_F(RenderTextTest, BreaksAtNewlinesAndKeepsEmptyLines) {
    const TextLayout layout = text.Layout("one\r\n\nthree", style);
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines[0], "one");
    EXPECT_EQ(layout.lines[1], "");
    EXPECT_EQ(layout.lines[2], "three");
    // Broken UTF-8 lays out and renders without trouble.
    style.wrapWidth = 30;
    EXPECT_FALSE(text.Layout("\xff\xfe abc \xe1\x80 가", style).lines.empty());
    text.Render("\xff\xfe abc \xe1\x80 가", style);
}

TEST_F(RenderTextTest, AlignsLinesInTheBlock) {
    style.wrapWidth = 300;
    style.align = TextAlign::Left;
    const auto left = InkColumns(*text.Render("Dash", style));
    style.align = TextAlign::Center;
    const RenderedText* centred = text.Render("Dash", style);
    EXPECT_EQ(centred->width, 300);
    const auto center = InkColumns(*centred);
    style.align = TextAlign::Right;
    const auto right = InkColumns(*text.Render("Dash", style));
    EXPECT_LT(left.first, 5);
    EXPECT_NEAR((center.first + center.second) / 2, 150, 4);
    EXPECT_GT(right.second, 294);
}

TEST_F(RenderTextTest, CachesRenderedStrings) {
    TextRenderer small({.cacheEntries = 2});
    const uint64_t first = small.Render("gold", style)->id;
    EXPECT_EQ(small.Render("gold", style)->id, first);
    EXPECT_EQ(small.renderCount(), 1u);
    TextStyle faded = style;
    faded.color.a = 0.25f;  // alpha is applied when drawn: a fade keeps its image
    EXPECT_EQ(small.Render("gold", faded)->id, first);
    TextStyle bigger = style;
    bigger.size = 30;
    small.Render("gold", bigger);
    small.Render("gems", style);
    EXPECT_EQ(small.cachedCount(), 2u);
    EXPECT_EQ(small.renderCount(), 3u);
    small.Render("gold", style);  // was evicted
    EXPECT_EQ(small.renderCount(), 4u);
    EXPECT_EQ(small.Render("", style), nullptr);
}

// A text that changes every frame (a counter) must not fill the memory with images: the cache
// also keeps to a total of pixel bytes, keeps the newest image whatever its size, and names each
// image it let go exactly once, so the renderer can drop its upload.
TEST_F(RenderTextTest, KeepsItsImagesWithinAByteBudgetAndNamesThoseLetGo) {
    const size_t oneImage = [&] {
        TextRenderer probe;
        const RenderedText* t = probe.Render("1000 m", style);
        return static_cast<size_t>(t->surface->pitch) * static_cast<size_t>(t->surface->h);
    }();
    TextRenderer small({.cacheEntries = 256, .cacheBytes = oneImage * 3});
    std::vector<uint64_t> ids;
    for (int i = 1000; i < 1040; ++i)
        ids.push_back(small.Render(std::to_string(i) + " m", style)->id);
    EXPECT_LE(small.cachedBytes(), oneImage * 3);
    EXPECT_GE(small.cachedCount(), 2u);
    EXPECT_LE(small.cachedCount(), 3u);
    std::vector<uint64_t> evicted = small.TakeEvicted();
    EXPECT_EQ(evicted.size(), ids.size() - small.cachedCount());
    // The oldest went first, in order; the newest are still hits.
    for (size_t i = 0; i < evicted.size(); ++i) EXPECT_EQ(evicted[i], ids[i]);
    const uint64_t rendered = small.renderCount();
    EXPECT_EQ(small.Render("1039 m", style)->id, ids.back());
    EXPECT_EQ(small.renderCount(), rendered);
    EXPECT_TRUE(small.TakeEvicted().empty()) << "each id is handed over once";

    // An image larger than the whole budget is kept while it is the newest.
    TextRenderer tiny({.cacheBytes = 1});
    const uint64_t big = tiny.Render("a long line of text", style)->id;
    EXPECT_EQ(tiny.Render("a long line of text", style)->id, big);
    tiny.Render("another", style);
    EXPECT_EQ(tiny.cachedCount(), 1u);
    EXPECT_EQ(tiny.TakeEvicted(), std::vector<uint64_t>{big});
}

// Drawn, a counter's every text gets an upload; the uploads of the images the text cache let go
// go with them at the end of the frame instead of staying for seconds.
TEST_F(RenderTextTest, TheRendererDropsTheUploadsOfTextsLetGo) {
    SoftwareCanvas canvas(200, 100);
    TextRenderer small({.cacheEntries = 4});
    Renderer renderer({.sdl = canvas.renderer(), .text = &small});
    for (int i = 0; i < 50; ++i) {
        renderer.BeginFrame();
        renderer.overlay().DrawText(std::to_string(1000 + i) + " m", style, {10, 10});
        renderer.EndFrame();
        ASSERT_LE(renderer.cachedTextureCount(), 4u) << "frame " << i;
    }
    EXPECT_EQ(small.renderCount(), 50u);
}

// The remembered sizes are Layout's, for every shape of text (they are worked out without
// keeping the lines), and a size asked for again, or after its slot was taken, is the same.
TEST_F(RenderTextTest, CachedMeasuresMatchTheLayout) {
    struct Case {
        const char* text;
        int wrapWidth;
    };
    const Case cases[] = {
        {"gold", 0},
        {"", 0},
        {"Gold per Distance\nMore experience\r\n\nlast", 0},
        {"alpha beta gamma delta epsilon", 90},
        {"Supercalifragilisticexpialidocious words", 60},
        {"거리당 골드 증가\n대시 속도 강화 비용 감소", 100},
        {"  spaced  out  ", 40},
        {"one", 1},
    };
    TextRenderer tiny({.cacheEntries = 1});  // every new text takes the one slot
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            TextStyle s = style;
            s.wrapWidth = c.wrapWidth;
            const TextLayout layout = text.Layout(c.text, s);
            EXPECT_EQ(text.MeasureCached(c.text, s), glm::ivec2(layout.width, layout.height));
            EXPECT_EQ(tiny.MeasureCached(c.text, s), glm::ivec2(layout.width, layout.height));
            s.bold = true;
            EXPECT_EQ(text.MeasureCached(c.text, s), text.Measure(c.text, s));
        }
    }
}

// The colour and shadow are in the image; ink is the text colour, the shadow below-right of it.
TEST_F(RenderTextTest, BakesColourAndShadowIntoTheImage) {
    style.color = {1, 0, 0, 1};
    style.shadowColor = {0, 0, 1, 1};
    style.shadowOffset = 3;
    style.size = 64;
    const RenderedText* r = text.Render("H", style);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->surface->w, r->width + 3);
    EXPECT_EQ(r->surface->h, r->height + 3);
    int red = 0, blue = 0, other = 0;
    SDL_LockSurface(r->surface);
    for (int y = 0; y < r->surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(r->surface->pixels) + y * r->surface->pitch);
        for (int x = 0; x < r->surface->w; ++x) {
            const Uint32 p = row[x];
            if ((p >> 24) < 200) continue;  // solid ink only, not the soft edges
            const Uint32 rr = (p >> 16) & 0xFF, gg = (p >> 8) & 0xFF, bb = p & 0xFF;
            if (rr > 240 && gg == 0 && bb < 15)
                ++red;
            else if (bb > 240 && rr < 15 && gg == 0)
                ++blue;
            else
                ++other;
        }
    }
    SDL_UnlockSurface(r->surface);
    EXPECT_GT(red, 20);
    EXPECT_GT(blue, 20);  // the shadow shows past the glyph's right and bottom edges
    EXPECT_LT(other, red / 4);
    // Another colour is another image.
    TextStyle green = style;
    green.color = {0, 1, 0, 1};
    EXPECT_NE(text.Render("H", green)->id, text.Render("H", style)->id);
}

}  // namespace
