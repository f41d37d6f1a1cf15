#pragma once
// The sprite set the game scene hands the game manager: a round badge per playable character,
// named by the character's icon name, in its colour with a runner silhouette.

#include <memory>
#include <string>
#include <vector>

#include "assets/table_paths.h"

namespace platform::render {
class Sprite;
}

namespace assets {

class PlayableAtlas {
  public:
    struct Entry {
        std::string name;
        std::shared_ptr<const platform::render::Sprite> sprite;
    };
    // Built once per process (the textures are shared by every scene load).
    static const std::vector<Entry>& Badges(const TablePaths& tables);
};

}  // namespace assets
