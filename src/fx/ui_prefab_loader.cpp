/*
 * Instantiates a template under the row's own transform and keeps the copies in a list that, once
 * filled, stops a second run.
 */
#include "fx/ui_prefab_loader.h"

#include "platform/app/debug.h"
#include "platform/scene/world.h"

namespace game {

void UIPrefabLoader::CreateItem() {
    // The list stays empty without a template, so a later call tries again.
    if (!_itemList.empty()) return;
    if (!_createPrefab) {
        platform::Debug::LogWarning("ui: the row '" + sceneObject().name() +
                                    "' has no content template");
        return;
    }
    for (int i = 0; i < _count; ++i) {
        platform::SceneObject* item = world().Instantiate(_createPrefab.get(), &transform());
        if (!item) return;
        platform::Vector3 p = item->transform().localPosition();
        // With padding 80, copies 0, 1 and 2 move by 0, 80 and 160.
        const float step = static_cast<float>(i * _padding);
        if (_arragement == GridArrangement::Horizontal)
            p.x += step;
        else
            p.y += step;
        item->transform().SetLocalPosition(p);
        _itemList.push_back(item);
    }
}

}  // namespace game
