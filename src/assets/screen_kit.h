#pragma once
// Builds the pieces the game's screens are made of, in the look the UI sprites set: dark rimmed
// panels, chunky buttons, capsule bars, white text with a dark outline. Positions and sizes are
// canvas units (720 × 1280, origin at the centre, y up), relative to the parent.

#include <string>

#include "platform/render/text_renderer.h"
#include "platform/scene/math_types.h"
#include "platform/ui/sprite_widget.h"

namespace platform {
class SceneObject;
class Transform;
class World;
}  // namespace platform

namespace platform::ui {
class Button;
class Label;
class Slider;
}  // namespace platform::ui

namespace assets {

class ScreenKit {
  public:
    // The dark edge of text and icons.
    static constexpr platform::Color kInk{0.07f, 0.09f, 0.2f, 1};
    static constexpr platform::Color kWhite{1, 1, 1, 1};
    static constexpr platform::Color kGoldText{1.0f, 0.86f, 0.3f, 1};

    explicit ScreenKit(platform::World& world) : w_(world) {}

    platform::SceneObject* Node(platform::Transform* parent, const std::string& name,
                                platform::Vector2 pos = {0, 0});
    platform::ui::SpriteWidget* Sprite(
        platform::Transform* parent, const std::string& name, const std::string& sprite,
        platform::Vector2 pos, platform::Vector2 size, int depth,
        platform::ui::SpriteType type = platform::ui::SpriteType::Simple,
        platform::Color color = kWhite);
    // Outlined text; `size` is the box the alignment works in.
    platform::ui::Label* Text(
        platform::Transform* parent, const std::string& name, const std::string& text,
        platform::Vector2 pos, platform::Vector2 size, int fontSize, int depth,
        platform::render::TextAlign align = platform::render::TextAlign::Center,
        platform::Color color = kWhite);
    // A sliced button background with a Button on the same object.
    platform::ui::Button* ButtonSprite(platform::Transform* parent, const std::string& name,
                                       const std::string& sprite, platform::Vector2 pos,
                                       platform::Vector2 size, int depth);
    // A round icon button: the round background, the icon on it.
    platform::ui::Button* RoundButton(platform::Transform* parent, const std::string& name,
                                      const std::string& icon, platform::Vector2 pos,
                                      float diameter, int depth);
    // A capsule bar: dark track, a tinted fill whose width follows the value (left edge fixed).
    platform::ui::Slider* Bar(platform::Transform* parent, const std::string& name,
                              platform::Vector2 pos, platform::Vector2 size, platform::Color fill,
                              int depth);
    // A slow pulse of the object's scale, to draw the eye (race and level-up buttons).
    void Pulse(platform::SceneObject& obj, float amount, float periodSec);

  private:
    platform::World& w_;
};

}  // namespace assets
