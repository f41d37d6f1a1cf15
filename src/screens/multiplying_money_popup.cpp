#include "screens/multiplying_money_popup.h"

#include <any>

#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite_widget.h"
#include "screens/reward_flight.h"
#include "services/sound_mgr.h"
#include "ui/popup_widgets.h"

namespace game {

using popup_widgets::SetActive;

void MultiplyingMoneyPopup::SetupDialog() {
    Popup::SetupDialog();
    SetActive(_earnedMoneyUi, false);
    SetActive(_doubleEarnBt, reward_flight::IsOnline());
}

void MultiplyingMoneyPopup::Update() {
    Popup::Update();
    platform::ui::Button* bt = _doubleEarnBt.Get();
    if (bt && bt->sceneObject().activeSelf()) bt->SetEnabled(reward_flight::IsRewardAdReady());
}

void MultiplyingMoneyPopup::OnClickCloseBt() {
    SoundMgr::PlayClickSound();
    OnClickBackBt();
}

void MultiplyingMoneyPopup::OnClickBackBt() {
    if (_adShowing) return;
    SetActive(_doubleEarnBt, false);
    ProcEarnDisp();
}

void MultiplyingMoneyPopup::OnClickDoubleEarnBt() {
    if (_adShowing || _closed) return;
    _canClose = false;
    _adShowing = true;
    SetActive(_doubleEarnBt, false);
    // Either answer flies a moment later: the multiplied amount, or the base one.
    reward_flight::ShowVideoFor(
        *this,
        [this](bool rewarded) {
            if (!rewarded) _canClose = true;
            return true;
        },
        [this](bool rewarded) {
            if (rewarded)
                ProcDoubleEarnDisp();
            else
                ProcEarnDisp();
        });
}

void MultiplyingMoneyPopup::ProcEarnDisp() {
    platform::SceneObject* ui = _earnedMoneyUi.Get();
    // A flight already on its way keeps going: pressing again neither restarts it nor pays twice.
    if (_closed || (ui && ui->activeSelf())) return;
    SetActive(_closeBt, false);
    if (platform::ui::SpriteWidget* bg = _bgSp.Get()) bg->SetAlpha(kFlightBgAlpha);
    if (!ui) {
        // A template without the flight cannot tell its end: the flight is over at once.
        FinishEarnedMoneyTw();
        return;
    }
    ui->SetActive(true);
    reward_flight::ReplayTweens(*ui);
}

void MultiplyingMoneyPopup::ProcDoubleEarnDisp() {
    _earnedDouble = true;
    ShowMultipliedAmounts();
    ProcEarnDisp();
}

void MultiplyingMoneyPopup::FinishEarnedMoneyTw() {
    if (_closed) return;
    _closed = true;
    SetActive(_earnedMoneyUi, false);
    _canClose = true;
    OnFlightEnded();
    ProcHide(BtResultType::kOk, std::any(_earnedDouble));
}

}  // namespace game
