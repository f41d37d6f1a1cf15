#pragma once
// What the shop lists share: the row range of their recycled lists and the row component of a
// row object, made by the row's UIPrefabLoader the first time the row is initialised.

#include <vector>

#include "fx/ui_prefab_loader.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/recycled_list.h"

namespace game {

class ShopRows {
  public:
    // Rows run 0, -1, -2, ... downwards, one per entry: the lowest allowed number is
    // -(count - 1), so a list scrolled to its end stops at its last entry with no empty slot
    // under it. An empty list gets a range that allows no row at all; a list of one entry is the
    // range 0..0, held as a limit.
    static void Bound(platform::ui::RecycledList& list, int count) {
        list.limited = true;
        list.SetMaxIndex(0);
        list.SetMinIndex(count > 0 ? -(count - 1) : 1);
    }

    // The row component T of the row's first loaded item; the first call on a row loads its
    // items and records the new component in `made` (which only grows). Null for a row without
    // a UIPrefabLoader or whose item lacks T.
    template <class T>
    static T* RowUi(platform::SceneObject& row, std::vector<platform::Ref<T>>& made) {
        auto* loader = row.GetComponent<UIPrefabLoader>();
        if (!loader) return nullptr;
        const bool first = loader->itemList().empty();
        if (first) loader->CreateItem();
        platform::SceneObject* item = loader->firstItem();
        T* ui = item ? item->GetComponent<T>() : nullptr;
        if (first && ui) made.emplace_back(ui);
        return ui;
    }
};

}  // namespace game
