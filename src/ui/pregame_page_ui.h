#pragma once
// Pages of the first scene's UI root. Only the login page exists.

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace platform::ui {
class Slider;
}

namespace game {

class PreGameUiCtrl;

class PregamePageUi : public platform::Component {
  public:
    enum class PageUiType {
        InvalidPageUiType = -1,
        LoginPageUi = 0,
        LobbyPageUi = 1,
        CollectionPageUi = 2
    };

    virtual void Init(PreGameUiCtrl& owner);
    virtual void EnterPage();
    virtual void LeavePage();
    virtual void UpdateCustom() {}
    virtual void OnSelectItem(int) {}
    virtual PageUiType GetPageUiType() const { return PageUiType::InvalidPageUiType; }

  protected:
    PreGameUiCtrl* _owner = nullptr;
};

// Hands over to the game scene 0.1 s (of unscaled time) after it is shown. Its loading bar
// shows how far the hand-over has come: full when the game scene starts loading.
class LoginPageUi : public PregamePageUi {
  public:
    static constexpr float kHandOverSec = 0.1f;

    void EnterPage() override;
    void UpdateCustom() override;
    PageUiType GetPageUiType() const override { return PageUiType::LoginPageUi; }

    // Template wiring.
    platform::Ref<platform::ui::Slider> _loadingSl;

  private:
    platform::Routine HandOver();
    void ShowProgress(float progress);

    double _enteredAt = 0;  // unscaled time of EnterPage
    bool _handedOver = false;
};

}  // namespace game
