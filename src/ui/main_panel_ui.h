#pragma once
// Base of the game scene's main screens ("pages"): opened and closed by the game UI root; pages
// register their bus listeners while open and redraw in Refresh.

#include "core/game_types.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace platform {
class SceneObject;
}

namespace game {

class GameUiCtrl;

class MainPanelUi : public platform::Component {
  public:
    virtual void Init(GameUiCtrl& uiCtrl) { _owner = &uiCtrl; }
    virtual void OpenUi();
    virtual void CloseUi(GamePageType activeMenu);
    virtual void RegisterEventListener() {}
    virtual void UnregisterEventListener() {}
    virtual void Refresh() {}
    virtual void OnSelectItem(platform::SceneObject*) {}
    virtual void OnSelectItem(int) {}

    bool opened() const { return _opened; }
    void SetPageObject(platform::SceneObject* go) { _go = go; }

  protected:
    platform::Ref<platform::SceneObject> _go;
    GameUiCtrl* _owner = nullptr;
    bool _opened = false;
};

}  // namespace game
