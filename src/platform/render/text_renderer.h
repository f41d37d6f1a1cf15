#pragma once
// UTF-8 text with SDL2_ttf: layout (line breaks, wrapping to a width), measuring, and rendering to
// cached images. The font comes from fontconfig and covers Hangul (font_locator.h).
//
// A rendered image carries the style's colour and shadow; only the colour's alpha is left to be
// applied when it is drawn, so a fading label keeps one image. Baking the colour in lets SDL's
// software renderer use its fast blending copy (a tinted copy is three times slower). The cache
// keeps the most recently used strings, up to a number of them and a total of pixel bytes (a
// counter or timer shows a new text every frame; a screen's texts fit many times over), and
// tells the renderer which images it let go, so their uploads go with them.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::render {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    int size = 24;  // pixels per em
    glm::vec4 color{1};
    TextAlign align = TextAlign::Left;
    int wrapWidth = 0;  // pixels; 0 breaks lines only at '\n'
    bool bold = false;
    // Drawn under the text, offset down and right by shadowOffset pixels, when its alpha > 0.
    glm::vec4 shadowColor{0, 0, 0, 0};
    int shadowOffset = 2;  // 0 to 16
};

struct TextLayout {
    std::vector<std::string> lines;
    std::vector<int> lineWidths;
    int width = 0;       // the widest line
    int blockWidth = 0;  // the width lines are aligned in: wrapWidth when set, else width
    int height = 0;      // lines × line height
    int lineHeight = 0;
};

struct RenderedText {
    uint64_t id = 0;                 // unique per rendered image (see texture.h NextImageId)
    SDL_Surface* surface = nullptr;  // ARGB8888, not premultiplied; the shadow makes it larger
    int width = 0, height = 0;       // the text block without its shadow
};

struct TextRendererDef {
    std::string fontPath = {};      // empty: ask fontconfig
    std::string boldFontPath = {};  // empty: ask fontconfig, else the regular font
    size_t cacheEntries = 256;
    size_t cacheBytes = size_t{4} << 20;  // pixels of the kept images
};

class TextRenderer {
  public:
    explicit TextRenderer(const TextRendererDef& def = {});
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // False when no usable font was found (logged once); text then measures and draws as nothing.
    bool IsReady() const { return !regularPath_.empty(); }

    TextLayout Layout(std::string_view text, const TextStyle& style);
    glm::ivec2 Measure(std::string_view text, const TextStyle& style);

    // The cached image of the text, rendering it on a miss; null for text with nothing to draw.
    // Lifetime: valid until the next call of Render (which may evict it).
    // A hit allocates nothing: the cache is keyed by a hash of the text and of the style's inputs
    // (Key below), and the entry found is checked against them.
    const RenderedText* Render(std::string_view text, const TextStyle& style);

    // The size of the text block (Layout's width and height), remembered for recently measured
    // texts under the same key as the images, so measuring every frame (a label that fits its
    // text to its box) costs a lookup once the text was seen. Measuring a new text allocates
    // nothing either once the renderer's scratch strings have grown: the remembered sizes sit in
    // a fixed table of slots chosen by the key's hash (a newcomer takes its slot's place).
    glm::ivec2 MeasureCached(std::string_view text, const TextStyle& style);

    // What a text looks like once drawn, reduced to the inputs that change its image: the size
    // (clamped), weight, alignment, wrap width, colour (alpha apart: it is applied when drawn)
    // and shadow. `hash` mixes those and the text; equal keys of equal texts draw alike.
    struct Key {
        uint64_t hash = 0;
        int size = 0, wrapWidth = 0, shadowOffset = 0;
        uint32_t rgb = 0, shadowRgba = 0;
        uint8_t align = 0;
        bool bold = false;
        bool SameLook(const Key& o) const {
            return size == o.size && wrapWidth == o.wrapWidth && shadowOffset == o.shadowOffset &&
                   rgb == o.rgb && shadowRgba == o.shadowRgba && align == o.align && bold == o.bold;
        }
    };
    static Key KeyOf(std::string_view text, const TextStyle& style);

    size_t cachedCount() const { return lru_.size(); }
    size_t cachedBytes() const { return bytes_; }
    // The ids of the images let go since the last call (their uploads can go too), emptied.
    std::vector<uint64_t> TakeEvicted();
    // The same into `out` (cleared first), so a caller that keeps its vector allocates nothing.
    void TakeEvicted(std::vector<uint64_t>& out);
    // How many strings were rasterised so far (cache misses).
    uint64_t renderCount() const { return renderCount_; }

  private:
    struct Entry {
        Key key;
        std::string text;
        RenderedText image;
    };
    struct Measured {
        bool used = false;
        Key key;
        std::string text;
        glm::ivec2 size{0, 0};
    };
    TTF_Font* FontFor(int size, bool bold);
    void Drop(std::list<Entry>::iterator entry);
    int TextWidth(TTF_Font* font, const std::string& s);
    // Breaks a paragraph into lines no wider than `width` (0: one line), handing each line to
    // `emit` as it is found (the view is valid only during the call).
    template <class Emit>
    void WrapParagraph(TTF_Font* font, std::string_view paragraph, int width, Emit&& emit);

    std::string regularPath_, boldPath_;
    size_t capacity_;
    size_t byteCapacity_;
    size_t bytes_ = 0;
    std::vector<uint64_t> evicted_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::list<Entry> lru_;                                            // most recent first
    std::unordered_map<uint64_t, std::list<Entry>::iterator> index_;  // by Key::hash
    std::vector<Measured> measured_;  // capacity_ slots, by Key::hash
    // Kept between calls so that wrapping and measuring reuse their storage.
    std::string wrapLine_, wrapWord_, wrapCandidate_, measureLine_;
    uint64_t renderCount_ = 0;
    bool ttfReady_ = false;
};

}  // namespace platform::render
