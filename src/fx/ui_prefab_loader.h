#pragma once
// Creates a list row's content from a template on first use: `_count` copies under its object,
// each moved from the template's own local position by its index × `_padding` (along x when
// horizontal, along y otherwise). CreateItem does nothing once the items exist, so a recycled
// row calls it every time it is set up.

#include <memory>
#include <vector>

#include "fx/grid_arrangement.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace platform {
class ObjectTemplate;
class SceneObject;
}  // namespace platform

namespace game {

class UIPrefabLoader : public platform::Component {
  public:
    // Template wiring.
    std::shared_ptr<const platform::ObjectTemplate> _createPrefab;
    GridArrangement _arragement = GridArrangement::Horizontal;
    int _count = 1;
    int _padding = 0;

    void CreateItem();
    const std::vector<platform::Ref<platform::SceneObject>>& itemList() const { return _itemList; }
    // The first created item, or null (none yet, or gone).
    platform::SceneObject* firstItem() const {
        return _itemList.empty() ? nullptr : _itemList.front().Get();
    }

  private:
    std::vector<platform::Ref<platform::SceneObject>> _itemList;
};

}  // namespace game
