#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/debug.h"
#include "platform/render/material.h"
#include "platform/render/post_process_pass.h"
#include "platform/render/text_renderer.h"
#include "platform/render/texture.h"

// Sections: pixel helpers · frame and cameras · texture cache · what the overlay covers · overlay:
//   sprites and text.

namespace platform::render {
namespace {

constexpr uint64_t kKeepFrames = 180;  // about three seconds at 60 frames per second

// ---- pixel helpers ------------------------------------------------------------------------------

Uint8 RendererByte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Color RendererSdlColor(const glm::vec4& c) {
    return {RendererByte(c.r), RendererByte(c.g), RendererByte(c.b), RendererByte(c.a)};
}

// A vertical gradient as one fill per run of rows that share a colour: SDL's software renderer
// fills rectangles about ten times faster than it rasterises triangles. The caller sets the blend.
// Rows outside `bounds` (the render target) are left out, so an oversized band costs no more
// than one that fits.
void GradientRows(SDL_Renderer* sdl, const SDL_FRect& r, const glm::vec4& top,
                  const glm::vec4& bottom, glm::ivec2 bounds) {
    const int x0 = std::max(0, static_cast<int>(std::lround(r.x)));
    const int x1 = std::min(bounds.x, static_cast<int>(std::lround(r.x + r.w)));
    const int y0 = std::max(0, static_cast<int>(std::lround(r.y)));
    const int y1 = std::min(bounds.y, static_cast<int>(std::lround(r.y + r.h)));
    if (x1 <= x0 || y1 <= y0 || r.h <= 0) return;
    auto rowColor = [&](int y) {
        const float t = std::clamp((static_cast<float>(y) + 0.5f - r.y) / r.h, 0.0f, 1.0f);
        return RendererSdlColor(top + (bottom - top) * t);
    };
    int runStart = y0;
    SDL_Color run = rowColor(y0);
    for (int y = y0 + 1; y <= y1; ++y) {
        const SDL_Color c = y < y1 ? rowColor(y) : run;
        const bool same = c.r == run.r && c.g == run.g && c.b == run.b && c.a == run.a;
        if (y < y1 && same) continue;
        SDL_SetRenderDrawColor(sdl, run.r, run.g, run.b, run.a);
        const SDL_Rect band{x0, runStart, x1 - x0, y - runStart};
        SDL_RenderFillRect(sdl, &band);
        runStart = y;
        run = c;
    }
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) return {a.x, a.y, 0, 0};
    return out;
}

// The whole pixels SDL's software renderer fills or copies to for a rectangle in floats: it
// cuts each of x, y, width and height to an integer on its own.
SDL_Rect PixelsOf(const SDL_FRect& r, bool atLeastOne) {
    const int w = static_cast<int>(r.w), h = static_cast<int>(r.h);
    return {static_cast<int>(r.x), static_cast<int>(r.y), atLeastOne ? std::max(w, 1) : w,
            atLeastOne ? std::max(h, 1) : h};
}

// What the target shows of the overlay under its clips.
SDL_Rect Visible(glm::ivec2 target, const std::vector<SDL_Rect>& clips) {
    const SDL_Rect whole{0, 0, target.x, target.y};
    return clips.empty() ? whole : Intersect(whole, clips.back());
}

// The pixels a one-coloured sprite fills: its rectangle cut to what is visible; empty when none.
SDL_Rect PlainFill(const SDL_FRect& r, const SDL_Rect& visible) {
    const float x0 = std::max(static_cast<float>(visible.x), r.x),
                y0 = std::max(static_cast<float>(visible.y), r.y);
    const float x1 = std::min(static_cast<float>(visible.x + visible.w), r.x + r.w);
    const float y1 = std::min(static_cast<float>(visible.y + visible.h), r.y + r.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return PixelsOf({x0, y0, x1 - x0, y1 - y0}, true);
}

// The corners of the box around some vertices.
std::pair<glm::vec2, glm::vec2> Bounds(std::span<const SDL_Vertex> vertices) {
    glm::vec2 lo(vertices[0].position.x, vertices[0].position.y), hi = lo;
    for (const SDL_Vertex& v : vertices) {
        lo = glm::min(lo, glm::vec2(v.position.x, v.position.y));
        hi = glm::max(hi, glm::vec2(v.position.x, v.position.y));
    }
    return {lo, hi};
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// `rect` less `hole`: up to four bands, the full-width ones above and below the hole and the
// two beside it. Returns how many.
int Around(const SDL_Rect& rect, const SDL_Rect& hole, SDL_Rect out[4]) {
    const SDL_Rect h = Intersect(rect, hole);
    if (h.w <= 0 || h.h <= 0) {
        out[0] = rect;
        return rect.w > 0 && rect.h > 0 ? 1 : 0;
    }
    int n = 0;
    auto add = [&](int x, int y, int w, int hh) {
        if (w > 0 && hh > 0) out[n++] = {x, y, w, hh};
    };
    add(rect.x, rect.y, rect.w, h.y - rect.y);
    add(rect.x, h.y + h.h, rect.w, rect.y + rect.h - (h.y + h.h));
    add(rect.x, h.y, h.x - rect.x, h.h);
    add(h.x + h.w, h.y, rect.x + rect.w - (h.x + h.w), h.h);
    return n;
}

// Two triangles in a row with two corners in the same place: SDL's software renderer may draw
// such a pair as one rectangle, so a pair is never split when triangles are left out.
bool SharesAnEdge(const ScreenTriangle& a, const ScreenTriangle& b) {
    int same = 0;
    for (const SDL_Vertex& p : a.v)
        for (const SDL_Vertex& q : b.v)
            if (p.position.x == q.position.x && p.position.y == q.position.y) {
                ++same;
                break;
            }
    return same >= 2;
}

// Whether the triangle may paint a pixel of `band`: its bounds with a margin for the
// rasteriser's fixed point.
bool MayTouch(const ScreenTriangle& t, const SDL_Rect& band) {
    const auto [lo, hi] = Bounds(t.v);
    return hi.x + 2 >= static_cast<float>(band.x) &&
           lo.x - 2 <= static_cast<float>(band.x + band.w) &&
           hi.y + 2 >= static_cast<float>(band.y) &&
           lo.y - 2 <= static_cast<float>(band.y + band.h);
}

}  // namespace

// ---- frame and cameras --------------------------------------------------------------------------

Renderer::Renderer(const RendererDef& def)
    : sdl_(def.sdl),
      text_(def.text),
      leaveOutCovered_(def.leaveOutCovered),
      plainThroughTexture_(def.plainThroughTexture) {
    DASH_ASSERT(sdl_ != nullptr, "Renderer needs an SDL_Renderer");
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    overlay_.SetTextMeasure(text_);
}

Renderer::~Renderer() {
    for (auto& [id, c] : cache_) SDL_DestroyTexture(c.texture);
    for (auto& [key, c] : scaled_) SDL_DestroyTexture(c.texture);
    if (passTexture_ != nullptr) SDL_DestroyTexture(passTexture_);
    if (white_ != nullptr) SDL_DestroyTexture(white_);
}

void Renderer::DrawPlain(SDL_Vertex* vertices, int count, const int* indices, int indexCount,
                         bool blended) {
    if (blended && software_) {
        bool opaque = true;
        for (int i = 0; i < count && opaque; ++i) opaque = vertices[i].color.a == 255;
        blended = !opaque;
    }
    if (blended) stats_.translucentPlainTriangles += (indices != nullptr ? indexCount : count) / 3;
    if (blended && software_ && plainThroughTexture_) {
        if (white_ == nullptr) {
            white_ =
                SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
            const Uint32 white = 0xFFFFFFFFu;
            if (white_ != nullptr) SDL_UpdateTexture(white_, nullptr, &white, 4);
        }
        if (white_ != nullptr) {
            for (int i = 0; i < count; ++i) vertices[i].tex_coord = {0.5f, 0.5f};
            SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(sdl_, white_, vertices, count, indices, indexCount);
            return;
        }
    }
    SDL_SetRenderDrawBlendMode(sdl_, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(sdl_, nullptr, vertices, count, indices, indexCount);
}

void Renderer::BeginFrame(const glm::vec4& clearColor) {
    ++frame_;
    stats_ = {};
    cover_ = {};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    targetSize_ = {w, h};
    SDL_RenderSetClipRect(sdl_, nullptr);
    const SDL_Color c = RendererSdlColor(clearColor);
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(sdl_);
}

void Renderer::DrawCamera(const CameraFrame& input, const SceneLighting& lighting) {
    CameraFrame frame = input;
    if (frame.camera.targetSize.x <= 0 || frame.camera.targetSize.y <= 0) {
        frame.camera.targetSize = targetSize_;
    }
    const PixelRect px = frame.camera.PixelViewport();
    const int x0 = static_cast<int>(std::lround(px.x));
    const int x1 = static_cast<int>(std::lround(px.x + px.width));
    const int yTop = frame.camera.targetSize.y - static_cast<int>(std::lround(px.y + px.height));
    const int yBottom = frame.camera.targetSize.y - static_cast<int>(std::lround(px.y));
    const SDL_Rect rect{x0, yTop, x1 - x0, yBottom - yTop};
    if (rect.w <= 0 || rect.h <= 0) return;
    ++stats_.cameras;

    const auto triangles = pipeline_.Build(frame, lighting);
    stats_.geometry = pipeline_.stats();
    stats_.triangles += static_cast<int>(triangles.size());
    PlanCover();
    // The passes read the camera's whole image back, so such a camera is drawn whole.
    if (cover_.valid && frame.passes.empty()) {
        SDL_Rect bands[4];
        const int count = Around(rect, cover_.rect, bands);
        for (int b = 0; b < count; ++b) {
            SDL_RenderSetClipRect(sdl_, &bands[b]);
            DrawBackground(frame, rect);
            Submit(triangles, &bands[b]);
        }
    } else {
        SDL_RenderSetClipRect(sdl_, &rect);
        DrawBackground(frame, rect);
        Submit(triangles);
        RunPasses(frame, rect);
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
}

void Renderer::DrawBackground(const CameraFrame& frame, const SDL_Rect& rect) {
    const CameraState& cam = frame.camera;
    if (cam.clear == ClearMode::Nothing) return;
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    const Material* sky = frame.sky;
    const bool gradient = cam.clear == ClearMode::Sky && sky != nullptr &&
                          sky->shader() != nullptr &&
                          sky->shader()->kind == ShaderKind::SkyGradient;
    if (!gradient) {
        const SDL_Color c = RendererSdlColor(cam.backgroundColor);
        SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, 255);
        SDL_RenderFillRect(sdl_, &rect);
        ++stats_.drawCalls;
        return;
    }
    const glm::vec4 top = sky->GetColor("_Color", glm::vec4(0.36f, 0.62f, 0.93f, 1));
    const glm::vec4 horizon = sky->GetColor("_Color2", glm::vec4(0.86f, 0.93f, 0.99f, 1));
    const float split = std::clamp(sky->GetFloat("_Horizon", 0), 0.0f, 1.0f);
    const float fy = static_cast<float>(rect.y), fh = static_cast<float>(rect.h);
    const float horizonY = fy + fh * (1 - split);
    GradientRows(sdl_, {static_cast<float>(rect.x), fy, static_cast<float>(rect.w), horizonY - fy},
                 glm::vec4(glm::vec3(top), 1), glm::vec4(glm::vec3(horizon), 1), targetSize_);
    ++stats_.drawCalls;
    if (split > 0) {
        const SDL_Color c = RendererSdlColor(horizon);
        SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, 255);
        const SDL_FRect below{static_cast<float>(rect.x), horizonY, static_cast<float>(rect.w),
                              fy + fh - horizonY};
        SDL_RenderFillRectF(sdl_, &below);
        ++stats_.drawCalls;
    }
}

// Runs of triangles with one texture and blend go to SDL in one call. Drawing one band of the
// target, the triangles that miss it are left out. SDL's software renderer draws two triangles
// in a row as one rectangle when they make one, so what it is given must pair up as before:
// triangles in a row that share an edge are kept or left out together, and where leaving some
// out brings two that share an edge together, the call is cut there.
void Renderer::Submit(std::span<const ScreenTriangle> triangles, const SDL_Rect* band) {
    size_t i = 0;
    while (i < triangles.size()) {
        const Texture* texture = triangles[i].texture;
        const bool blended = triangles[i].blended;
        auto sameRun = [&](size_t k) {
            return triangles[k].texture == texture && triangles[k].blended == blended;
        };
        batch_.clear();
        const ScreenTriangle* last = nullptr;  // the last one in the batch
        bool gap = false;                      // some were left out since
        while (i < triangles.size() && sameRun(i)) {
            if (band == nullptr) {
                batch_.insert(batch_.end(), triangles[i].v, triangles[i].v + 3);
                ++i;
                continue;
            }
            size_t end = i + 1;
            while (end < triangles.size() && sameRun(end) &&
                   SharesAnEdge(triangles[end - 1], triangles[end]))
                ++end;
            bool touches = false;
            for (size_t k = i; k < end && !touches; ++k) touches = MayTouch(triangles[k], *band);
            if (!touches) {
                gap = true;
                i = end;
                continue;
            }
            if (gap && last != nullptr && SharesAnEdge(*last, triangles[i])) break;
            for (size_t k = i; k < end; ++k)
                batch_.insert(batch_.end(), triangles[k].v, triangles[k].v + 3);
            last = &triangles[end - 1];
            gap = false;
            i = end;
        }
        if (batch_.empty()) continue;
        SDL_Texture* sdlTexture = texture != nullptr ? TextureFor(*texture) : nullptr;
        if (texture != nullptr && sdlTexture == nullptr) continue;
        if (sdlTexture != nullptr) {
            SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
            SDL_SetTextureAlphaMod(sdlTexture, 255);
            SDL_RenderGeometry(sdl_, sdlTexture, batch_.data(), static_cast<int>(batch_.size()),
                               nullptr, 0);
        } else {
            DrawPlain(batch_.data(), static_cast<int>(batch_.size()), nullptr, 0, blended);
        }
        ++stats_.drawCalls;
    }
}

void Renderer::RunPasses(const CameraFrame& frame, const SDL_Rect& rect) {
    if (frame.passes.empty()) return;
    if (passImage_.width() != rect.w || passImage_.height() != rect.h)
        passImage_ = Image(rect.w, rect.h);
    if (SDL_RenderReadPixels(sdl_, &rect, SDL_PIXELFORMAT_RGBA32, passImage_.data(),
                             passImage_.pitch()) != 0) {
        Debug::LogError(std::string("render: cannot read the camera image back: ") +
                        SDL_GetError());
        return;
    }
    for (PostProcessPass* pass : frame.passes) {
        if (pass != nullptr) pass->Apply(passImage_);
    }
    if (passTexture_ == nullptr || passTextureSize_ != glm::ivec2(rect.w, rect.h)) {
        if (passTexture_ != nullptr) SDL_DestroyTexture(passTexture_);
        passTexture_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                         rect.w, rect.h);
        passTextureSize_ = {rect.w, rect.h};
        if (passTexture_ == nullptr) {
            Debug::LogError(std::string("render: cannot make the post-process texture: ") +
                            SDL_GetError());
            return;
        }
    }
    SDL_UpdateTexture(passTexture_, nullptr, passImage_.data(), passImage_.pitch());
    SDL_SetTextureBlendMode(passTexture_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(sdl_, passTexture_, nullptr, &rect);
    ++stats_.drawCalls;
}

void Renderer::EndFrame() {
    PlanCover();
    DrawOverlay();
    overlay_.Clear();
    PruneCache();
}

// ---- texture cache ------------------------------------------------------------------------------

SDL_Texture* Renderer::TextureFor(const Texture& texture) {
    return CachedTexture(texture.id(), texture.version(), nullptr, &texture.image());
}

SDL_Texture* Renderer::TextureFor(const Texture& texture, SDL_BlendMode blend, SDL_Color tint) {
    // Ids are counted from 1 and never reach the top bits, which tell the ways apart.
    constexpr int kSmallTexels = 128 * 128;
    const uint64_t way = (blend != SDL_BLENDMODE_BLEND ? 1u : 0u) |
                         (tint.r != 255 || tint.g != 255 || tint.b != 255 ? 2u : 0u) |
                         (tint.a != 255 ? 4u : 0u);
    if (way == 0 || !software_ || texture.width() * texture.height() > kSmallTexels)
        return TextureFor(texture);
    return CachedTexture(texture.id() | (way << 60), texture.version(), nullptr, &texture.image());
}

SDL_Texture* Renderer::CachedTexture(uint64_t id, uint32_t version, SDL_Surface* surface,
                                     const Image* image) {
    Cached& c = cache_[id];
    c.lastFrame = frame_;
    if (c.texture != nullptr && c.version == version) return c.texture;
    if (c.texture != nullptr) SDL_DestroyTexture(c.texture);
    c.texture = nullptr;
    c.version = version;
    if (surface != nullptr) {
        c.texture = SDL_CreateTextureFromSurface(sdl_, surface);
    } else if (image != nullptr && !image->empty()) {
        // Uploaded as ARGB8888, the software renderer's own format: its copies from it run two
        // to three times faster than from RGBA, and GPU renderers take it as readily.
        const int w = image->width(), h = image->height(), pitch = w * 4;
        c.texture =
            SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (c.texture != nullptr) {
            uploadScratch_.resize(static_cast<size_t>(pitch) * static_cast<size_t>(h));
            SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, image->data(), image->pitch(),
                              SDL_PIXELFORMAT_ARGB8888, uploadScratch_.data(), pitch);
            SDL_UpdateTexture(c.texture, nullptr, uploadScratch_.data(), pitch);
        }
    }
    if (c.texture == nullptr) {
        Debug::LogError(std::string("render: cannot upload a texture: ") + SDL_GetError());
        cache_.erase(id);
        return nullptr;
    }
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    return c.texture;
}

size_t Renderer::ScaledKeyHash::operator()(const ScaledKey& k) const {
    uint64_t h = k.textureId * 0x9E3779B97F4A7C15ull;
    for (int v : {static_cast<int>(k.version), k.src.x, k.src.y, k.src.w, k.src.h, k.w, k.h})
        h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
    return static_cast<size_t>(h ^ (h >> 29));
}

SDL_Texture* Renderer::ScaledTexture(const Texture& texture, const SDL_Rect& src, int w, int h,
                                     SDL_Color tint) {
    // Worth it only for what stays on screen at one size; a part drawn once, or resized each
    // frame (a tween), is scaled as it is drawn. Nothing larger than the target is kept.
    if (w <= 0 || h <= 0 ||
        static_cast<int64_t>(w) * h > static_cast<int64_t>(targetSize_.x) * targetSize_.y)
        return nullptr;
    // Tinted and plain copies are kept apart, as in TextureFor(texture, blend, tint).
    const uint64_t way =
        (tint.r != 255 || tint.g != 255 || tint.b != 255 ? 2u : 0u) | (tint.a != 255 ? 4u : 0u);
    const ScaledKey key{texture.id() | (way << 60), texture.version(), src, w, h};
    if (auto it = scaled_.find(key); it != scaled_.end()) {
        it->second.lastFrame = frame_;
        return it->second.texture;
    }
    // A first sighting waits in a small ring, so a part seen once, or at a new size every frame,
    // costs neither a texture nor an allocation.
    const auto seen = std::find(std::begin(firstSightings_), std::end(firstSightings_), key);
    if (seen == std::end(firstSightings_)) {
        firstSightings_[nextSighting_] = key;
        nextSighting_ = (nextSighting_ + 1) % std::size(firstSightings_);
        return nullptr;
    }
    *seen = ScaledKey{};
    Scaled& c = scaled_[key];
    c.lastFrame = frame_;
    const Image& image = texture.image();
    if (src.x < 0 || src.y < 0 || src.x + src.w > image.width() || src.y + src.h > image.height())
        return nullptr;
    SDL_Surface* part =
        SDL_CreateRGBSurfaceWithFormat(0, src.w, src.h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (part != nullptr && out != nullptr) {
        const uint8_t* from = image.data() + static_cast<size_t>(src.y) * image.pitch() +
                              static_cast<size_t>(src.x) * 4;
        SDL_ConvertPixels(src.w, src.h, SDL_PIXELFORMAT_RGBA32, from, image.pitch(),
                          SDL_PIXELFORMAT_ARGB8888, part->pixels, part->pitch);
        // The same nearest-pixel scaling the renderer's own copy does, without blending.
        SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
        if (SDL_BlitScaled(part, nullptr, out, nullptr) == 0)
            c.texture = SDL_CreateTextureFromSurface(sdl_, out);
    }
    SDL_FreeSurface(part);
    SDL_FreeSurface(out);
    return c.texture;
}

void Renderer::PruneCache() {
    // A text image the text renderer let go is never drawn again (each image has its own id).
    if (text_ != nullptr) {
        text_->TakeEvicted(evictedTexts_);
        for (const uint64_t id : evictedTexts_) {
            auto it = cache_.find(id);
            if (it == cache_.end()) continue;
            SDL_DestroyTexture(it->second.texture);
            cache_.erase(it);
        }
    }
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->second.lastFrame + kKeepFrames < frame_) {
            SDL_DestroyTexture(it->second.texture);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.lastFrame + kKeepFrames < frame_) {
            SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

// ---- what the overlay covers --------------------------------------------------------------------

void Renderer::PlanCover() {
    if (cover_.planned) return;
    cover_.planned = true;
    if (!software_ || !leaveOutCovered_) return;
    float sx = 0, sy = 0;
    SDL_RenderGetScale(sdl_, &sx, &sy);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(sdl_, &viewport);
    if (sx != 1 || sy != 1 || viewport.x != 0 || viewport.y != 0) return;
    // Worth the bands it cuts the rest into only when it is large.
    const int64_t least = static_cast<int64_t>(targetSize_.x) * targetSize_.y / 10;
    int64_t best = 0;
    // The overlay's clip stack, followed as DrawOverlay will follow it (its vector is free now).
    std::vector<SDL_Rect>& clips = clipStack_;
    clips.clear();
    const auto commands = overlay_.commands();
    for (size_t i = 0; i < commands.size(); ++i) {
        const SDL_Rect visible = Visible(targetSize_, clips);
        SDL_Rect opaque{};
        if (const auto* sprite = std::get_if<Overlay::SpriteCommand>(&commands[i])) {
            opaque = OpaquePixels(*sprite, visible);
        } else if (const auto* fill = std::get_if<Overlay::FillCommand>(&commands[i])) {
            if (fill->top == fill->bottom && fill->top.a >= 1) {
                const SDL_Rect px = Intersect(PixelsOf(fill->rect, true), visible);
                opaque = {px.x + 1, px.y + 1, px.w - 2, px.h - 2};
            }
        } else if (const auto* clip = std::get_if<Overlay::ClipCommand>(&commands[i])) {
            if (clip->push) {
                clips.push_back(clips.empty() ? clip->rect : Intersect(clips.back(), clip->rect));
            } else if (!clips.empty()) {
                clips.pop_back();
            }
        }
        if (opaque.w <= 0 || opaque.h <= 0) continue;
        const int64_t area = static_cast<int64_t>(opaque.w) * opaque.h;
        if (area >= least && area > best) {
            best = area;
            cover_.valid = true;
            cover_.command = i;
            cover_.rect = opaque;
        }
    }
    clips.clear();
    if (cover_.valid) stats_.coveredPixels = best;
}

SDL_Rect Renderer::OpaquePixels(const Overlay::SpriteCommand& c, const SDL_Rect& visible) const {
    // Only a picture whose pixels are known here, drawn upright; the tests mirror the ways
    // DrawSpriteCommand draws without blending.
    if (c.texture == nullptr || c.sdlTexture != nullptr) return {};
    const double turns = c.angleDeg / 360.0;
    if (turns != std::floor(turns)) return {};
    const Image& image = c.texture->image();
    const SDL_Rect src = c.hasSource ? c.source : SDL_Rect{0, 0, image.width(), image.height()};
    if (src.w <= 0 || src.h <= 0) return {};
    const Texture::RegionLook look = c.texture->Look(src.x, src.y, src.w, src.h);
    const SDL_Color tint = RendererSdlColor(c.tint);
    const SDL_FRect& r = c.rect;
    SDL_Rect px{};
    if (look.uniform) {
        if (RendererSdlColor(glm::vec4(*look.uniform) / 255.0f * c.tint).a != 255) return {};
        px = PlainFill(r, visible);
    } else {
        if (!look.opaque || tint.a != 255) return {};
        if (r.x < 0 || r.y < 0 || r.x + r.w > static_cast<float>(targetSize_.x) ||
            r.y + r.h > static_cast<float>(targetSize_.y))
            return {};
        px = PixelsOf(r, false);
    }
    px = Intersect(px, visible);
    return {px.x + 1, px.y + 1, px.w - 2, px.h - 2};
}

bool Renderer::Hidden(glm::vec2 lo, glm::vec2 hi) const {
    if (hole_ == nullptr) return false;
    const int x0 = static_cast<int>(std::floor(lo.x)) - 1,
              y0 = static_cast<int>(std::floor(lo.y)) - 1;
    const int x1 = static_cast<int>(std::ceil(hi.x)) + 1,
              y1 = static_cast<int>(std::ceil(hi.y)) + 1;
    return Contains(*hole_, {x0, y0, x1 - x0, y1 - y0});
}

void Renderer::FillAround(const SDL_Rect& rect, const SDL_Rect* hole) {
    if (hole == nullptr) {
        SDL_RenderFillRect(sdl_, &rect);
        return;
    }
    SDL_Rect bands[4];
    const int n = Around(rect, *hole, bands);
    if (n > 0) SDL_RenderFillRects(sdl_, bands, n);
}

// ---- overlay: sprites and text ------------------------------------------------------------------

void Renderer::DrawOverlay() {
    stats_.overlayCommands = static_cast<int>(overlay_.commands().size());
    clipStack_.clear();
    SDL_RenderSetClipRect(sdl_, nullptr);
    const auto vertices = overlay_.vertices();
    const auto indices = overlay_.indices();
    const auto commands = overlay_.commands();
    for (size_t index = 0; index < commands.size(); ++index) {
        const Overlay::Command& command = commands[index];
        hole_ = cover_.valid && index < cover_.command ? &cover_.rect : nullptr;
        if (const auto* fill = std::get_if<Overlay::FillCommand>(&command)) {
            const bool opaque = fill->top.a >= 1 && fill->bottom.a >= 1;
            SDL_SetRenderDrawBlendMode(sdl_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            if (fill->top == fill->bottom) {
                const SDL_Color col = RendererSdlColor(fill->top);
                SDL_SetRenderDrawColor(sdl_, col.r, col.g, col.b, col.a);
                FillAround(PixelsOf(fill->rect, true), hole_);
            } else {
                if (Hidden({fill->rect.x, fill->rect.y},
                           {fill->rect.x + fill->rect.w, fill->rect.y + fill->rect.h}))
                    continue;
                GradientRows(sdl_, fill->rect, fill->top, fill->bottom, targetSize_);
            }
        } else if (const auto* sprite = std::get_if<Overlay::SpriteCommand>(&command)) {
            if (!DrawSpriteCommand(*sprite)) continue;
        } else if (const auto* geometry = std::get_if<Overlay::GeometryCommand>(&command)) {
            if (hole_ != nullptr && geometry->vertexCount > 0) {
                const auto [lo, hi] =
                    Bounds(vertices.subspan(geometry->firstVertex, geometry->vertexCount));
                if (Hidden(lo, hi)) continue;
            }
            SDL_Texture* tex = geometry->texture != nullptr ? geometry->texture
                               : geometry->sourceTexture != nullptr
                                   ? TextureFor(*geometry->sourceTexture)
                                   : nullptr;
            if (tex == nullptr && geometry->sourceTexture != nullptr) continue;
            if (tex == nullptr) {
                plainScratch_.assign(
                    vertices.begin() + geometry->firstVertex,
                    vertices.begin() + geometry->firstVertex + geometry->vertexCount);
                DrawPlain(
                    plainScratch_.data(), static_cast<int>(geometry->vertexCount),
                    geometry->indexCount > 0 ? indices.data() + geometry->firstIndex : nullptr,
                    static_cast<int>(geometry->indexCount), true);
                ++stats_.drawCalls;
                continue;
            }
            SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
            if (tex != nullptr) {
                SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(tex, 255, 255, 255);
                SDL_SetTextureAlphaMod(tex, 255);
            }
            SDL_RenderGeometry(
                sdl_, tex, vertices.data() + geometry->firstVertex,
                static_cast<int>(geometry->vertexCount),
                geometry->indexCount > 0 ? indices.data() + geometry->firstIndex : nullptr,
                static_cast<int>(geometry->indexCount));
        } else if (const auto* text = std::get_if<Overlay::TextCommand>(&command)) {
            DrawTextCommand(*text);
            continue;
        } else if (const auto* clip = std::get_if<Overlay::ClipCommand>(&command)) {
            if (clip->push) {
                clipStack_.push_back(clipStack_.empty() ? clip->rect
                                                        : Intersect(clipStack_.back(), clip->rect));
            } else if (!clipStack_.empty()) {
                clipStack_.pop_back();
            }
            SDL_RenderSetClipRect(sdl_, clipStack_.empty() ? nullptr : &clipStack_.back());
            continue;
        }
        ++stats_.drawCalls;
    }
    hole_ = nullptr;
    SDL_RenderSetClipRect(sdl_, nullptr);
}

// Sprites go to SDL by the cheapest way that draws the same pixels. SDL's software renderer
// blends at a few nanoseconds a pixel and scales with blending at twice that, while it fills or
// copies without blending ten times faster; and it scales a sprite that reaches past the edge of
// the target through a scratch surface as large as the whole sprite (a popup's 4000-unit dimmer
// cost a 3000 × 3000 pixel image every frame). So:
// - a part of a texture in one colour (the dimmer, the middle of most panels) is a filled
//   rectangle, cut to what is visible;
// - an opaque part under an opaque tint is copied without blending;
// - a sprite that reaches past the target is cut to the visible part first, on texel lines.
bool Renderer::DrawSpriteCommand(const Overlay::SpriteCommand& c) {
    SDL_Texture* tex = c.sdlTexture != nullptr ? c.sdlTexture
                       : c.texture != nullptr  ? TextureFor(*c.texture)
                                               : nullptr;
    if (tex == nullptr) return false;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return false;
    const SDL_Rect src = c.hasSource ? c.source : SDL_Rect{0, 0, tw, th};
    const SDL_FRect& r = c.rect;
    const double turns = c.angleDeg / 360.0;
    const bool rotated = turns != std::floor(turns);
    const float rad = static_cast<float>(c.angleDeg * 3.14159265358979323846 / 180.0);
    const float cs = rotated ? std::cos(rad) : 1.0f, sn = rotated ? std::sin(rad) : 0.0f;
    // The corners, clockwise from the top-left, turned clockwise about the centre.
    const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
    auto corner = [&](float dx, float dy) {
        return glm::vec2(cx + dx * cs - dy * sn, cy + dx * sn + dy * cs);
    };
    const glm::vec2 p[4] = {corner(-r.w * 0.5f, -r.h * 0.5f), corner(r.w * 0.5f, -r.h * 0.5f),
                            corner(r.w * 0.5f, r.h * 0.5f), corner(-r.w * 0.5f, r.h * 0.5f)};
    glm::vec2 lo = p[0], hi = p[0];
    for (const glm::vec2& q : p) {
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    const glm::vec2 target(targetSize_);
    const SDL_Rect shown = Visible(targetSize_, clipStack_);
    const SDL_FRect visible{static_cast<float>(shown.x), static_cast<float>(shown.y),
                            static_cast<float>(shown.w), static_cast<float>(shown.h)};
    if (hi.x <= visible.x || hi.y <= visible.y || lo.x >= visible.x + visible.w ||
        lo.y >= visible.y + visible.h)
        return false;
    if (Hidden(lo, hi)) return false;

    const Texture::RegionLook look =
        c.texture != nullptr ? c.texture->Look(src.x, src.y, src.w, src.h) : Texture::RegionLook{};
    const SDL_Color tint = RendererSdlColor(c.tint);
    const SDL_BlendMode blend =
        look.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (c.sdlTexture == nullptr && c.texture != nullptr)
        if (SDL_Texture* way = TextureFor(*c.texture, blend, tint)) tex = way;
    if (look.uniform && !rotated) {
        const SDL_Color fill = RendererSdlColor(glm::vec4(*look.uniform) / 255.0f * c.tint);
        const SDL_Rect part = PlainFill(r, shown);
        if (fill.a == 0 || part.w <= 0) return false;
        SDL_SetRenderDrawBlendMode(sdl_, fill.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl_, fill.r, fill.g, fill.b, fill.a);
        FillAround(part, hole_);
        return true;
    }
    if (lo.x >= 0 && lo.y >= 0 && hi.x <= target.x && hi.y <= target.y) {
        // SDL's software renderer copies blending twice as fast unscaled: such a sprite is
        // scaled once into a texture of its own and then copied pixel for pixel.
        const int w = static_cast<int>(r.w), h = static_cast<int>(r.h);
        if (software_ && !rotated && blend == SDL_BLENDMODE_BLEND && c.texture != nullptr &&
            (w != src.w || h != src.h)) {
            if (SDL_Texture* scaled = ScaledTexture(*c.texture, src, w, h, tint)) {
                SDL_SetTextureColorMod(scaled, tint.r, tint.g, tint.b);
                SDL_SetTextureAlphaMod(scaled, tint.a);
                SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
                const SDL_FRect at{r.x, r.y, static_cast<float>(w), static_cast<float>(h)};
                SDL_RenderCopyF(sdl_, scaled, nullptr, &at);
                return true;
            }
        }
        SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(tex, tint.a);
        SDL_SetTextureBlendMode(tex, blend);
        SDL_RenderCopyExF(sdl_, tex, c.hasSource ? &c.source : nullptr, &r, c.angleDeg, nullptr,
                          SDL_FLIP_NONE);
        return true;
    }

    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, tint.a);
    SDL_SetTextureBlendMode(tex, blend);
    if (rotated) {
        // A turned picture past the edge (none in the game today) is left to SDL whole.
        SDL_RenderCopyExF(sdl_, tex, &src, &r, c.angleDeg, nullptr, SDL_FLIP_NONE);
        return true;
    }
    // Cut on texel lines: per axis the whole texels that are visible, and the texel partly
    // visible at each end, each piece drawn on whole pixels inside the target. A piece one texel
    // wide shows that texel however far it is cut, so the picture keeps its place to the pixel.
    AxisPieces xs, ys;
    CutAxis(r.x, r.w, src.x, src.w, visible.x, visible.x + visible.w, xs);
    CutAxis(r.y, r.h, src.y, src.h, visible.y, visible.y + visible.h, ys);
    for (int j = 0; j < ys.count; ++j)
        for (int i = 0; i < xs.count; ++i) {
            const SDL_Rect from{xs.texel0[i], ys.texel0[j], xs.texel1[i] - xs.texel0[i],
                                ys.texel1[j] - ys.texel0[j]};
            const SDL_Rect to{xs.px0[i], ys.px0[j], xs.px1[i] - xs.px0[i], ys.px1[j] - ys.px0[j]};
            if (to.w > 0 && to.h > 0 && from.w > 0 && from.h > 0)
                SDL_RenderCopy(sdl_, tex, &from, &to);
        }
    return true;
}

void Renderer::CutAxis(float at, float size, int texel, int texels, float lo, float hi,
                       AxisPieces& out) {
    out.count = 0;
    if (size <= 0 || texels <= 0) return;
    const float k = size / static_cast<float>(texels);  // pixels per texel
    const int first = std::clamp(static_cast<int>(std::floor((lo - at) / k)), 0, texels - 1);
    const int last =
        std::clamp(static_cast<int>(std::ceil((hi - at) / k)), first + 1, texels);  // one past
    const int loPx = static_cast<int>(std::ceil(lo)), hiPx = static_cast<int>(std::floor(hi));
    auto edge = [&](int t) {
        return std::clamp(static_cast<int>(std::lround(at + t * k)), loPx, hiPx);
    };
    auto add = [&](int t0, int t1) {
        const int p0 = edge(t0), p1 = edge(t1);
        if (p1 <= p0) return;
        out.texel0[out.count] = texel + t0;
        out.texel1[out.count] = texel + t1;
        out.px0[out.count] = p0;
        out.px1[out.count] = p1;
        ++out.count;
    };
    // The end texels are cut when they reach past; the ones between are whole.
    const bool cutFirst = at + first * k<lo, cutLast = at + last * k> hi;
    const int wholeFrom = cutFirst ? first + 1 : first, wholeTo = cutLast ? last - 1 : last;
    if (cutFirst) add(first, first + 1);
    if (wholeTo > wholeFrom) add(wholeFrom, wholeTo);
    if (cutLast && (last - 1 > first || !cutFirst)) add(last - 1, last);
}

void Renderer::DrawTextCommand(const Overlay::TextCommand& c) {
    if (text_ == nullptr) return;
    const RenderedText* rendered = text_->Render(c.text, c.style);
    if (rendered == nullptr) return;
    SDL_Texture* tex = CachedTexture(rendered->id, 1, rendered->surface, nullptr);
    if (tex == nullptr) return;
    // The pivot places the text block; the shadow hangs off its lower right.
    const float w = static_cast<float>(rendered->width), h = static_cast<float>(rendered->height);
    const SDL_FRect rect{
        std::round(c.position.x - c.pivot.x * w), std::round(c.position.y - c.pivot.y * h),
        static_cast<float>(rendered->surface->w), static_cast<float>(rendered->surface->h)};
    if (Hidden({rect.x, rect.y}, {rect.x + rect.w, rect.y + rect.h})) return;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, RendererByte(c.style.color.a));
    SDL_RenderCopyF(sdl_, tex, nullptr, &rect);
    ++stats_.drawCalls;
}

}  // namespace platform::render
