#pragma once
// Opens and closes every popup of the game and owns the one callback protocol.
//
// Lives for the whole process (kept across scene loads); the popups belong to the running
// scene and sit under its "PopupParent" object, found again after each load.
//
// Depths come from the count of popups open at the moment of showing: the first gets 100, the
// second 200; when one closes the count drops, so the next popup may share a depth with one
// still open. The connecting popup draws above everything and, once made, stays counted until
// the next reset, without entering the index table (so ExistPopup never sees it).
//
// Close protocol: popup button or back key -> the popup's ProcHide -> Hide -> OnHandleEvent:
// count down, table entry removed, object destroyed (end of frame), then the opener's callback,
// which may open the next popup at once. A scene change closes every popup with kNone.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/dont_destroy_singleton.h"
#include "core/game_types.h"
#include "platform/scene/object.h"
#include "ui/popup_data.h"

namespace platform {
class SceneObject;
}

namespace game {

class ConnectingPopup;
class Popup;

class PopupManager : public DontDestroySingleton<PopupManager> {
  public:
    static constexpr int32_t kDepthStep = 100;
    static constexpr int32_t kConnectingDepth = 100000000;
    static constexpr std::string_view kPopupParentName = "PopupParent";
    static constexpr std::string_view kPopupPathPrefix = "Prefabs/Ui/Popup/";

    void Init() {}
    // Forgets every popup and the connecting popup; nothing is hidden, destroyed or told.
    void Uninit();
    // A popup's object went away without closing (its scene was unloaded under it, for one
    // opened after the scene change had already closed the others): it leaves the table and the
    // count, so ExistPopup and the depths do not keep counting a popup nobody can close. The
    // opener is not called back: its scene went with it.
    void OnPopupDestroyed(int32_t popupIdx, const Popup* popup);

    // The popup's index, or ConstHelper::kInvalidValue when it could not be made (no template
    // for the kind, or a template without a popup); the failure is logged and nothing counted.
    int32_t ShowPopup(PopupType type, PopupBtType dialogType, std::shared_ptr<PopupData> popupData,
                      PopupFinishCallback finishCb);
    // A MsgPopup with the caption of `captId`, the title caption `titleCapt` (empty: no title),
    // the back key allowed.
    int32_t ShowMsgPopup(PopupBtType dialogType, std::string_view captId, std::string titleCapt,
                         PopupFinishCallback finishCb);

    int32_t GetCurPopupCnt() const { return _curPopupCnt; }
    bool ExistPopup() const { return !_popupIdxTable.empty(); }
    // True when a popup other than `excludePopupIdx` is open.
    bool ExistPopup(int32_t excludePopupIdx) const;
    // True when `popupIdx` is open and no popup opened after it is: the one the player sees on top.
    bool IsTopPopup(int32_t popupIdx) const;
    void ForceHidePopup(int32_t popupIdx);
    // Every open popup: hidden, its opener told kNone, then the reset.
    void ForceHidePopup();

    void ShowConnectingPopup(bool showSubMsg, const std::string& testMsg);
    void HideConnectingPopup();

    // "Prefabs/Ui/Popup/" + the kind's name; empty for Invalid and values outside the kinds.
    static std::string GetPopupPath(PopupType type);
    // The member name of a kind ("MsgPopup"); empty where GetPopupPath is.
    static std::string_view PopupTypeName(PopupType type);

    // Read-only views (tests, debug overlay).
    int32_t curPopupIdx() const { return _curPopupIdx; }
    Popup* GetPopup(int32_t popupIdx) const;
    ConnectingPopup* connectingPopup() const;

  private:
    static int32_t GetCurBaseDepth(PopupType type, int32_t count);
    void OnHandleEvent(int32_t popupIdx, BtResultType buttonType, const std::any& closeData);
    platform::SceneObject* AttachParent();

    int32_t _curPopupCnt = 0;
    int32_t _curPopupIdx = 0;
    std::map<int32_t, platform::Ref<Popup>> _popupIdxTable;
    platform::Ref<platform::SceneObject> _attachTrans;
    platform::Ref<ConnectingPopup> _connectingPopup;
};

}  // namespace game
