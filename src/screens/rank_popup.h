#pragma once
// The race result: the finishing order with each place's prize, gem icons flying from the prize
// to the gem counter, and an advert that pays twice the player's prize once more. The race has
// already paid the prize itself; this popup pays only the advert reward. It closes only with
// kCancel and no data; its opener goes back to the lobby.
//
// prize flight (not closable) -> closable -> (advert requested: not closable) -> answered:
//   rewarded -> paid, second flight -> closed by itself at its end; not rewarded -> closed.
// An advert requested during the first flight keeps the popup unclosable past that flight's
// end: the advert's answer decides.

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/math_types.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"
#include "screens/reward_flight.h"
#include "ui/popup.h"

namespace platform {
class SceneObject;
namespace ui {
class Button;
class Label;
class RecycledList;
class ScrollView;
class SpriteWidget;
}  // namespace ui
}  // namespace platform

namespace game {

class RankListUi;

class RankPopup : public Popup {
  public:
    static constexpr double kAdsMultiplier = 2;
    static constexpr float kAdAnswerDelaySec = reward_flight::kAdAnswerDelaySec;
    static constexpr std::string_view kPlayerName = "User";

    void Show(PopupBtType dialogType, int32_t baseDepth, int32_t popupIdx, int32_t myPopupCnt,
              const std::shared_ptr<PopupData>& popupData, ManagerFinishCallback finishCb,
              PopupFinishCallback closeFinishCb) override;
    void SetupDialog() override;
    void Update() override;
    void OnClickBackBt() override;

    // Template-bound handlers.
    void OnClickDoubleEarnBt();
    void OnClickCloseBt();
    // The end of a gem flight.
    void FinishEarnedMoneyTw();

    // Fills one recycled row; rows run from index 0 (the winner) downwards.
    void OnInitializeItem(platform::SceneObject& row, int wrapIndex, int realIndex);

    bool canClose() const { return _canClose; }
    bool adShowing() const { return _adShowing; }
    bool earnedDouble() const { return _earnedDouble; }
    int32_t totalCount() const { return _totalCount; }
    platform::Color color() const { return _color; }
    const std::vector<platform::Ref<RankListUi>>& listUis() const { return _listUis; }

    // Template wiring.
    platform::Ref<platform::ui::Label> _titleLb;
    platform::Ref<platform::ui::Label> _earnedMoneyLb;
    // The flying gem icons, each with a position tween on its object.
    std::vector<platform::Ref<platform::ui::SpriteWidget>> _earnedIconSps;
    platform::Ref<platform::ui::ScrollView> _scrollView;
    platform::Ref<platform::ui::RecycledList> _uiWrap;
    platform::Ref<platform::SceneObject> _earnedMoneyUi;
    platform::Ref<platform::ui::Button> _doubleEarnBt;

  private:
    void LoadRace();
    void FillList();
    void PayDouble();
    void ReplayFlight();

    // Row components live on their rows (children of this popup) and go with it.
    std::vector<platform::Ref<RankListUi>> _listUis;
    std::shared_ptr<RankPopupData> _popupData;
    int32_t _totalCount = 0;
    double _rankDecFactor = 0;
    platform::Color _color;
    std::vector<std::string> _racers;
    bool _canClose = false;
    bool _earnedDouble = false;
    bool _adShowing = false;
    bool _closed = false;
};

}  // namespace game
