/*
 * Drives the result popup from its buttons to the lobby. Continue closes it directly, while home
 * and the advert both go through StartMoneyCount, which hides the buttons and starts the
 * MoneyCount routine. Update polls the advert state and applies a coin value left by
 * RefreshLvCoin.
 */
#include "screens/game_result_popup.h"

#include <string>

#include "core/event_msg.h"
#include "core/game_mgr.h"
#include "core/game_mgr_util.h"
#include "data/resource_mgr.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "screens/reward_flight.h"
#include "services/sound_mgr.h"
#include "services/vanta_service_ctrl.h"
#include "state/battle_info.h"
#include "state/game_info.h"
#include "ui/popup_widgets.h"

namespace game {

using popup_widgets::SetActive;
using popup_widgets::SetText;

void GameResultPopup::Show(PopupBtType dialogType, int32_t baseDepth, int32_t popupIdx,
                           int32_t myPopupCnt, const std::shared_ptr<PopupData>& popupData,
                           ManagerFinishCallback finishCb, PopupFinishCallback closeFinishCb) {
    _popupData = PayloadAs<IntPopupData>(popupData);
    Popup::Show(dialogType, baseDepth, popupIdx, myPopupCnt, popupData, std::move(finishCb),
                std::move(closeFinishCb));
}

void GameResultPopup::SetupDialog() {
    Popup::SetupDialog();
    SetText(_scoreTitleLb, ResourceMgr::GetCapt("score"));
    SetText(_lvCoinLb, std::to_string(_popupData ? _popupData->_value : 0));
    SetActive(_homeBt, false);
    SetText(_continueLb, ResourceMgr::GetCapt("continue"));
    // Scheduled under a name so that the continue and advert handlers can cancel it; otherwise the
    // home button could still appear after their press.
    Invoke(std::string(kShowHomeBt), kHomeBtDelaySec, [this] { SetActive(_homeBt, true); });
}

void GameResultPopup::Update() {
    Popup::Update();
    const bool ready = reward_flight::IsRewardAdReady();
    if (platform::ui::Button* bt = _continueBt.Get()) bt->SetEnabled(ready);
    if (platform::ui::Button* bt = _doubleEarnBt.Get()) bt->SetEnabled(ready);
    // kInvalidValue marks that nothing is waiting. Of several values set between two updates only
    // the last is shown.
    if (_refreshLvCoin != ConstHelper::kInvalidValue) {
        SetText(_lvCoinLb, std::to_string(_refreshLvCoin));
        _refreshLvCoin = ConstHelper::kInvalidValue;
    }
}

void GameResultPopup::OnClickContinue() {
    SoundMgr::PlayClickSound();
    CancelInvoke(kShowHomeBt);
    ProcHide(BtResultType::kOk);
}

void GameResultPopup::OnClickDoubleEarn() {
    SoundMgr::PlayClickSound();
    CancelInvoke(kShowHomeBt);
    VantaServiceCtrl::CustomShowAdsEvent("double");
    // The popup may be gone by the time the advert answers, so the callback holds a Ref and checks
    // it instead of capturing this.
    reward_flight::ShowVideo([self = platform::Ref<GameResultPopup>(this)](bool rewarded) {
        GameResultPopup* p = self.Get();
        if (!p) return;
        // The count starts whether or not the reward was earned; only the flag differs.
        p->_isDouble = rewarded;
        p->StartMoneyCount();
    });
}

void GameResultPopup::OnClickHome() {
    SoundMgr::PlayClickSound();
    StartMoneyCount();
}

void GameResultPopup::StartMoneyCount() {
    // One count per popup: nothing here clears _counting, so a later press or advert answer has no
    // effect. An inactive popup returns before the flag is set.
    if (_counting || !sceneObject().activeInHierarchy()) return;
    _counting = true;
    SetActive(_homeBt, false);
    SetActive(_continueBt, false);
    SetActive(_doubleEarnBt, false);
    StartRoutine(MoneyCount());
}

platform::Routine GameResultPopup::MoneyCount() {
    co_await platform::RealSeconds{kCountWaitSec};
    // The callback captures nothing from the popup and looks the manager up when it runs, so it
    // does not depend on the popup still existing.
    GameMgrUtil::gameInfo().battleInfo().ProcessPlayCountAndTime([] {
        if (GameMgr* mgr = GameMgr::InstanceIfExists())
            mgr->PushEventMsg(EventMsg(GameEventType::GoToLobby, 0, 0));
    });
}

}  // namespace game
