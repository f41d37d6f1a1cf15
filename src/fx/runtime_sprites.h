#pragma once
// A named set of sprites handed to a template: parallel name and sprite arrays, turned into a
// lookup table when the component wakes.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/component.h"

namespace platform::render {
class Sprite;
}

namespace game {

class RuntimeSprites : public platform::Component {
  public:
    std::string _folderPath;  // kept for the template's bookkeeping; not read
    std::vector<std::string> _names;
    std::vector<std::shared_ptr<const platform::render::Sprite>> _sprites;  // parallel to _names

    void Awake() override;

    // Null, with an error line, for a name that is not in the set.
    std::shared_ptr<const platform::render::Sprite> GetSprite(std::string_view name) const;

  private:
    std::unordered_map<std::string, std::shared_ptr<const platform::render::Sprite>> map_;
};

}  // namespace game
