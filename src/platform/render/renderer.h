#pragma once
// Draws frames into an SDL_Renderer: the window's, or SDL's software renderer on a surface
// (software_canvas.h) for screenshots and image checks.
//
// A frame, in this order:
//   renderer.BeginFrame();                    // clears the whole target (letterbox bars)
//   renderer.DrawCamera(frame, lighting);     // per camera, lowest depth first: background,
//                                             // sorted world triangles, then its passes
//   renderer.overlay().DrawText(...);         // the UI layer, recorded at any time in the frame
//   renderer.EndFrame();                      // draws the overlay above everything
// The overlay recorded before the first camera is drawn also tells the cameras which pixels a
// large opaque panel of it will cover, so they leave those out (the frame looks the same).
// Presenting (SDL_RenderPresent) is the caller's business.
//
// Textures and rendered text are uploaded on first use and kept while they are drawn; one not
// drawn for a few seconds is released.

#include <SDL.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

#include "platform/render/geometry_pipeline.h"
#include "platform/render/image.h"
#include "platform/render/overlay.h"
#include "platform/render/render_list.h"

namespace platform::render {

class TextRenderer;
class Texture;

struct RendererDef {
    SDL_Renderer* sdl = nullptr;   // not owned; outlives the renderer
    TextRenderer* text = nullptr;  // not owned; null draws no text
    // What an opaque overlay panel covers is left out (see Cover); off draws every pixel, the way
    // to check that leaving them out changes none.
    bool leaveOutCovered = true;
    // Blended geometry without a texture is drawn through a 1×1 white texture on SDL's software
    // renderer (see DrawPlain); off gives it to SDL as it is, the way to compare the pixels.
    bool plainThroughTexture = true;
};

struct FrameStats {
    int cameras = 0;
    int triangles = 0;
    int drawCalls = 0;
    int overlayCommands = 0;
    int64_t coveredPixels = 0;          // left out under an opaque overlay panel
    int translucentPlainTriangles = 0;  // blended geometry without a texture (see DrawPlain)
    GeometryStats geometry;             // of the last camera drawn
};

class Renderer {
  public:
    explicit Renderer(const RendererDef& def);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void BeginFrame(const glm::vec4& clearColor = glm::vec4(0, 0, 0, 1));
    // A camera whose targetSize is zero takes the render target's size.
    void DrawCamera(const CameraFrame& frame, const SceneLighting& lighting = {});
    Overlay& overlay() { return overlay_; }
    void EndFrame();

    SDL_Renderer* sdl() const { return sdl_; }
    TextRenderer* text() const { return text_; }
    // Uploaded textures kept for reuse (images and texts).
    size_t cachedTextureCount() const { return cache_.size(); }
    glm::ivec2 targetSize() const { return targetSize_; }
    const FrameStats& stats() const { return stats_; }

    // The texture's upload for this renderer (made or refreshed when needed); null on failure.
    SDL_Texture* TextureFor(const Texture& texture);
    // The upload to copy it with this blend and tint. SDL's software renderer works out a
    // texture's copy routine again, allocating, each time its blend or the presence of a colour
    // or alpha tint changes, so a small texture drawn both ways in a frame (an icon tinted here,
    // plain there) gets an upload per way; large ones are shared.
    SDL_Texture* TextureFor(const Texture& texture, SDL_BlendMode blend, SDL_Color tint);

  private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        uint32_t version = 0;
        uint64_t lastFrame = 0;
    };
    struct ScaledKey {
        uint64_t textureId =
            0;  // 0: no texture (texture ids start at 1); the top bits: the tint's way
        uint32_t version = 0;
        SDL_Rect src{};
        int w = 0, h = 0;
        friend bool operator==(const ScaledKey& a, const ScaledKey& b) {
            return a.textureId == b.textureId && a.version == b.version && a.src.x == b.src.x &&
                   a.src.y == b.src.y && a.src.w == b.src.w && a.src.h == b.src.h && a.w == b.w &&
                   a.h == b.h;
        }
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const;
    };
    struct Scaled {
        SDL_Texture* texture = nullptr;
        uint64_t lastFrame = 0;
    };
    SDL_Texture* CachedTexture(uint64_t id, uint32_t version, SDL_Surface* surface,
                               const Image* image);
    // The part `src` of the texture scaled to w × h pixels, made when it is asked for again; null
    // when not (yet) kept.
    SDL_Texture* ScaledTexture(const Texture& texture, const SDL_Rect& src, int w, int h,
                               SDL_Color tint);
    void DrawBackground(const CameraFrame& frame, const SDL_Rect& rect);
    // `band` set: only what may reach those pixels is sent (see Submit).
    void Submit(std::span<const ScreenTriangle> triangles, const SDL_Rect* band = nullptr);
    void RunPasses(const CameraFrame& frame, const SDL_Rect& rect);
    void DrawOverlay();
    void DrawTextCommand(const Overlay::TextCommand& c);
    // False when nothing was drawn (no texture, or nothing of it on screen).
    bool DrawSpriteCommand(const Overlay::SpriteCommand& c);
    // One axis of a sprite cut to [lo, hi): up to three pieces (a cut texel, whole texels, a cut
    // texel), each a texel span and the whole pixels it covers.
    struct AxisPieces {
        int count = 0;
        int texel0[3], texel1[3], px0[3], px1[3];
    };
    static void CutAxis(float at, float size, int texel, int texels, float lo, float hi,
                        AxisPieces& out);
    void PruneCache();
    // Geometry without a texture. SDL's software renderer draws each blended triangle of it
    // through a scratch surface of its own (made, filled, blitted and freed per triangle). So
    // geometry whose vertices are all opaque goes without blending (the same pixels), and the
    // rest samples a 1×1 white texture, a path that blends straight into the target.
    // `vertices` may be rewritten (their texture coordinates).
    void DrawPlain(SDL_Vertex* vertices, int count, const int* indices, int indexCount,
                   bool blended);

    // The largest block of pixels one overlay command paints opaque (a popup's panel), found
    // once a frame on the software renderer. The cameras' pixels there, and what the overlay
    // draws there before that command, would be painted over: they are left out. Everything
    // else is drawn as before, so the frame has the same pixels.
    struct Cover {
        bool planned = false;
        bool valid = false;
        size_t command = 0;  // the index of the overlay command that paints it
        SDL_Rect rect{};
    };
    void PlanCover();
    // The pixels a sprite command is sure to paint opaque, less a pixel all round; empty when
    // it paints none for sure.
    SDL_Rect OpaquePixels(const Overlay::SpriteCommand& c, const SDL_Rect& visible) const;
    // Fills `rect` (whole pixels, as SDL would fill it) but for the part inside `hole`.
    void FillAround(const SDL_Rect& rect, const SDL_Rect* hole);
    // Whether the pixels lo..hi (inclusive) all lie under the cover, for a command drawn before it.
    bool Hidden(glm::vec2 lo, glm::vec2 hi) const;

    SDL_Renderer* sdl_;
    TextRenderer* text_;
    glm::ivec2 targetSize_{0, 0};
    GeometryPipeline pipeline_;
    Overlay overlay_;
    FrameStats stats_;
    uint64_t frame_ = 0;
    std::unordered_map<uint64_t, Cached> cache_;
    std::unordered_map<ScaledKey, Scaled, ScaledKeyHash> scaled_;
    ScaledKey firstSightings_[32];
    size_t nextSighting_ = 0;
    bool software_ = false;  // SDL's software renderer (blending is what costs there)
    bool leaveOutCovered_ = true;
    std::vector<SDL_Vertex> batch_;
    std::vector<SDL_Vertex> plainScratch_;  // overlay geometry copied for DrawPlain
    bool plainThroughTexture_ = true;
    SDL_Texture* white_ = nullptr;  // 1×1, made on first use
    Image passImage_;
    SDL_Texture* passTexture_ = nullptr;
    glm::ivec2 passTextureSize_{0, 0};
    std::vector<SDL_Rect> clipStack_;
    Cover cover_;
    const SDL_Rect* hole_ = nullptr;      // the cover, while drawing the commands below it
    std::vector<uint8_t> uploadScratch_;  // a texture's pixels converted for upload
    std::vector<uint64_t> evictedTexts_;  // text images let go, handed over each frame
};

}  // namespace platform::render
