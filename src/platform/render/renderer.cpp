#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/app/debug.h"
#include "platform/render/material.h"
#include "platform/render/post_process_pass.h"
#include "platform/render/text_renderer.h"
#include "platform/render/texture.h"

namespace platform::render {
namespace {

constexpr uint64_t kKeepFrames = 180;  // about three seconds at 60 frames per second

Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Color ToSdl(const glm::vec4& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// A vertical gradient as one fill per run of rows that share a colour: SDL's software renderer
// fills rectangles about ten times faster than it rasterises triangles. The caller sets the blend.
void GradientRows(SDL_Renderer* sdl, const SDL_FRect& r, const glm::vec4& top, const glm::vec4& bottom) {
    const int x0 = static_cast<int>(std::lround(r.x)), x1 = static_cast<int>(std::lround(r.x + r.w));
    const int y0 = static_cast<int>(std::lround(r.y)), y1 = static_cast<int>(std::lround(r.y + r.h));
    if (x1 <= x0 || y1 <= y0 || r.h <= 0) return;
    auto rowColor = [&](int y) {
        const float t = std::clamp((static_cast<float>(y) + 0.5f - r.y) / r.h, 0.0f, 1.0f);
        return ToSdl(top + (bottom - top) * t);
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

}  // namespace

Renderer::Renderer(const RendererDef& def) : sdl_(def.sdl), text_(def.text) {
    DASH_ASSERT(sdl_ != nullptr, "Renderer needs an SDL_Renderer");
}

Renderer::~Renderer() {
    for (auto& [id, c] : cache_) SDL_DestroyTexture(c.texture);
    if (passTexture_ != nullptr) SDL_DestroyTexture(passTexture_);
}

void Renderer::BeginFrame(const glm::vec4& clearColor) {
    ++frame_;
    stats_ = {};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    targetSize_ = {w, h};
    SDL_RenderSetClipRect(sdl_, nullptr);
    const SDL_Color c = ToSdl(clearColor);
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

    SDL_RenderSetClipRect(sdl_, &rect);
    DrawBackground(frame, rect);
    const auto triangles = pipeline_.Build(frame, lighting);
    stats_.geometry = pipeline_.stats();
    stats_.triangles += static_cast<int>(triangles.size());
    Submit(triangles);
    RunPasses(frame, rect);
    SDL_RenderSetClipRect(sdl_, nullptr);
}

void Renderer::DrawBackground(const CameraFrame& frame, const SDL_Rect& rect) {
    const CameraState& cam = frame.camera;
    if (cam.clear == ClearMode::Nothing) return;
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    const Material* sky = frame.sky;
    const bool gradient = cam.clear == ClearMode::Sky && sky != nullptr && sky->shader() != nullptr &&
                          sky->shader()->kind == ShaderKind::SkyGradient;
    if (!gradient) {
        const SDL_Color c = ToSdl(cam.backgroundColor);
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
                 glm::vec4(glm::vec3(top), 1), glm::vec4(glm::vec3(horizon), 1));
    ++stats_.drawCalls;
    if (split > 0) {
        const SDL_Color c = ToSdl(horizon);
        SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, 255);
        const SDL_FRect below{static_cast<float>(rect.x), horizonY, static_cast<float>(rect.w),
                              fy + fh - horizonY};
        SDL_RenderFillRectF(sdl_, &below);
        ++stats_.drawCalls;
    }
}

void Renderer::Submit(std::span<const ScreenTriangle> triangles) {
    size_t i = 0;
    while (i < triangles.size()) {
        const Texture* texture = triangles[i].texture;
        const bool blended = triangles[i].blended;
        batch_.clear();
        while (i < triangles.size() && triangles[i].texture == texture && triangles[i].blended == blended) {
            batch_.insert(batch_.end(), triangles[i].v, triangles[i].v + 3);
            ++i;
        }
        SDL_Texture* sdlTexture = texture != nullptr ? TextureFor(*texture) : nullptr;
        if (texture != nullptr && sdlTexture == nullptr) continue;
        if (sdlTexture != nullptr) {
            SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
            SDL_SetTextureAlphaMod(sdlTexture, 255);
        } else {
            SDL_SetRenderDrawBlendMode(sdl_, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        }
        SDL_RenderGeometry(sdl_, sdlTexture, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0);
        ++stats_.drawCalls;
    }
}

void Renderer::RunPasses(const CameraFrame& frame, const SDL_Rect& rect) {
    if (frame.passes.empty()) return;
    if (passImage_.width() != rect.w || passImage_.height() != rect.h) passImage_ = Image(rect.w, rect.h);
    if (SDL_RenderReadPixels(sdl_, &rect, SDL_PIXELFORMAT_RGBA32, passImage_.data(), passImage_.pitch()) != 0) {
        Debug::LogError(std::string("render: cannot read the camera image back: ") + SDL_GetError());
        return;
    }
    for (PostProcessPass* pass : frame.passes) {
        if (pass != nullptr) pass->Apply(passImage_);
    }
    if (passTexture_ == nullptr || passTextureSize_ != glm::ivec2(rect.w, rect.h)) {
        if (passTexture_ != nullptr) SDL_DestroyTexture(passTexture_);
        passTexture_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, rect.w, rect.h);
        passTextureSize_ = {rect.w, rect.h};
        if (passTexture_ == nullptr) {
            Debug::LogError(std::string("render: cannot make the post-process texture: ") + SDL_GetError());
            return;
        }
    }
    SDL_UpdateTexture(passTexture_, nullptr, passImage_.data(), passImage_.pitch());
    SDL_SetTextureBlendMode(passTexture_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(sdl_, passTexture_, nullptr, &rect);
    ++stats_.drawCalls;
}

void Renderer::EndFrame() {
    DrawOverlay();
    overlay_.Clear();
    PruneCache();
}

SDL_Texture* Renderer::TextureFor(const Texture& texture) {
    return CachedTexture(texture.id(), texture.version(), nullptr, &texture.image());
}

SDL_Texture* Renderer::CachedTexture(uint64_t id, uint32_t version, SDL_Surface* surface, const Image* image) {
    Cached& c = cache_[id];
    c.lastFrame = frame_;
    if (c.texture != nullptr && c.version == version) return c.texture;
    if (c.texture != nullptr) SDL_DestroyTexture(c.texture);
    c.texture = nullptr;
    c.version = version;
    if (surface != nullptr) {
        c.texture = SDL_CreateTextureFromSurface(sdl_, surface);
    } else if (image != nullptr && !image->empty()) {
        c.texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      image->width(), image->height());
        if (c.texture != nullptr) SDL_UpdateTexture(c.texture, nullptr, image->data(), image->pitch());
    }
    if (c.texture == nullptr) {
        Debug::LogError(std::string("render: cannot upload a texture: ") + SDL_GetError());
        cache_.erase(id);
        return nullptr;
    }
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    return c.texture;
}

void Renderer::PruneCache() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.lastFrame + kKeepFrames < frame_) {
            SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::DrawOverlay() {
    stats_.overlayCommands = static_cast<int>(overlay_.commands().size());
    clipStack_.clear();
    SDL_RenderSetClipRect(sdl_, nullptr);
    const auto vertices = overlay_.vertices();
    const auto indices = overlay_.indices();
    for (const Overlay::Command& command : overlay_.commands()) {
        if (const auto* c = std::get_if<Overlay::FillCommand>(&command)) {
            const bool opaque = c->top.a >= 1 && c->bottom.a >= 1;
            SDL_SetRenderDrawBlendMode(sdl_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            if (c->top == c->bottom) {
                const SDL_Color col = ToSdl(c->top);
                SDL_SetRenderDrawColor(sdl_, col.r, col.g, col.b, col.a);
                SDL_RenderFillRectF(sdl_, &c->rect);
            } else {
                GradientRows(sdl_, c->rect, c->top, c->bottom);
            }
        } else if (const auto* c = std::get_if<Overlay::SpriteCommand>(&command)) {
            SDL_Texture* tex = c->sdlTexture != nullptr ? c->sdlTexture
                               : c->texture != nullptr  ? TextureFor(*c->texture)
                                                        : nullptr;
            if (tex == nullptr) continue;
            const SDL_Color tint = ToSdl(c->tint);
            SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
            SDL_SetTextureAlphaMod(tex, tint.a);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_RenderCopyExF(sdl_, tex, c->hasSource ? &c->source : nullptr, &c->rect, c->angleDeg,
                              nullptr, SDL_FLIP_NONE);
        } else if (const auto* c = std::get_if<Overlay::GeometryCommand>(&command)) {
            SDL_Texture* tex = c->texture != nullptr         ? c->texture
                               : c->sourceTexture != nullptr ? TextureFor(*c->sourceTexture)
                                                             : nullptr;
            if (tex == nullptr && c->sourceTexture != nullptr) continue;
            SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
            if (tex != nullptr) {
                SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(tex, 255, 255, 255);
                SDL_SetTextureAlphaMod(tex, 255);
            }
            SDL_RenderGeometry(sdl_, tex, vertices.data() + c->firstVertex,
                               static_cast<int>(c->vertexCount),
                               c->indexCount > 0 ? indices.data() + c->firstIndex : nullptr,
                               static_cast<int>(c->indexCount));
        } else if (const auto* c = std::get_if<Overlay::TextCommand>(&command)) {
            DrawTextCommand(*c);
            continue;
        } else if (const auto* c = std::get_if<Overlay::ClipCommand>(&command)) {
            if (c->push) {
                clipStack_.push_back(clipStack_.empty() ? c->rect : Intersect(clipStack_.back(), c->rect));
            } else if (!clipStack_.empty()) {
                clipStack_.pop_back();
            }
            SDL_RenderSetClipRect(sdl_, clipStack_.empty() ? nullptr : &clipStack_.back());
            continue;
        }
        ++stats_.drawCalls;
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
}

void Renderer::DrawTextCommand(const Overlay::TextCommand& c) {
    if (text_ == nullptr) return;
    const RenderedText* rendered = text_->Render(c.text, c.style);
    if (rendered == nullptr) return;
    SDL_Texture* tex = CachedTexture(rendered->id, 1, rendered->surface, nullptr);
    if (tex == nullptr) return;
    // The pivot places the text block; the shadow hangs off its lower right.
    const float w = static_cast<float>(rendered->width), h = static_cast<float>(rendered->height);
    const SDL_FRect rect{std::round(c.position.x - c.pivot.x * w), std::round(c.position.y - c.pivot.y * h),
                         static_cast<float>(rendered->surface->w), static_cast<float>(rendered->surface->h)};
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, Byte(c.style.color.a));
    SDL_RenderCopyF(sdl_, tex, nullptr, &rect);
    ++stats_.drawCalls;
}

}  // namespace platform::render
