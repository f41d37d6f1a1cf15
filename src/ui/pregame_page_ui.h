#pragma once
// Pages of the first scene's UI root. Only the login page exists.

#include "platform/scene/component.h"

namespace game {

class PreGameUiCtrl;

class PregamePageUi : public platform::Component {
public:
    enum class PageUiType { InvalidPageUiType = -1, LoginPageUi = 0, LobbyPageUi = 1, CollectionPageUi = 2 };

    virtual void Init(PreGameUiCtrl& owner);
    virtual void EnterPage();
    virtual void LeavePage();
    virtual void UpdateCustom() {}
    virtual void OnSelectItem(int) {}
    virtual PageUiType GetPageUiType() const { return PageUiType::InvalidPageUiType; }

protected:
    PreGameUiCtrl* _owner = nullptr;
};

// Hands over to the game scene 0.1 s (of unscaled time) after it is shown.
class LoginPageUi : public PregamePageUi {
public:
    void EnterPage() override;
    PageUiType GetPageUiType() const override { return PageUiType::LoginPageUi; }

private:
    platform::Routine HandOver();
};

}  // namespace game
