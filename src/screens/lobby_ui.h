#pragma once
// The lobby: the HUD over the endless run (gold, gems, level and experience, stamina), the four
// base-stat upgrade rows, the shop, option, race and level-up buttons, the rewarded-ad offers
// for gold and gems, the floating "+gold" of each distance payout and the tap area that dashes.
//
// It reads every number from the player state and the tables and changes the state only
// through their operations. The race button appears _raceWaitSec after the lobby starts, and
// only once the player's level allows races (or at once on UnlockRace). An ad offer, once shown,
// stays until it is clicked; a refresh never hides it.

#include <string>
#include <vector>

#include "core/event_msg.h"
#include "platform/scene/object.h"
#include "ui/main_panel_ui.h"

namespace platform::ui {
class Button;
class Label;
class PositionTween;
class Slider;
class SpriteWidget;
}  // namespace platform::ui

namespace game {

class BaseStatListUi;

class LobbyUi : public MainPanelUi {
  public:
    static constexpr const char* kActivateRacingBt = "ActivateRacingBt";
    static constexpr float kAdsPopupDelaySec = 0.1f;
    static constexpr double kAdsGoldAfkSec = 1200;

    // Widgets, set in the template.
    platform::Ref<platform::ui::SpriteWidget> _trainerAlarmSp;
    platform::Ref<platform::ui::SpriteWidget> _arenaAlarmSp;
    platform::Ref<platform::ui::Label> _moneyLb;
    platform::Ref<platform::ui::Label> _gemLb;
    platform::Ref<platform::ui::Label> _levelLb;
    platform::Ref<platform::ui::Label> _racingBtLb;
    platform::Ref<platform::ui::Label> _earnMoneyLb;
    platform::Ref<platform::ui::Label> _adsGemLb;
    platform::Ref<platform::ui::Label> _adsGoldLb;
    platform::Ref<platform::ui::Button> _rankingBt;
    platform::Ref<platform::ui::Slider> _hpSl;
    platform::Ref<platform::ui::Slider> _levelSl;
    std::vector<platform::Ref<BaseStatListUi>> _runnerUis;
    platform::Ref<platform::SceneObject> _racingBt;
    platform::Ref<platform::SceneObject> _earnedMoneyUi;
    platform::Ref<platform::SceneObject> _arenaBt;
    platform::Ref<platform::SceneObject> _trainerBt;
    platform::Ref<platform::SceneObject> _runnerBt;
    platform::Ref<platform::SceneObject> _levelUpBt;
    platform::Ref<platform::SceneObject> _adsGemBt;
    platform::Ref<platform::SceneObject> _adsGoldBt;
    platform::Ref<platform::ui::PositionTween> _earnedMoneySp;
    platform::Ref<platform::SceneObject> _goldSp;
    platform::Ref<platform::SceneObject> _gemSp;

    // Page operations.
    void Init(GameUiCtrl& uiCtrl) override;
    void OpenUi() override;
    void CloseUi(GamePageType activeMenu) override;
    void RegisterEventListener() override;
    void UnregisterEventListener() override;
    void Refresh() override;

    void UpdateTime(float percent);
    void ActivateRacingBt();
    void ActviateEarnedMoney(double amount);
    void FinishEarnedMoneyTw();
    void ShowAdsMoneyPopup();
    void ShowAdsGemMoneyPopup();

    // Button handlers.
    void OnClickLevelUpBt();
    void OnClickTabUi();
    void OnClickCharacterBt();
    void OnClickArenaBt();
    void OnClickTrainerBt();
    void OnClickOptionBt();
    // The global ranking (shown only with a server).
    void OnClickRankingBt();
    void OnClickRacingBt();
    void OnClickAdsGoldBt();
    void OnClickAdsGemBt();

    bool canRacingTime() const { return _canRacingTime; }
    bool procAdsGold() const { return _procAdsGold; }
    bool procAdsGem() const { return _procAdsGem; }

    void OnDestroy() override;

  private:
    void OnEvent(const EventMsg& msg);
    void RefreshAlarmUi(double level, double gem, bool any);
    // What the gold and gem offers pay: 20 minutes of away earnings, twice the race price.
    double AdsGoldAmount() const;
    double AdsGemAmount() const;
    void ShowAdsRewardPopup(double amount, MoneyType type, platform::SceneObject* target,
                            bool* proc);
    // The gold (true) or gem offer: hidden and in progress until the video answers; rewarded,
    // its reward popup opens kAdsPopupDelaySec later.
    void OnClickAdsBt(bool gold);
    void AddUpdateTime();
    void RemoveUpdateTime();

    bool _canRacingTime = false;
    bool _procAdsGem = false;
    bool _procAdsGold = false;
    bool _hooked = false;  // UpdateTime is on the scene's UI hook
};

}  // namespace game
