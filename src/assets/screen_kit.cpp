/*
 * Builds widgets for UI screens out of plain scene objects. The helpers build on each other: Node
 * creates the placed object, Sprite and Text put a widget on it, and the buttons and the bar
 * combine sprites with a control component. Depth sets the stacking, with parts that lie on top
 * given depth + 1. Callers get a pointer to the main component and can go on adjusting it.
 */
#include "assets/screen_kit.h"

#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/scale_tween.h"
#include "platform/ui/slider.h"

namespace assets {

using platform::SceneObject;
using platform::Transform;
using platform::Vector2;
using platform::Vector3;
using platform::ui::SpriteType;
using platform::ui::SpriteWidget;

SceneObject* ScreenKit::Node(Transform* parent, const std::string& name, Vector2 pos) {
    SceneObject* o = w_.CreateObject(name, parent);
    o->transform().SetLocalPosition(Vector3(pos.x, pos.y, 0));
    return o;
}

SpriteWidget* ScreenKit::Sprite(Transform* parent, const std::string& name,
                                const std::string& sprite, Vector2 pos, Vector2 size, int depth,
                                SpriteType type, platform::Color color) {
    SceneObject* o = Node(parent, name, pos);
    auto* s = o->AddComponent<SpriteWidget>();
    s->SetSpriteName(sprite);
    s->SetSize(size);
    s->SetDepth(depth);
    s->SetType(type);
    s->SetColor(color);
    return s;
}

platform::ui::Label* ScreenKit::Text(Transform* parent, const std::string& name,
                                     const std::string& text, Vector2 pos, Vector2 size,
                                     int fontSize, int depth, platform::render::TextAlign align,
                                     platform::Color color) {
    SceneObject* o = Node(parent, name, pos);
    auto* lb = o->AddComponent<platform::ui::Label>();
    lb->SetText(text);
    lb->SetSize(size);
    lb->SetFontSize(fontSize);
    lb->SetDepth(depth);
    lb->SetAlignment(align);
    lb->SetColor(color);
    // Weight, outline and shadow are not parameters, so labels made here share one style.
    lb->SetBold(true);
    lb->SetOutline(kInk);
    lb->SetShadow(platform::Color{0, 0, 0, 0.45f});
    return lb;
}

platform::ui::Button* ScreenKit::ButtonSprite(Transform* parent, const std::string& name,
                                              const std::string& sprite, Vector2 pos, Vector2 size,
                                              int depth) {
    SpriteWidget* bg = Sprite(parent, name, sprite, pos, size, depth, SpriteType::Sliced);
    // The button goes on the sprite's own object, so control and background share one transform.
    return bg->sceneObject().AddComponent<platform::ui::Button>();
}

platform::ui::Button* ScreenKit::RoundButton(Transform* parent, const std::string& name,
                                             const std::string& icon, Vector2 pos, float diameter,
                                             int depth) {
    SpriteWidget* bg = Sprite(parent, name, "ui_round_button", pos, {diameter, diameter}, depth);
    // The icon is a child of the background, so it moves and scales with it; at 62 percent of the
    // diameter it leaves a margin all round.
    Sprite(&bg->transform(), "Icon", icon, {0, 2}, {diameter * 0.62f, diameter * 0.62f}, depth + 1);
    return bg->sceneObject().AddComponent<platform::ui::Button>();
}

platform::ui::Slider* ScreenKit::Bar(Transform* parent, const std::string& name, Vector2 pos,
                                     Vector2 size, platform::Color fill, int depth) {
    SceneObject* o = Node(parent, name, pos);
    auto* sl = o->AddComponent<platform::ui::Slider>();
    sl->SetSize(size);
    sl->SetDepth(depth);
    sl->SetInteractive(false);
    Sprite(&o->transform(), "Track", "ui_bar_bg", {0, 0}, size, depth, SpriteType::Sliced);
    // The fill sits inside the track's rim and grows from its left edge.
    const float inset = size.y * 0.12f;
    // For a size of 200 by 20 the inset is 2.4: the fill starts at x -97.6 and measures 195.2 by
    // 15.2.
    SpriteWidget* fg =
        Sprite(&o->transform(), "Fill", "ui_bar_fill", {-size.x * 0.5f + inset, 0},
               {size.x - inset * 2, size.y - inset * 2}, depth + 1, SpriteType::Sliced, fill);
    // The x given above is that of the left edge, so the pivot has to be the left middle; with a
    // centred pivot the fill would sit half its width too far left.
    fg->SetPivot({0, 0.5f});
    sl->SetForeground(fg);
    return sl;
}

void ScreenKit::Pulse(SceneObject& obj, float amount, float periodSec) {
    auto* tw = obj.AddComponent<platform::ui::ScaleTween>();
    tw->SetFrom(Vector3(1, 1, 1));
    tw->SetTo(Vector3(1 + amount, 1 + amount, 1));
    // One duration covers one way of the ping-pong, so a period of 1.2 becomes 0.6 out and 0.6
    // back.
    tw->duration = periodSec * 0.5f;
    tw->style = platform::ui::TweenStyle::PingPong;
    tw->SetCurve(platform::ui::TweenCurve::EaseInOut);
}

}  // namespace assets
