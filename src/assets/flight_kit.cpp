/*
 * Builds the moving pieces of a reward popup out of PopupKit labels and sprites, then attaches the
 * tweens that play the motion. No state is kept between calls: each function creates its widgets
 * under the given parent and returns a pointer the popup can adjust further. Flights come back as
 * their PositionTween, because the popup still has to set where they end.
 */
#include "assets/flight_kit.h"

#include <array>

#include "assets/popup_kit.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/label.h"
#include "platform/ui/position_tween.h"
#include "platform/ui/scale_tween.h"
#include "platform/ui/sprite_widget.h"

namespace assets {

using platform::SceneObject;
using platform::Vector3;
using platform::World;
namespace ui = platform::ui;

const platform::Color FlightKit::kGoldText{1.0f, 0.84f, 0.25f, 1};
const platform::Color FlightKit::kGemText{0.45f, 0.93f, 1.0f, 1};

namespace {
constexpr int kFlightDepth = 6;  // above the popup's buttons and their labels
}

// The plate is a child of the label, one depth below it (5 against 6), so it draws behind the text
// yet grows together with it.
ui::Label* FlightKit::PopLabel(World& w, SceneObject& parent, std::string name, Vector3 pos,
                               int fontSize, platform::Color color, bool plate) {
    ui::Label* lb =
        PopupKit::Label(w, parent, std::move(name), pos, {520, 100}, fontSize, {}, kFlightDepth);
    lb->SetBold(true);
    lb->SetColor(color);
    lb->SetOutline(platform::Color{0.1f, 0.08f, 0.2f, 0.9f});
    if (plate) {
        // Covers the amount shown before, so a changed amount does not print over it.
        ui::SpriteWidget* bg = PopupKit::Sprite(w, lb->sceneObject(), "Plate", "ui_panel",
                                                {0, 0, 0}, {400, 112}, kFlightDepth - 1);
        bg->SetType(ui::SpriteType::Sliced);
    }
    auto* grow = lb->sceneObject().AddComponent<ui::ScaleTween>();
    grow->SetFrom({0.4f, 0.4f, 1});
    grow->SetTo({1, 1, 1});
    grow->duration = kPopSec;
    grow->SetCurve(ui::TweenCurve::Bounce);
    return lb;
}

// Both ends of the flight start out at `from`, so the icon has nowhere to go until the caller sets
// the end. The shrink is a second tween: it needs the same delay and duration, or the icon would
// change size before it leaves or after it lands.
ui::PositionTween* FlightKit::Icon(World& w, SceneObject& parent, std::string name,
                                   std::string sprite, Vector3 from, float size, float delaySec,
                                   std::function<void()> onArrive) {
    ui::SpriteWidget* sp = PopupKit::Sprite(w, parent, std::move(name), std::move(sprite), from,
                                            {size, size}, kFlightDepth);
    auto* fly = sp->sceneObject().AddComponent<ui::PositionTween>();
    fly->SetFrom(from);
    fly->SetTo(from);
    fly->delay = delaySec;
    fly->duration = kFlySec;
    fly->SetCurve(ui::TweenCurve::EaseIn);
    // Calling an empty std::function throws, so an empty callback is not registered at all.
    if (onArrive) fly->AddOnFinished(std::move(onArrive));
    auto* shrink = sp->sceneObject().AddComponent<ui::ScaleTween>();
    shrink->SetFrom({1, 1, 1});
    shrink->SetTo({0.55f, 0.55f, 1});
    shrink->delay = delaySec;
    shrink->duration = kFlySec;
    shrink->SetCurve(ui::TweenCurve::EaseIn);
    return fly;
}

ui::PositionTween* FlightKit::Cluster(World& w, SceneObject& parent, std::string name,
                                      std::string sprite, Vector3 from, float delaySec,
                                      std::function<void()> onArrive) {
    // The sprite name is copied here, not moved, because the loop below needs it again for the
    // coins.
    ui::PositionTween* fly =
        Icon(w, parent, std::move(name), sprite, from, 72, delaySec, std::move(onArrive));
    static constexpr std::array<Vector3, 4> kHeap = {Vector3{-38, 18, 0}, Vector3{36, 24, 0},
                                                     Vector3{-20, -30, 0}, Vector3{30, -22, 0}};
    int i = 0;
    // The coins have no tweens of their own: their offsets are local to the flying sprite, so they
    // travel and shrink through it and only that one object reports an arrival.
    for (const Vector3& offset : kHeap)
        PopupKit::Sprite(w, fly->sceneObject(), "Coin" + std::to_string(i++), sprite, offset,
                         {56, 56}, kFlightDepth);
    return fly;
}

ui::SpriteWidget* FlightKit::Glow(World& w, SceneObject& parent, Vector3 pos, float size,
                                  platform::Color color) {
    ui::SpriteWidget* glow =
        PopupKit::Sprite(w, parent, "Glow", "ui_round_button", pos, {size, size});
    glow->SetColor(color);
    return glow;
}

}  // namespace assets
