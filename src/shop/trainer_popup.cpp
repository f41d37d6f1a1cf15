/*
 * Builds the trainer list for the current tab and keeps the rows in step after a purchase.
 * Refresh(true) filters the trainers of the arena in use into _traners and sets the list's range
 * from their number; the list then calls OnInitializeItem, which binds a recycled row to one
 * entry. That entry's position is also the row's ListIdx, by which OnSelectItem tells the buying
 * row from the others.
 */
#include "shop/trainer_popup.h"

#include "core/game_mgr_util.h"
#include "data/arena.h"
#include "data/resource_mgr.h"
#include "data/trainer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/label.h"
#include "platform/ui/recycled_list.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/toggle.h"
#include "services/sound_mgr.h"
#include "shop/shop_rows.h"
#include "shop/trainer_list_ui.h"
#include "state/game_info.h"
#include "state/inven_info.h"
#include "state/res_lookup.h"
#include "util/text_format.h"

namespace game {

void TrainerPopup::SetupDialog() {
    Popup::SetupDialog();
    Refresh(true);
    RefreshTab(_curTabIdx, true);
}

// _listUis only grows, so refs whose row no longer exists are left out here.
std::vector<TrainerListUi*> TrainerPopup::listUis() const {
    std::vector<TrainerListUi*> out;
    for (const auto& ref : _listUis)
        if (TrainerListUi* row = ref.Get()) out.push_back(row);
    return out;
}

void TrainerPopup::Refresh(bool resetList) {
    if (resetList) {
        _traners.clear();
        const InvenInfo& inven = GameMgrUtil::gameInfo().invenInfo();
        if (const Res::Arena* arena = ResLookup::Arena(inven.UsedArena())) {
            for (const std::string& id : arena->_trainers) {
                const Res::Trainer* tr = ResLookup::Trainer(id);
                // The category is compared with the tab number itself, so a trainer whose category
                // is neither 0 nor 1 appears on no tab.
                if (tr && tr->_category == _curTabIdx) _traners.push_back(id);
            }
        }
    }
    if (platform::ui::RecycledList* list = _uiWrap.Get()) {
        list->onInitializeItem = [ref = platform::Ref<TrainerPopup>(this)](
                                     platform::SceneObject& row, int wrapIndex, int realIndex) {
            if (TrainerPopup* self = ref.Get()) self->OnInitializeItem(row, wrapIndex, realIndex);
        };
        // Three trainers give the range -2 to 0.
        ShopRows::Bound(*list, static_cast<int>(_traners.size()));
        list->SortBasedOnScrollMovement();
    }
    if (platform::ui::ScrollView* view = _scrollView.Get()) view->ResetPosition();
    if (!resetList) {
        for (TrainerListUi* row : listUis())
            if (row->sceneObject().activeInHierarchy()) row->Refresh();
    }
}

void TrainerPopup::OnInitializeItem(platform::SceneObject& row, int, int realIndex) {
    TrainerListUi* ui = ShopRows::RowUi<TrainerListUi>(row, _listUis);
    if (!ui) return;
    // Rows count downwards from 0, so real index -2 becomes 2, the third trainer.
    const int r = realIndex < 0 ? -realIndex : realIndex;
    if (r >= static_cast<int>(_traners.size())) {
        row.SetActive(false);
        return;
    }
    // The same row object may have been hidden earlier for an index past the end, so it has to be
    // switched on again.
    row.SetActive(true);
    ui->SetInfo(this, r, _traners[static_cast<size_t>(r)]);
}

void TrainerPopup::RefreshTab(int index, bool setToogle) {
    for (int i = 0; i < kTabCount; ++i) {
        if (platform::ui::Label* lb = _tabLbs[static_cast<size_t>(i)].Get())
            lb->SetText(ResourceMgr::GetCapt(FormatText("trainer_tab_{0}", i)));
        if (setToogle && i == index) {
            // Quietly: the tab is already built, a notification would build it again.
            if (platform::ui::Toggle* tab = _panelTabs[static_cast<size_t>(i)].Get())
                tab->SetValue(true, false);
        }
    }
}

void TrainerPopup::ClickTab(int idx) {
    SoundMgr::PlayClickSound();
    // The tab must change before Refresh(true), which filters by _curTabIdx.
    _curTabIdx = idx;
    Refresh(true);
    RefreshTab(_curTabIdx, false);
}

// Inactive rows can be skipped: OnInitializeItem calls SetInfo when it binds a row, and that
// rereads every figure.
void TrainerPopup::OnSelectItem(int id) {
    for (TrainerListUi* row : listUis())
        if (row->ListIdx() != id && row->sceneObject().activeInHierarchy()) row->Refresh();
}

void TrainerPopup::OnClickFirstTabBt() {
    ClickTab(0);
}
void TrainerPopup::OnClickSecondTabBt() {
    ClickTab(1);
}

void TrainerPopup::OnClickCloseBt() {
    SoundMgr::PlayClickSound();
    OnClickBackBt();
}

void TrainerPopup::OnClickBackBt() {
    ProcHide(BtResultType::kCancel);
}

}  // namespace game
