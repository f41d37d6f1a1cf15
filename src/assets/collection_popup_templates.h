#pragma once
// Templates of the character collection and the store popup ("Prefabs/Ui/Popup/" + kind) and of
// their list rows, which each list row's UIPrefabLoader builds on first use.

#include <memory>

namespace platform {
class ObjectTemplate;
}

namespace assets {

void RegisterCollectionPopups();

// The row contents (one character, one store entry).
std::shared_ptr<const platform::ObjectTemplate> CharacterRowTemplate();
std::shared_ptr<const platform::ObjectTemplate> StoreRowTemplate();

}  // namespace assets
