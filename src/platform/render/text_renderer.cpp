/*
 * Turns styled UTF-8 text into coloured images with SDL_ttf and keeps them for reuse. Render looks
 * a text up by the hash KeyOf makes of its look and content; on a miss Layout breaks it into lines
 * through WrapParagraph, each line is drawn as a white mask, and Composite lays the masks into one
 * surface. The lru_ list owns the surfaces, most recently used first, index_ maps a hash to its
 * list entry, and Drop removes from both and notes the image's id for TakeEvicted. MeasureCached
 * wraps the same way but stores only sizes, in a table of its own.
 */
#include "platform/render/text_renderer.h"

#include <algorithm>
#include <iterator>

#include "platform/app/debug.h"
#include "platform/render/color_byte.h"
#include "platform/render/font_locator.h"
#include "platform/render/texture.h"

namespace platform::render {
namespace {

// FontFor and KeyOf must clamp to the same limits, so that sizes 400 and 500, which draw alike,
// share both a font and a key.
constexpr int kMinSize = 1, kMaxSize = 400;

// Bytes in the UTF-8 sequence starting at s[i]; 1 for a stray byte, so bad input still advances.
size_t SequenceLength(std::string_view s, size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    size_t n = 1;
    // Continuation bytes (0x80 to 0xBF) and values from 0xF8 up end as 1. A Hangul syllable
    // starting with 0xEA gives 3.
    if (lead >= 0xF0 && lead < 0xF8)
        n = 4;
    else if (lead >= 0xE0)
        n = lead < 0xF0 ? 3 : 1;
    else if (lead >= 0xC0)
        n = 2;
    // A sequence cut short by the end of the string counts as a stray byte, which also keeps the
    // loop below inside the string.
    if (i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    }
    return n;
}

// Lays a coverage mask (alpha of a white ARGB8888 image) in one colour over the block, with the
// "over" rule for colours that are not premultiplied.
void Composite(SDL_Surface* block, SDL_Surface* mask, int left, int top, Uint8 r, Uint8 g, Uint8 b,
               float alpha) {
    SDL_LockSurface(block);
    SDL_LockSurface(mask);
    for (int my = 0; my < mask->h; ++my) {
        const int y = top + my;
        // Rows and columns outside the block are skipped, so a mask may overhang it on any side.
        if (y < 0 || y >= block->h) continue;
        const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(mask->pixels) +
                                                          my * mask->pitch);
        auto* dst =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(block->pixels) + y * block->pitch);
        for (int mx = 0; mx < mask->w; ++mx) {
            const int x = left + mx;
            if (x < 0 || x >= block->w) continue;
            const float sa = static_cast<float>(src[mx] >> 24) / 255.0f * alpha;
            // Besides saving work, this keeps oa above zero for the division in mix.
            if (sa <= 0) continue;
            const Uint32 d = dst[x];
            const float da = static_cast<float>(d >> 24) / 255.0f;
            // For example, sa 0.5 over da 0.5 gives oa 0.75, and the colour becomes two thirds new
            // and one third old.
            const float oa = sa + da * (1 - sa);
            auto mix = [&](Uint8 s, int shift) {
                const float dc = static_cast<float>((d >> shift) & 0xFF);
                return static_cast<Uint32>((s * sa + dc * da * (1 - sa)) / oa + 0.5f);
            };
            dst[x] = (static_cast<Uint32>(oa * 255.0f + 0.5f) << 24) | (mix(r, 16) << 16) |
                     (mix(g, 8) << 8) | mix(b, 0);
        }
    }
    SDL_UnlockSurface(mask);
    SDL_UnlockSurface(block);
}

}  // namespace

// Capacity is at least 1 because Render returns a pointer to the entry it has just added, and
// MeasureCached takes a remainder by the table's size.
TextRenderer::TextRenderer(const TextRendererDef& def)
    : capacity_(std::max<size_t>(1, def.cacheEntries)), byteCapacity_(def.cacheBytes) {
    if (TTF_Init() != 0) {
        Debug::LogError(std::string("render: SDL_ttf failed to start: ") + TTF_GetError());
        return;
    }
    ttfReady_ = true;
    regularPath_ = def.fontPath;
    if (regularPath_.empty()) regularPath_ = FontLocator::Find({}).value_or("");
    boldPath_ = def.boldFontPath;
    // Resolved after regularPath_, which stands in when no bold font is found.
    if (boldPath_.empty()) {
        FontQuery bold;
        bold.bold = true;
        boldPath_ = FontLocator::Find(bold).value_or(regularPath_);
    }
    if (regularPath_.empty()) {
        Debug::LogError(
            "render: no installed font covers Hangul (fc-list :lang=ko); text is not drawn");
    }
}

TextRenderer::~TextRenderer() {
    for (Entry& e : lru_) SDL_FreeSurface(e.image.surface);
    // Fonts have to be closed before TTF_Quit, which runs only if TTF_Init succeeded.
    for (auto& [key, font] : fonts_) {
        if (font != nullptr) TTF_CloseFont(font);
    }
    if (ttfReady_) TTF_Quit();
}

// Opens one font per clamped size and weight and keeps it open until the destructor; fonts_ owns
// it, so callers must not close it. Null means no text can be drawn in this style.
TTF_Font* TextRenderer::FontFor(int size, bool bold) {
    if (!ttfReady_ || regularPath_.empty()) return nullptr;
    size = std::clamp(size, kMinSize, kMaxSize);
    const auto key = std::make_pair(size, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string& path = bold ? boldPath_ : regularPath_;
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (font == nullptr) {
        Debug::LogError("render: cannot open font " + path + ": " + TTF_GetError());
    }
    // A failure is remembered too, so it is reported once.
    fonts_.emplace(key, font);
    return font;
}

// A failed measurement counts as width 0, so the wrapping code treats such text as fitting.
int TextRenderer::TextWidth(TTF_Font* font, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Fills lines greedily, breaking at spaces. The view passed to emit may point into the scratch
// strings, which the next step overwrites, so emit must copy what it keeps and must not start
// another wrap. An empty paragraph still emits one empty line, which is how blank lines keep their
// height.
template <class Emit>
void TextRenderer::WrapParagraph(TTF_Font* font, std::string_view paragraph, int width,
                                 Emit&& emit) {
    if (width <= 0) {
        emit(paragraph);
        return;
    }
    std::string& line = wrapLine_;
    std::string& word = wrapWord_;
    std::string& candidate = wrapCandidate_;
    line.clear();
    size_t start = 0;
    // The bound includes size() so that a trailing space counts: "ab " gives the words "ab" and
    // "", which join back to "ab " when it fits.
    while (start <= paragraph.size()) {
        size_t end = paragraph.find(' ', start);
        if (end == std::string_view::npos) end = paragraph.size();
        word.assign(paragraph.substr(start, end - start));
        start = end + 1;

        if (line.empty()) {
            candidate.assign(word);
        } else {
            candidate.assign(line);
            candidate += ' ';
            candidate += word;
        }
        if (TextWidth(font, candidate) <= width) {
            line.swap(candidate);
        } else {
            // Without this test, an overlong word at the start of a line would put a blank line
            // before itself.
            if (!line.empty()) emit(std::string_view(line));
            line.clear();
            // A word wider than the line is split between characters, at least one per line;
            // the last piece stays open for the words that follow.
            while (TextWidth(font, word) > width && SequenceLength(word, 0) < word.size()) {
                // The cut moves by whole UTF-8 sequences, so a character is never split. With room
                // for three equal letters, an eight-letter word emits three and three and leaves
                // two in word.
                size_t cut = SequenceLength(word, 0);
                while (cut < word.size()) {
                    const size_t next = cut + SequenceLength(word, cut);
                    candidate.assign(word, 0, next);
                    if (TextWidth(font, candidate) > width) break;
                    cut = next;
                }
                candidate.assign(word, 0, cut);
                emit(std::string_view(candidate));
                word.erase(0, cut);
            }
            line.swap(word);
        }
        if (end == paragraph.size()) break;
    }
    emit(std::string_view(line));
}

// Both '\n' and "\r\n" end a paragraph. A final newline adds an empty last line, so "a\n" is two
// lines high. Without a font the result has no lines.
TextLayout TextRenderer::Layout(std::string_view text, const TextStyle& style) {
    TextLayout layout;
    TTF_Font* font = FontFor(style.size, style.bold);
    if (font == nullptr) return layout;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        WrapParagraph(font, paragraph, style.wrapWidth,
                      [&](std::string_view line) { layout.lines.emplace_back(line); });
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    layout.lineHeight = TTF_FontLineSkip(font);
    for (const std::string& line : layout.lines) {
        const int w = TextWidth(font, line);
        layout.lineWidths.push_back(w);
        layout.width = std::max(layout.width, w);
    }
    // Wrapped text takes the full wrap width even if its lines are shorter, so that centring and
    // right alignment work against the width the caller gave.
    layout.blockWidth = style.wrapWidth > 0 ? style.wrapWidth : layout.width;
    layout.height = static_cast<int>(layout.lines.size()) * layout.lineHeight;
    return layout;
}

glm::ivec2 TextRenderer::Measure(std::string_view text, const TextStyle& style) {
    const TextLayout layout = Layout(text, style);
    return {layout.width, layout.height};
}

// Brings the style to the values that affect the picture, so that looks that draw alike share an
// entry: an invisible shadow leaves the shadow fields at their defaults, whatever its offset.
TextRenderer::Key TextRenderer::KeyOf(std::string_view text, const TextStyle& style) {
    Key k;
    k.size = std::clamp(style.size, kMinSize, kMaxSize);
    k.bold = style.bold;
    k.align = static_cast<uint8_t>(style.align);
    k.wrapWidth = std::max(0, style.wrapWidth);
    k.rgb = (static_cast<uint32_t>(ColorByte(style.color.r)) << 16) |
            (static_cast<uint32_t>(ColorByte(style.color.g)) << 8) | ColorByte(style.color.b);
    if (style.shadowColor.a > 0) {
        k.shadowRgba = (static_cast<uint32_t>(ColorByte(style.shadowColor.r)) << 24) |
                       (static_cast<uint32_t>(ColorByte(style.shadowColor.g)) << 16) |
                       (static_cast<uint32_t>(ColorByte(style.shadowColor.b)) << 8) |
                       ColorByte(style.shadowColor.a);
        k.shadowOffset = std::clamp(style.shadowOffset, 0, 16);
    }
    // FNV-1a over the look, then the text.
    uint64_t h = 0xCBF29CE484222325ull;
    auto mix = [&h](uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (i * 8)) & 0xFF;
            h *= 0x100000001B3ull;
        }
    };
    // The fields are packed into separate bits so that they cannot mask each other; bold with
    // shadow offset 2 and alignment value 0 mixes in 0x10002.
    mix(static_cast<uint64_t>(k.size) | (static_cast<uint64_t>(k.wrapWidth) << 32));
    mix(static_cast<uint64_t>(k.rgb) | (static_cast<uint64_t>(k.shadowRgba) << 32));
    mix(static_cast<uint64_t>(k.shadowOffset) | (static_cast<uint64_t>(k.align) << 8) |
        (k.bold ? 1u << 16 : 0u));
    for (const char ch : text) {
        h ^= static_cast<unsigned char>(ch);
        h *= 0x100000001B3ull;
    }
    k.hash = h;
    return k;
}

// Each hash has exactly one slot, and a newcomer overwrites what was there, so the table never
// grows past capacity_. The hash, look and text are all compared, so two texts sharing a slot cost
// a new measurement and never a wrong size. The line splitting here must stay in step with Layout,
// or measured and drawn sizes would differ.
glm::ivec2 TextRenderer::MeasureCached(std::string_view text, const TextStyle& style) {
    const Key key = KeyOf(text, style);
    if (measured_.empty()) measured_.resize(capacity_);
    Measured& slot = measured_[key.hash % measured_.size()];
    if (slot.used && slot.key.hash == key.hash && slot.key.SameLook(key) && slot.text == text)
        return slot.size;

    // Layout's width and height, without keeping the lines.
    glm::ivec2 size{0, 0};
    if (TTF_Font* font = FontFor(style.size, style.bold)) {
        int lines = 0;
        size_t start = 0;
        while (true) {
            const size_t end = text.find('\n', start);
            std::string_view paragraph =
                text.substr(start, end == std::string_view::npos ? text.npos : end - start);
            if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
            WrapParagraph(font, paragraph, style.wrapWidth, [&](std::string_view line) {
                measureLine_.assign(line);
                size.x = std::max(size.x, TextWidth(font, measureLine_));
                ++lines;
            });
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        size.y = lines * TTF_FontLineSkip(font);
    }
    slot.used = true;
    slot.key = key;
    slot.text.assign(text);
    slot.size = size;
    return size;
}

// The image stays owned by the cache. List entries do not move, so the pointer holds until its
// entry is dropped, which a later call that adds an image may do. Null means empty text, no usable
// font, nothing with any width, or a failed allocation.
const RenderedText* TextRenderer::Render(std::string_view text, const TextStyle& style) {
    if (text.empty() || !IsReady()) return nullptr;
    const bool shadow = style.shadowColor.a > 0;
    const int offset = shadow ? std::clamp(style.shadowOffset, 0, 16) : 0;
    const Uint8 r = ColorByte(style.color.r), g = ColorByte(style.color.g),
                b = ColorByte(style.color.b);
    const Key key = KeyOf(text, style);
    auto found = index_.find(key.hash);
    if (found != index_.end()) {
        if (found->second->key.SameLook(key) && found->second->text == text) {
            // Splicing relinks the entry without moving it, so the iterator in index_ and pointers
            // returned earlier stay valid.
            lru_.splice(lru_.begin(), lru_, found->second);
            return &found->second->image;
        }
        // Another text with the same hash: it gives way to this one.
        Drop(found->second);
    }

    const TextLayout layout = Layout(text, style);
    TTF_Font* font = FontFor(style.size, style.bold);
    if (font == nullptr || layout.blockWidth <= 0 || layout.height <= 0 || layout.width <= 0) {
        return nullptr;
    }
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(
        0, layout.blockWidth + offset, layout.height + offset, 32, SDL_PIXELFORMAT_ARGB8888);
    if (block == nullptr) {
        Debug::LogError(std::string("render: cannot allocate text image: ") + SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(block, nullptr, 0);
    const SDL_Color white{255, 255, 255, 255};
    // Pass 0 lays all the shadows and pass 1 all the text; done line by line, a lower line's
    // shadow could darken the text above it.
    for (int pass = shadow ? 0 : 1; pass < 2; ++pass) {
        for (size_t i = 0; i < layout.lines.size(); ++i) {
            if (layout.lines[i].empty()) continue;
            SDL_Surface* line = TTF_RenderUTF8_Blended(font, layout.lines[i].c_str(), white);
            if (line == nullptr) continue;
            // Composite reads 32-bit pixels with alpha in the top byte, so other formats are
            // converted first.
            SDL_Surface* mask = line->format->format == SDL_PIXELFORMAT_ARGB8888
                                    ? line
                                    : SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_ARGB8888, 0);
            // In a block 200 wide, a line of 120 leaves 80: x is 40 centred and 80 right-aligned.
            // A line wider than the block makes this negative; it then starts at 0 and Composite
            // cuts its right end.
            const int free = layout.blockWidth - layout.lineWidths[i];
            int x = 0;
            if (style.align == TextAlign::Center) x = free / 2;
            if (style.align == TextAlign::Right) x = free;
            x = std::max(0, x);
            const int y = static_cast<int>(i) * layout.lineHeight;
            if (mask != nullptr) {
                if (pass == 0) {
                    Composite(block, mask, x + offset, y + offset, ColorByte(style.shadowColor.r),
                              ColorByte(style.shadowColor.g), ColorByte(style.shadowColor.b),
                              std::clamp(style.shadowColor.a, 0.0f, 1.0f));
                } else {
                    Composite(block, mask, x, y, r, g, b, 1);
                }
            }
            // When no conversion was needed, mask and line are the same surface, which must be
            // freed once.
            if (mask != line && mask != nullptr) SDL_FreeSurface(mask);
            SDL_FreeSurface(line);
        }
    }
    ++renderCount_;

    // The recorded size leaves out the shadow's margin: a 200 × 40 block with offset 2 has a 202 ×
    // 42 surface.
    lru_.push_front(Entry{key, std::string(text),
                          RenderedText{NextImageId(), block, layout.blockWidth, layout.height}});
    // emplace does nothing when the hash is already present, which is why a clashing entry is
    // dropped before this point.
    index_.emplace(key.hash, lru_.begin());
    // Drop subtracts the same product, so the two must change together.
    bytes_ += static_cast<size_t>(block->pitch) * static_cast<size_t>(block->h);
    // The newest image always stays, however large.
    while (lru_.size() > capacity_ || (bytes_ > byteCapacity_ && lru_.size() > 1))
        Drop(std::prev(lru_.end()));
    return &lru_.front().image;
}

// The entry's fields are needed until the last line, so erasing it from lru_ comes last. Pointers
// Render gave out for this image dangle afterwards.
void TextRenderer::Drop(std::list<Entry>::iterator entry) {
    bytes_ -= static_cast<size_t>(entry->image.surface->pitch) *
              static_cast<size_t>(entry->image.surface->h);
    evicted_.push_back(entry->image.id);
    SDL_FreeSurface(entry->image.surface);
    index_.erase(entry->key.hash);
    lru_.erase(entry);
}

std::vector<uint64_t> TextRenderer::TakeEvicted() {
    std::vector<uint64_t> out;
    TakeEvicted(out);
    return out;
}

// Hands over each dropped id once. Clearing comes before the swap because the caller's old vector
// becomes the new evicted_, which also lets both buffers be reused.
void TextRenderer::TakeEvicted(std::vector<uint64_t>& out) {
    out.clear();
    out.swap(evicted_);
}

}  // namespace platform::render
