/*
 * Records drawing calls as a list of commands whose order is the drawing order. Vertices, indices
 * and text go into shared stores, and each command keeps its offset and length there, so recording
 * many small items needs few allocations. Textures are kept by address only. Clear() ends the
 * frame's commands and stores together, since commands are meaningless without them.
 */
#include "platform/render/overlay.h"

namespace platform::render {

void Overlay::FillRect(const SDL_FRect& rect, const glm::vec4& color) {
    commands_.emplace_back(FillCommand{rect, color, color});
}

void Overlay::FillGradient(const SDL_FRect& rect, const glm::vec4& top, const glm::vec4& bottom) {
    commands_.emplace_back(FillCommand{rect, top, bottom});
}

void Overlay::DrawSprite(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& rect,
                         const glm::vec4& tint, double angleDeg) {
    if (texture == nullptr) return;
    SpriteCommand c;
    c.sdlTexture = texture;
    c.hasSource = source != nullptr;
    // Copied, so the caller's rectangle may go away after the call.
    if (source != nullptr) c.source = *source;
    c.rect = rect;
    c.tint = tint;
    c.angleDeg = angleDeg;
    commands_.emplace_back(c);
}

void Overlay::DrawSprite(const Texture& texture, const SDL_Rect* source, const SDL_FRect& rect,
                         const glm::vec4& tint, double angleDeg) {
    SpriteCommand c;
    // Only the address is kept, so a temporary would dangle by the time the commands are drawn.
    c.texture = &texture;
    c.hasSource = source != nullptr;
    if (source != nullptr) c.source = *source;
    c.rect = rect;
    c.tint = tint;
    c.angleDeg = angleDeg;
    commands_.emplace_back(c);
}

void Overlay::DrawGeometry(std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                           SDL_Texture* texture) {
    if (vertices.empty()) return;
    GeometryCommand c;
    c.firstVertex = vertices_.size();
    c.vertexCount = vertices.size();
    // Indices are stored as passed, not shifted by firstVertex: a second triangle recorded after
    // three vertices has firstVertex 3 and still uses indices 0, 1, 2.
    c.firstIndex = indices_.size();
    c.indexCount = indices.size();
    c.texture = texture;
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    commands_.emplace_back(c);
}

void Overlay::DrawGeometry(std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                           const Texture& texture) {
    const size_t before = commands_.size();
    DrawGeometry(vertices, indices, static_cast<SDL_Texture*>(nullptr));
    // With no vertices the call above records nothing, and back() would then be an earlier command
    // or not exist at all.
    if (commands_.size() > before)
        std::get<GeometryCommand>(commands_.back()).sourceTexture = &texture;
}

void Overlay::DrawText(std::string_view text, const TextStyle& style, const glm::vec2& position,
                       const glm::vec2& pivot) {
    if (text.empty()) return;
    const char* before = textArena_.data();
    const size_t at = textArena_.size();
    textArena_.insert(textArena_.end(), text.begin(), text.end());
    if (textArena_.data() != before) {
        // The store moved: the texts recorded so far point into it again.
        for (Command& c : commands_)
            if (auto* t = std::get_if<TextCommand>(&c))
                t->text = std::string_view(textArena_.data() + t->arenaOffset, t->text.size());
    }
    commands_.emplace_back(TextCommand{std::string_view(textArena_.data() + at, text.size()), style,
                                       position, pivot, at});
}

void Overlay::PushClip(const SDL_Rect& rect) {
    commands_.emplace_back(ClipCommand{true, rect});
}

void Overlay::PopClip() {
    commands_.emplace_back(ClipCommand{false, {}});
}

void Overlay::Clear() {
    // Clearing a vector keeps its capacity, so the next frame records into the same memory.
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    textArena_.clear();
}

}  // namespace platform::render
