/*
 * Answers whether a widget reacts to a tap, where its rectangle lies and which panel holds it.
 * Nothing is cached: each query reads the widget's fields, its object's components or its parents
 * anew. catchesTaps builds on acceptsTaps, and CanvasRect on LocalRect.
 */
#include "platform/ui/widget.h"

#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/ui/panel.h"
#include "platform/ui/ui_root.h"

namespace platform::ui {

bool Widget::acceptsTaps() const {
    if (acceptsTaps_) return true;
    for (const auto& c : sceneObject().components())
        if (auto* e = dynamic_cast<const UiElement*>(c.get());
            e != nullptr && e->isTapHandler() && e->enabled())
            return true;
    return false;
}

bool Widget::catchesTaps(float drawnAlpha) const {
    // Below this alpha an overlay counts as gone: a fade's last frames, an invisible fade.
    constexpr float kShownAlpha = 0.05f;
    return acceptsTaps() || (blocksTaps() && drawnAlpha >= kShownAlpha);
}

bool Widget::takesTaps() const {
    if (acceptsTaps_) return true;
    for (const auto& c : sceneObject().components())
        if (auto* e = dynamic_cast<const UiElement*>(c.get()); e != nullptr && e->handlesTaps())
            return true;
    return false;
}

Rect Widget::LocalRect() const {
    // Size 100 × 40 with pivot (0.5, 0) gives x -50, y 0.
    return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

Rect Widget::CanvasRect() const {
    const CanvasTransform xf = CanvasTransform::Of(transform());
    const Rect local = LocalRect();
    const Vector2 s = xf.scale();
    // A mirrored object has a negative scale; abs keeps the rectangle's width and height positive.
    return Rect::FromCenter(xf.Apply(local.center()),
                            {std::abs(local.width * s.x), std::abs(local.height * s.y)});
}

Panel* Widget::panel() const {
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        if (auto* p = t->sceneObject().GetComponent<Panel>()) return p;
        // Tested after the panel, so a panel on the root's own object counts, while a nested tree
        // never picks up one from the tree around it.
        if (t->sceneObject().GetComponent<UiRoot>() != nullptr) break;
    }
    return nullptr;
}

}  // namespace platform::ui
