/*
 * Shows the finishing order of a race and lets the player earn an extra reward for watching an
 * advert. Show stores the payload, SetupDialog loads the racers and the prize factor and then
 * starts the list, whose callback fills rows as they are needed. Four flags steer the ending:
 * _canClose gates closing, _adShowing holds it shut while an advert is unanswered or its payment
 * pending, _earnedDouble stops a second payment, and _closed stops a second hide.
 * FinishEarnedMoneyTw, at the end of an icon flight, opens the gate, and after the paid flight
 * also closes the popup.
 */
#include "screens/rank_popup.h"

#include <cmath>
#include <cstdlib>

#include "core/const_helper.h"
#include "core/game_mgr_util.h"
#include "data/arena.h"
#include "data/race.h"
#include "data/racer.h"
#include "data/racer_loader.h"
#include "data/resource_mgr.h"
#include "data/table_load_error.h"
#include "fx/ui_prefab_loader.h"
#include "platform/app/debug.h"
#include "platform/app/random.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/position_tween.h"
#include "platform/ui/recycled_list.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite_widget.h"
#include "screens/rank_list_ui.h"
#include "screens/reward_flight.h"
#include "services/sound_mgr.h"
#include "shop/shop_rows.h"
#include "sim/race_prize.h"
#include "state/game_info.h"
#include "state/res_lookup.h"
#include "ui/popup_widgets.h"

namespace game {

using popup_widgets::SetActive;
using popup_widgets::SetText;
using reward_flight::AmountText;

namespace {

// Hue, saturation and value, each 0..1, as an opaque colour.
platform::Color FromHsv(float h, float s, float v) {
    const float h6 = (h - std::floor(h)) * 6;
    // The remainder keeps the sector in 0..5 even if rounding brings h6 to 6. Worked through for h
    // 0.25, s 0.5, v 1: h6 is 1.5, the sector 1, f 0.5, p 0.5 and q 0.75, giving {0.75, 1, 0.5}.
    const int sector = static_cast<int>(h6) % 6;
    const float f = h6 - std::floor(h6);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

}  // namespace

void RankPopup::Show(PopupBtType dialogType, int32_t baseDepth, int32_t popupIdx,
                     int32_t myPopupCnt, const std::shared_ptr<PopupData>& popupData,
                     ManagerFinishCallback finishCb, PopupFinishCallback closeFinishCb) {
    // Stored before the base call, so SetupDialog finds the payload however early the base class
    // runs it.
    _popupData = PayloadAs<RankPopupData>(popupData);
    Popup::Show(dialogType, baseDepth, popupIdx, myPopupCnt, popupData, std::move(finishCb),
                std::move(closeFinishCb));
}

void RankPopup::SetupDialog() {
    Popup::SetupDialog();
    // The rows read _racers, _rankDecFactor and _color, so all three are settled before FillList
    // hooks up the row callback.
    LoadRace();
    _color = FromHsv(platform::Random::value(), 0.5f, 1);
    FillList();
    const double myPrice = _popupData ? _popupData->_myPrice : 0;
    SetActive(_earnedMoneyUi, true);
    SetText(_earnedMoneyLb, AmountText(myPrice));
    for (const auto& ref : _earnedIconSps) {
        platform::ui::SpriteWidget* sp = ref.Get();
        auto* tw = sp ? sp->sceneObject().GetComponent<platform::ui::PositionTween>() : nullptr;
        if (tw && _popupData) tw->SetTo(_popupData->_targetPos);
    }
    SetActive(_doubleEarnBt, reward_flight::IsOnline());
}

void RankPopup::LoadRace() {
    // The race the race module ran: the one the current arena unlocks.
    try {
        const Res::Arena* arena = ResLookup::Arena(GameMgrUtil::gameInfo().invenInfo().CurrArena());
        const Res::Race* race = arena ? ResLookup::Race(arena->_unlockRace) : nullptr;
        if (!race) {
            platform::Debug::LogWarning(
                "rank: no race record for the current arena; racers unnamed");
            return;
        }
        // Both fields are assigned only after the lookups succeed; on a missing record or a load
        // error they keep their earlier values, and the popup still opens.
        _racers = race->_racers;
        _rankDecFactor = race->_rankDecFactor;
    } catch (const TableLoadError& e) {
        platform::Debug::LogError(std::string("rank: ") + e.what());
    }
}

void RankPopup::FillList() {
    const int32_t n = _popupData ? static_cast<int32_t>(_popupData->_ranks.size()) : 0;
    // -1 makes the row range empty (lowest index 1 above the highest 0): no row at all.
    _totalCount = n > 0 ? n : -1;
    platform::ui::RecycledList* list = _uiWrap.Get();
    if (!list) return;
    // The list holds a handle rather than this, so a row request that arrives after the popup is
    // gone does nothing.
    list->onInitializeItem = [self = platform::Ref<RankPopup>(this)](platform::SceneObject& row,
                                                                     int wrap, int real) {
        if (RankPopup* p = self.Get()) p->OnInitializeItem(row, wrap, real);
    };
    ShopRows::Bound(*list, n);
    list->SortBasedOnScrollMovement();
    if (platform::ui::ScrollView* view = _scrollView.Get()) view->ResetPosition();
}

void RankPopup::OnInitializeItem(platform::SceneObject& row, int /*wrapIndex*/, int realIndex) {
    RankListUi* ui = ShopRows::RowUi<RankListUi>(row, _listUis);
    // A row template without a loader carries its row component itself.
    if (!ui) ui = row.GetComponentInChildren<RankListUi>(true);
    // Only the distance from 0 counts: -2 and 2 both mean the third place.
    const int32_t i = std::abs(realIndex);
    // This test also guards the payload access below: without ranks _totalCount is -1, so every
    // index returns here and a null _popupData is not reached.
    if (i >= _totalCount) {
        row.SetActive(false);
        return;
    }
    row.SetActive(true);
    const int32_t e = _popupData->_ranks[static_cast<size_t>(i)];
    bool player = false;
    std::string name;
    // kInvalidValue among the ranks stands for the player; the other entries are indices into
    // _racers.
    if (e == ConstHelper::kInvalidValue) {
        name = std::string(kPlayerName);
        player = true;
    } else if (e >= 0 && static_cast<size_t>(e) < _racers.size()) {
        ResourceMgr* res = ResourceMgr::Instance();
        const Res::Racer* racer = nullptr;
        try {
            racer = res ? res->racerLoader().GetData(_racers[static_cast<size_t>(e)]) : nullptr;
        } catch (const TableLoadError& err) {
            platform::Debug::LogError(std::string("rank: ") + err.what());
        }
        if (racer) name = racer->_name;
    } else {
        platform::Debug::LogWarning("rank: place " + std::to_string(i) + " names racer " +
                                    std::to_string(e) + " of " + std::to_string(_racers.size()));
    }
    if (!ui) return;
    // The race paid the player's place by the same rule, so the player's row reads what was paid.
    const double prize = RacePrize::Of(_popupData->_firstPrice, _rankDecFactor, i);
    ui->SetInfo(i, name, MoneyType::Gem, prize, player, _color);
}

void RankPopup::Update() {
    Popup::Update();
    platform::ui::Button* bt = _doubleEarnBt.Get();
    if (bt && bt->sceneObject().activeSelf()) bt->SetEnabled(reward_flight::IsRewardAdReady());
}

void RankPopup::FinishEarnedMoneyTw() {
    SetActive(_earnedMoneyUi, false);
    if (_adShowing) return;
    // Must come before OnClickBackBt, which refuses to close while _canClose is false.
    _canClose = true;
    if (_earnedDouble) OnClickBackBt();
}

void RankPopup::OnClickDoubleEarnBt() {
    if (_adShowing || _earnedDouble || _closed) return;
    _canClose = false;
    // Both flags are set before the request because the answer can come back inside the call, as
    // it does without a game manager.
    _adShowing = true;
    SetActive(_doubleEarnBt, false);
    // Rewarded: paid a moment later; otherwise the popup closes at once.
    reward_flight::ShowVideoFor(
        *this,
        [this](bool rewarded) {
            // Leaves _adShowing set through the delay, so neither a tap nor the end of the first
            // flight can close the popup before PayDouble.
            if (rewarded) return true;
            _adShowing = false;
            _canClose = true;
            OnClickBackBt();
            return false;
        },
        [this](bool) { PayDouble(); });
}

void RankPopup::PayDouble() {
    if (_earnedDouble || _closed) return;
    // With a prize of 150 the player gets 300 more; without a payload the reward is 0.
    const double reward = kAdsMultiplier * (_popupData ? _popupData->_myPrice : 0);
    GameMgrUtil::gameInfo().invenInfo().AddMoney(MoneyType::Gem, reward);
    _earnedDouble = true;
    // Cleared before the second flight, whose end would otherwise return early in
    // FinishEarnedMoneyTw and leave the popup unclosable.
    _adShowing = false;
    SetActive(_earnedMoneyUi, true);
    SetText(_earnedMoneyLb, AmountText(reward));
    ReplayFlight();
}

void RankPopup::ReplayFlight() {
    if (platform::ui::Label* lb = _earnedMoneyLb.Get())
        popup_widgets::RestartTweens(lb->sceneObject());
    // The icons fly again; only their position tweens restart.
    for (const auto& ref : _earnedIconSps) {
        platform::ui::SpriteWidget* sp = ref.Get();
        if (!sp) continue;
        for (platform::ui::Tween* tw : platform::ui::Tween::On(sp->sceneObject()))
            if (dynamic_cast<platform::ui::PositionTween*>(tw)) {
                tw->ResetToBeginning();
                tw->PlayForward();
            }
    }
}

void RankPopup::OnClickCloseBt() {
    if (!_canClose) return;
    SoundMgr::PlayClickSound();
    OnClickBackBt();
}

void RankPopup::OnClickBackBt() {
    if (!_canClose || _closed) return;
    _closed = true;
    ProcHide(BtResultType::kCancel);
}

}  // namespace game
