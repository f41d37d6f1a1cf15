#pragma once
// The first scene's UI root page table: one page per page kind, as the template lists them.

#include "fx/serializable_dictionary.h"
#include "platform/scene/object.h"
#include "ui/pregame_page_ui.h"

namespace game {

class PregamePageDictionary
    : public SerializableDictionary<PregamePageUi::PageUiType, platform::Ref<PregamePageUi>> {};

}  // namespace game
