/*
 * Forwards a buy press to the owning popup; with no owner, only the click sound plays.
 */
#include "shop/store_select_list_ui.h"

#include "platform/scene/scene_object.h"
#include "services/sound_mgr.h"
#include "ui/popup.h"

namespace game {

void StoreSelectListUi::OnClickBuyBt() {
    SoundMgr::PlayClickSound();
    if (Popup* owner = _owner.Get()) owner->OnSelectItem(&sceneObject());
}

}  // namespace game
