#pragma once
// The in-game UI root's page table: one main screen per page type, as the template lists them.

#include "core/game_types.h"
#include "fx/serializable_dictionary.h"
#include "platform/scene/object.h"

namespace game {

class MainPanelUi;

class MainPanelUiDictionary
    : public SerializableDictionary<GamePageType, platform::Ref<MainPanelUi>> {};

}  // namespace game
