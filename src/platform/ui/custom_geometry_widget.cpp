/*
 * Keeps triangles in local units and converts them to tinted screen vertices at each draw, so
 * moving or recolouring the widget needs no refill. Geometry comes either from SetGeometry or from
 * OnFill, with changed_ deciding whether OnFill runs first.
 */
#include "platform/ui/custom_geometry_widget.h"

#include <algorithm>
#include <cmath>

#include "platform/render/overlay.h"
#include "platform/render/texture.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/ui_root.h"

namespace platform::ui {

void CustomGeometryWidget::SetGeometry(std::vector<UiVertex> vertices, std::vector<int> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // Cancels a pending fill, so OnFill does not run over the geometry just set.
    changed_ = false;
}

void CustomGeometryWidget::Draw(render::Overlay& overlay, const WidgetDraw& at) {
    if (changed_) {
        // Cleared before OnFill, so a MarkChanged made inside it asks for another fill at the next
        // draw. OnFill receives the previous geometry, not empty lists.
        changed_ = false;
        OnFill(vertices_, indices_);
    }
    if (vertices_.empty() || at.root == nullptr) return;
    auto byte = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    // Kept as a member so its storage is reused between draws.
    screen_.resize(vertices_.size());
    for (size_t i = 0; i < vertices_.size(); ++i) {
        const UiVertex& v = vertices_[i];
        const Vector2 p = at.root->CanvasToScreen(at.canvas.Apply(v.position));
        screen_[i].position = {p.x, p.y};
        screen_[i].color = {byte(v.color.r * at.tint.r), byte(v.color.g * at.tint.g),
                            byte(v.color.b * at.tint.b), byte(v.color.a * at.tint.a)};
        screen_[i].tex_coord = {v.uv.x, v.uv.y};
    }
    const AtlasSprite* s = spriteName_.empty() ? nullptr : SpriteAtlas::Find(spriteName_);
    // A name with no sprite draws nothing, whereas a sprite without a texture falls back to plain
    // colours.
    if (!spriteName_.empty() && s == nullptr) {
        SpriteAtlas::ReportMissing(spriteName_);
        return;
    }
    if (s != nullptr && s->texture)
        overlay.DrawGeometry(screen_, indices_, *s->texture);
    else
        overlay.DrawGeometry(screen_, indices_);
}

}  // namespace platform::ui
