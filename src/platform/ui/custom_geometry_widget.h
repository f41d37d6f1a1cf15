#pragma once
// A widget that draws triangles of its own: vertices in the object's local units (the widget's
// origin), each with a colour and texture coordinates, tinted by the widget's colour and alpha.
// The texture is an atlas sprite by name (none: plain colours). Subclasses fill the geometry in
// OnFill, which runs before the next draw after MarkChanged (and before the first).

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/scene/math_types.h"
#include "platform/ui/widget.h"

namespace platform::ui {

struct UiVertex {
    Vector2 position{0, 0};
    Color color{};
    Vector2 uv{0, 0};
};

class CustomGeometryWidget : public Widget {
  public:
    // No indices: every three vertices are a triangle.
    void SetGeometry(std::vector<UiVertex> vertices, std::vector<int> indices = {});
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    void SetTextureSprite(std::string spriteName) { spriteName_ = std::move(spriteName); }
    const std::string& textureSprite() const { return spriteName_; }
    void MarkChanged() { changed_ = true; }

    void Draw(render::Overlay& overlay, const WidgetDraw& at) override;

  protected:
    virtual void OnFill(std::vector<UiVertex>& /*vertices*/, std::vector<int>& /*indices*/) {}

  private:
    std::vector<UiVertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Vertex> screen_;
    std::string spriteName_;
    bool changed_ = true;
};

}  // namespace platform::ui
