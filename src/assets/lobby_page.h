#pragma once
// The lobby page of the game UI: the shared HUD, the shop buttons down the left, the ad offers
// down the right, the race button beside the runner, the four stat rows along the bottom, the
// floating "+gold" over the runner and the full-screen tap area beneath it all. The middle of
// the screen stays clear so the runner shows.

namespace platform {
class Transform;
class World;
}  // namespace platform

namespace game {
class LobbyUi;
}

namespace assets {

class LobbyPage {
  public:
    static game::LobbyUi* Build(platform::World& world, platform::Transform* root);
};

}  // namespace assets
