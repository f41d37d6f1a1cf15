#pragma once
// Base of every popup kind.
//
// Lifecycle, as the popup manager drives it:
// 1. The manager instantiates the template, sets popupType and calls Show before the popup's
//    first frame. Show keeps the settings (a subclass keeps its payload first).
// 2. The start step (Start, first frame the object is active) runs SetupDialog once, with the
//    payload already stored; a Show on an already started popup runs SetupDialog at once.
//    Between Show and that first SetupDialog the main panel is off: nothing of the template
//    is drawn before the payload fills it.
// 3. Every frame while active the back key (Escape, released this frame) goes to OnClickBackBt.
//    Every open popup sees it in the same frame, not only the topmost.
// 4. The popup ends only through ProcHide (its own decision: Hide, then the manager's close
//    handler) or through the manager's ForceHidePopup. Either way the opener's callback runs
//    once; the object is destroyed by the manager at the end of that frame.
// Hide alone keeps the object and tells nobody (the connecting popup lives on hidden).

#include <any>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/game_types.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "ui/popup_data.h"

namespace platform {
class SceneObject;
namespace ui {
class Panel;
}
}  // namespace platform

namespace game {

class Popup : public platform::Component {
  public:
    // The manager's close handler: (popup index, result, close data).
    using ManagerFinishCallback = std::function<void(int32_t, BtResultType, const std::any&)>;

    static constexpr int32_t kDefaultBaseDepth = 120;

    virtual void Show(PopupBtType dialogType, int32_t baseDepth, int32_t popupIdx,
                      int32_t myPopupCnt, const std::shared_ptr<PopupData>& popupData,
                      ManagerFinishCallback finishCb, PopupFinishCallback closeFinishCb);
    // Main panel at the base depth, every other panel of the popup one above, object active.
    // Kinds call the base first, then fill their widgets.
    virtual void SetupDialog();
    virtual void Hide();
    virtual void OnClickBackBt() {}
    virtual void ProcHide(BtResultType btResultType, const std::any& closeData = {});
    virtual void OnSelectItem(platform::SceneObject*) {}
    virtual void OnSelectItem(int) {}
    virtual void RegisterEventListener() {}
    virtual void UnregisterEventListener() {}
    virtual void OnDragDropStart(int) {}
    virtual void OnDragDropRelease(int) {}
    virtual void OnDragDropRelease(platform::SceneObject*) {}

    void Start() override;
    // Tells the manager when the object goes without having closed (scene unloaded under it).
    void OnDestroy() override;
    // The per-frame step: the back key. TimerPopup replaces it.
    void Update() override;

    PopupType popupType() const { return _popupType; }
    void SetPopupType(PopupType type) { _popupType = type; }
    int32_t baseDepth() const { return _baseDepth; }
    int32_t popupIdx() const { return _popupIdx; }
    int32_t myPopupCnt() const { return _myPopupCnt; }
    PopupBtType dialogType() const { return _dialogType; }
    bool isInitialized() const { return _isInitialized; }
    const PopupFinishCallback& CloseFinishCb() const { return _popupCloseFinishCb; }

    // Template wiring.
    void SetMainPanel(platform::ui::Panel* panel);
    platform::ui::Panel* mainPanel() const;

  protected:
    platform::Ref<platform::ui::Panel> _mainPanel;
    PopupType _popupType = PopupType::Invalid;
    int32_t _baseDepth = kDefaultBaseDepth;
    int32_t _popupIdx = 0;
    int32_t _myPopupCnt = 0;
    ManagerFinishCallback _managerFinishCb;
    PopupFinishCallback _popupCloseFinishCb;
    PopupBtType _dialogType = PopupBtType::kInvalidDialogType;
    bool _isInitialized = false;
};

}  // namespace game
