#pragma once
// Base of the UI roots: Init once after the game manager knows the scene, Uninit when the scene
// is left; subclasses register their bus listeners in RegisterEvent.

#include "platform/scene/component.h"

namespace game {

class IUiCtrl : public platform::Component {
  public:
    virtual void RegisterEvent() {}
    virtual void UnregisterEvent() {}
    virtual void Init();
    virtual void Uninit();
    virtual void OnClickBackBt() {}
    bool inited() const { return _inited; }

  protected:
    bool _inited = false;
};

}  // namespace game
