#pragma once
// The UI layer: commands recorded during a frame and drawn above every camera, in the order they
// were recorded, when the renderer ends the frame. Coordinates are SDL pixels of the render target
// (origin top-left, y down); the UI toolkit maps its canvas onto them.
//
// Lifetime: textures passed by pointer must stay alive until the frame ends; the renderer clears
// the commands after drawing them.

#include <SDL.h>

#include <glm/glm.hpp>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/render/text_renderer.h"

namespace platform::render {

class Texture;

class Overlay {
  public:
    struct FillCommand {
        SDL_FRect rect;
        glm::vec4 top, bottom;  // equal for a flat fill
    };
    struct SpriteCommand {
        SDL_Texture* sdlTexture = nullptr;
        const Texture* texture = nullptr;  // used when sdlTexture is null
        bool hasSource = false;
        SDL_Rect source{};
        SDL_FRect rect{};
        glm::vec4 tint{1};
        double angleDeg = 0;  // clockwise about the rectangle's centre
    };
    struct GeometryCommand {
        size_t firstVertex = 0, vertexCount = 0;
        size_t firstIndex = 0, indexCount = 0;
        SDL_Texture* texture = nullptr;
        const Texture* sourceTexture = nullptr;  // used when texture is null
    };
    struct TextCommand {
        std::string_view text;  // the overlay's copy, valid until Clear
        TextStyle style;
        glm::vec2 position;      // where the pivot of the text block goes
        glm::vec2 pivot;         // (0, 0) top-left of the block, (1, 1) bottom-right
        size_t arenaOffset = 0;  // where the copy starts in the overlay's text store
    };
    struct ClipCommand {
        bool push = true;
        SDL_Rect rect{};
    };
    using Command =
        std::variant<FillCommand, SpriteCommand, GeometryCommand, TextCommand, ClipCommand>;

    Overlay() = default;
    // Text commands point into the overlay's own store, so an overlay is not copied.
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    void FillRect(const SDL_FRect& rect, const glm::vec4& color);
    // Vertical gradient from `top` to `bottom`.
    void FillGradient(const SDL_FRect& rect, const glm::vec4& top, const glm::vec4& bottom);
    // `source` in texture pixels, null for the whole texture.
    void DrawSprite(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& rect,
                    const glm::vec4& tint = glm::vec4(1), double angleDeg = 0);
    void DrawSprite(const Texture& texture, const SDL_Rect* source, const SDL_FRect& rect,
                    const glm::vec4& tint = glm::vec4(1), double angleDeg = 0);
    // Custom geometry (widgets with their own shape); no indices draws the vertices as triangles.
    void DrawGeometry(std::span<const SDL_Vertex> vertices, std::span<const int> indices = {},
                      SDL_Texture* texture = nullptr);
    void DrawGeometry(std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                      const Texture& texture);
    void DrawText(std::string_view text, const TextStyle& style, const glm::vec2& position,
                  const glm::vec2& pivot = glm::vec2(0));
    // Clips the commands that follow to `rect` (intersected with any outer clip) until PopClip.
    void PushClip(const SDL_Rect& rect);
    void PopClip();

    // The text engine the frame's text is drawn with, so widgets can measure what they record
    // (labels fitting their box); null when the overlay draws no text.
    TextRenderer* textMeasure() const { return textMeasure_; }
    void SetTextMeasure(TextRenderer* text) { textMeasure_ = text; }

    std::span<const Command> commands() const { return commands_; }
    std::span<const SDL_Vertex> vertices() const { return vertices_; }
    std::span<const int> indices() const { return indices_; }
    bool empty() const { return commands_.empty(); }
    void Clear();

  private:
    std::vector<Command> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    // The frame's texts, one after another: kept between frames, so recording a label copies
    // its text without allocating once the store has grown.
    std::vector<char> textArena_;
    TextRenderer* textMeasure_ = nullptr;
};

}  // namespace platform::render
