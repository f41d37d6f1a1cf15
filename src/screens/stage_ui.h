#pragma once
// The race screen: the start countdown, then the race released on the game clock; gold, gems,
// level, experience, stamina and the distance covered; taps dash once the race runs; the pause
// button opens the options (the race goes on beneath them); the final ranking opens the result
// popup, whose closing takes the game back to the lobby.
//
// Countdown: waiting (0.8 s after opening) -> counting (_startCount) -> running (the clock
// plays, the label is hidden). It counts on the game clock's frame time, so a paused clock
// (the exit confirmation) freezes it.

#include "core/event_msg.h"
#include "platform/scene/object.h"
#include "ui/main_panel_ui.h"

namespace platform::ui {
class Label;
class Slider;
}  // namespace platform::ui

namespace game {

class StageUi : public MainPanelUi {
  public:
    static constexpr const char* kWaitStart = "WaitStart";
    static constexpr float kWaitStartSec = 0.8f;
    // Countdown units per second of game-clock time.
    static constexpr float kCountSpeed = 1.78f;

    // Widgets, set in the template.
    platform::Ref<platform::ui::Label> _moneyLb;
    platform::Ref<platform::ui::Label> _gemLb;
    platform::Ref<platform::ui::Label> _levelLb;
    platform::Ref<platform::ui::Label> _startCountLb;
    platform::Ref<platform::ui::Slider> _hpSl;
    platform::Ref<platform::ui::Slider> _levelSl;
    platform::Ref<platform::ui::Slider> _distSl;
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
    void OnClickTabUi();
    void OnClickPauseBt();

    bool startCount() const { return _startCount; }
    float currStartSec() const { return _currStartSec; }

    void Update() override;
    void OnDestroy() override;

  private:
    void OnEvent(const EventMsg& msg);
    void ShowRankPopup(const EventMsg& msg);
    void RefreshMoney();
    void SetCountText(std::string text);
    void RemoveUpdateTime();

    bool _startCount = false;
    float _currStartSec = 0;
    bool _hooked = false;
};

}  // namespace game
