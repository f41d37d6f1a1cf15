#pragma once
// Pieces of the reward popups' icon flights: an amount label that pops up and fades, and icons
// that fly from the popup to a counter on the screen. Flight objects sit directly under the
// popup's root group at the canvas centre, so their local positions are canvas positions and a
// flight's destination is the counter's canvas position.
//
// Timing of one flight: the label pops (kPopSec), then the icons leave one after another
// (kIconStaggerSec apart) and each takes kFlySec to arrive.

#include <functional>
#include <string>

#include "platform/scene/math_types.h"
#include "platform/scene/world.h"

namespace platform::ui {
class Label;
class PositionTween;
class SpriteWidget;
}  // namespace platform::ui

namespace assets {

class FlightKit {
  public:
    static constexpr float kPopSec = 0.35f;
    static constexpr float kFlySec = 0.7f;
    static constexpr float kIconStaggerSec = 0.07f;

    static const platform::Color kGoldText;
    static const platform::Color kGemText;

    // A bold amount label that grows in over kPopSec, on a plate when it shows over the amount
    // the popup offered.
    static platform::ui::Label* PopLabel(platform::World& w, platform::SceneObject& parent,
                                         std::string name, platform::Vector3 pos, int fontSize,
                                         platform::Color color, bool plate = true);
    // One icon flying from `from` (to is set by the popup), leaving after `delaySec`, shrinking as
    // it goes. `onArrive` (may be empty) runs when it lands.
    static platform::ui::PositionTween* Icon(platform::World& w, platform::SceneObject& parent,
                                             std::string name, std::string sprite,
                                             platform::Vector3 from, float size, float delaySec,
                                             std::function<void()> onArrive = {});
    // A cluster of coins around one flying object: the object is the flight, the coins its
    // children, so the whole heap travels together.
    static platform::ui::PositionTween* Cluster(platform::World& w, platform::SceneObject& parent,
                                                std::string name, std::string sprite,
                                                platform::Vector3 from, float delaySec,
                                                std::function<void()> onArrive = {});
    // A soft round glow behind an icon.
    static platform::ui::SpriteWidget* Glow(platform::World& w, platform::SceneObject& parent,
                                            platform::Vector3 pos, float size,
                                            platform::Color color);
};

}  // namespace assets
