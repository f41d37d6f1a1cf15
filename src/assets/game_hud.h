#pragma once
// The HUD both main screens share along the top: gold and gems with their icons, the level with
// its experience bar, the stamina bar. Built into a page; the page's screen binds the parts.

#include <string>

namespace platform {
class SceneObject;
class Transform;
}  // namespace platform

namespace platform::ui {
class Label;
class Slider;
}  // namespace platform::ui

namespace assets {

class ScreenKit;

class GameHud {
  public:
    struct Parts {
        platform::ui::Label* money = nullptr;
        platform::ui::Label* gem = nullptr;
        platform::ui::Label* level = nullptr;
        platform::ui::Slider* exp = nullptr;
        platform::ui::Slider* hp = nullptr;
        platform::SceneObject* goldIcon = nullptr;  // direct children of the page: their local
        platform::SceneObject* gemIcon = nullptr;   // positions are page positions
    };

    // Canvas rows of the HUD (centre y).
    static constexpr float kTopRowY = 588;
    static constexpr float kSecondRowY = 516;

    static Parts Build(ScreenKit& kit, platform::Transform* page);
    // The marker over the player's runner (game::PlayerMarker), part of Build.
    static void PlayerTag(ScreenKit& kit, platform::Transform* page);
};

}  // namespace assets
