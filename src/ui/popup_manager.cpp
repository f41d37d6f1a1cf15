/*
 * Turns a popup kind into a template path, instantiates the template under the scene's popup
 * parent and tracks the result by index until it closes. ShowPopup gives each popup a handler that
 * leads back to OnHandleEvent, where button closes and forced closes meet. Two numbers are kept
 * apart: the open count decides depths and falls again, while the index identifies a popup and
 * only restarts in Uninit. The connecting popup has its own reference outside the index table and
 * is hidden and shown again instead of being rebuilt.
 */
#include "ui/popup_manager.h"

#include <array>
#include <vector>

#include "core/const_helper.h"
#include "data/resource_mgr.h"
#include "platform/app/debug.h"
#include "platform/scene/object_template.h"
#include "platform/scene/world.h"
#include "ui/popup.h"
#include "ui/popups/connecting_popup.h"

namespace game {
namespace {

// A kind's numeric value is its position here: 0 gives MsgPopup, 22 gives LinkPopup. The name is
// also the last part of the template path, so order, enum and template names must change together.
constexpr std::array<std::string_view, 23> kPopupTypeNames = {
    "MsgPopup",           "AdsMoneyPopup",    "AfkMoneyPopup",   "ArenaPopup",
    "CharacterInfoPopup", "CloudPopup",       "ConnectingPopup", "FormationPopup",
    "GameResultPopup",    "LanguagePopup",    "LvUpMoneyPopup",  "MsgEffectPopup",
    "MsgSlidingPopup",    "OptionLobbyPopup", "OptionPopup",     "RankPopup",
    "StoreInfoPopup",     "TimerPopup",       "TrainerPopup",    "TutorialDescPopup",
    "TutorialPopup",      "LeaderboardPopup", "LinkPopup",
};

}  // namespace

std::string_view PopupManager::PopupTypeName(PopupType type) {
    const auto i = static_cast<int32_t>(type);
    if (i < 0 || i >= static_cast<int32_t>(kPopupTypeNames.size())) return {};
    return kPopupTypeNames[static_cast<size_t>(i)];
}

std::string PopupManager::GetPopupPath(PopupType type) {
    const std::string_view name = PopupTypeName(type);
    if (name.empty()) return {};
    return std::string(kPopupPathPrefix) + std::string(name);
}

int32_t PopupManager::GetCurBaseDepth(PopupType type, int32_t count) {
    // The count is taken before the new popup is added, hence the extra step: with two open, 2 *
    // 100 + 100 = 300. Inner panels at base + 1 stay well below the next popup.
    return type == PopupType::ConnectingPopup ? kConnectingDepth : count * kDepthStep + kDepthStep;
}

void PopupManager::Uninit() {
    _popupIdxTable.clear();
    _connectingPopup.Reset();
    _curPopupCnt = 0;
    // Indexes start at 0 again, so a popup forgotten here may share its index with a later one;
    // OnPopupDestroyed therefore compares the object too.
    _curPopupIdx = 0;
}

platform::SceneObject* PopupManager::AttachParent() {
    // The parent of the last scene goes with it; the running scene's UI holds a new one.
    if (!_attachTrans) _attachTrans = world().Find(kPopupParentName);
    return _attachTrans.Get();
}

// All the ways to fail come before the count is raised, so a failed open leaves count, index and
// table untouched and never calls finishCb.
int32_t PopupManager::ShowPopup(PopupType type, PopupBtType dialogType,
                                std::shared_ptr<PopupData> popupData,
                                PopupFinishCallback finishCb) {
    const std::string path = GetPopupPath(type);
    if (path.empty()) {
        platform::Debug::LogError("popup: kind " + std::to_string(static_cast<int32_t>(type)) +
                                  " has no template path");
        return ConstHelper::kInvalidValue;
    }
    auto tpl = std::dynamic_pointer_cast<platform::ObjectTemplate>(ResourceMgr::Load(path));
    if (!tpl) {
        platform::Debug::LogError("popup: cannot open '" + path + "': no such template");
        return ConstHelper::kInvalidValue;
    }
    platform::SceneObject* parent = AttachParent();
    if (!parent)
        platform::Debug::LogWarning("popup: the scene has no " + std::string(kPopupParentName) +
                                    "; '" + path + "' opens at the root");
    platform::SceneObject* obj = ResourceMgr::InstantiateGameObj(
        tpl.get(), platform::Vector3(0, 0, 0), platform::math::Identity(),
        parent ? &parent->transform() : nullptr);
    if (!obj) {
        platform::Debug::LogError("popup: cannot open '" + path + "': no world runs");
        return ConstHelper::kInvalidValue;
    }
    Popup* popup = obj->GetComponent<Popup>();
    if (!popup) {
        platform::Debug::LogError("popup: the template '" + path + "' carries no popup");
        // The object already exists in the scene at this point and nothing else refers to it, so
        // it has to go before returning.
        world().Destroy(obj);
        return ConstHelper::kInvalidValue;
    }
    auto& t = obj->transform();
    t.SetLocalPosition(platform::Vector3(0, 0, 0));
    t.SetLocalRotation(platform::math::Identity());
    t.SetLocalScale(platform::Vector3(1, 1, 1));
    popup->SetPopupType(type);

    // Both values are read before the count changes: the depth uses the number of popups already
    // open, while the popup itself is told a count that includes it.
    const int32_t index = _curPopupIdx;
    const int32_t count = _curPopupCnt;
    _curPopupCnt = count + 1;
    popup->Show(
        dialogType, GetCurBaseDepth(type, count), index, count + 1, popupData,
        [this](int32_t idx, BtResultType result, const std::any& data) {
            OnHandleEvent(idx, result, data);
        },
        std::move(finishCb));
    // The connecting popup does not use up its index: if it was made with index 3, the next
    // ordinary popup is also given 3. The cast yields null when the template's popup is of another
    // class.
    if (type == PopupType::ConnectingPopup) {
        _connectingPopup = dynamic_cast<ConnectingPopup*>(popup);
    } else {
        _popupIdxTable[index] = popup;
        ++_curPopupIdx;
    }
    return index;
}

int32_t PopupManager::ShowMsgPopup(PopupBtType dialogType, std::string_view captId,
                                   std::string titleCapt, PopupFinishCallback finishCb) {
    // The caption is resolved here because the message payload shows its content as given.
    auto data =
        std::make_shared<MsgPopupData>(ResourceMgr::GetCapt(captId), std::move(titleCapt), false);
    return ShowPopup(PopupType::MsgPopup, dialogType, std::move(data), std::move(finishCb));
}

bool PopupManager::ExistPopup(int32_t excludePopupIdx) const {
    // With 3 and 5 open, excluding 3 compares 2 with 1: another is open. With only 3 open it
    // compares 1 with 1: none is. An index not in the table excludes nothing.
    const size_t others = _popupIdxTable.contains(excludePopupIdx) ? 1 : 0;
    return _popupIdxTable.size() != others;
}

bool PopupManager::IsTopPopup(int32_t popupIdx) const {
    // Indexes only grow (_curPopupIdx), so the table's last key is the popup opened last.
    return !_popupIdxTable.empty() && _popupIdxTable.rbegin()->first == popupIdx;
}

Popup* PopupManager::GetPopup(int32_t popupIdx) const {
    auto it = _popupIdxTable.find(popupIdx);
    // Null has two meanings: the index is unknown, or its entry remains but the object is gone.
    return it == _popupIdxTable.end() ? nullptr : it->second.Get();
}

ConnectingPopup* PopupManager::connectingPopup() const {
    return _connectingPopup.Get();
}

void PopupManager::ForceHidePopup(int32_t popupIdx) {
    // Hide is called instead of ProcHide, which would run the manager's handler itself and count
    // the same close twice.
    if (Popup* popup = GetPopup(popupIdx)) popup->Hide();
    OnHandleEvent(popupIdx, BtResultType::kNone, std::any());
}

void PopupManager::ForceHidePopup() {
    // The indexes are copied first because each close erases its entry, and an opener's callback
    // may add new ones, while the loop runs.
    std::vector<int32_t> indexes;
    indexes.reserve(_popupIdxTable.size());
    for (const auto& [idx, popup] : _popupIdxTable) indexes.push_back(idx);
    for (int32_t idx : indexes) ForceHidePopup(idx);
    Uninit();
}

void PopupManager::OnPopupDestroyed(int32_t popupIdx, const Popup* popup) {
    auto it = _popupIdxTable.find(popupIdx);
    if (it == _popupIdxTable.end()) return;  // closed the normal way: already out of the table
    const Popup* entry = it->second.Get();
    // An entry whose reference is already empty is taken to be the popup being destroyed and is
    // removed; only a different live popup stops the removal.
    if (entry != nullptr && entry != popup) return;  // another popup holds that index now
    _popupIdxTable.erase(it);
    if (_curPopupCnt > 0) --_curPopupCnt;
}

void PopupManager::OnHandleEvent(int32_t popupIdx, BtResultType buttonType,
                                 const std::any& closeData) {
    // Every close counts down, known index or not, so a popup closed twice leaves the table be.
    if (_curPopupCnt > 0) --_curPopupCnt;
    auto it = _popupIdxTable.find(popupIdx);
    if (it == _popupIdxTable.end()) return;
    Popup* popup = it->second.Get();
    _popupIdxTable.erase(it);
    if (!popup) return;
    // The callback is copied out before its popup is given up, and runs last: with one popup open
    // the count is already back to 0, so a popup opened from the callback gets depth 100 again.
    PopupFinishCallback cb = popup->CloseFinishCb();
    world().Destroy(&popup->sceneObject());
    if (cb) cb(buttonType, closeData);
}

// Three cases: no popup yet, so one is made; already visible, so only a log line is written and
// its texts stay; hidden, so the same object is switched on again.
void PopupManager::ShowConnectingPopup(bool showSubMsg, const std::string& testMsg) {
    ConnectingPopup* popup = _connectingPopup.Get();
    if (!popup) {
        std::string text = ResourceMgr::GetCapt("connecting");
        if (!testMsg.empty()) text += "\n" + testMsg;
        ShowPopup(PopupType::ConnectingPopup, PopupBtType::kNoBtn,
                  std::make_shared<MsgPopupData>(text, "", true), nullptr);
        // ShowPopup returns an index, not the object, and may have failed, so the reference it
        // sets is read again.
        popup = _connectingPopup.Get();
        if (!popup) return;
    } else if (popup->sceneObject().activeSelf()) {
        platform::Debug::Log("ShowConnectingPopup");
        return;
    } else {
        popup->sceneObject().SetActive(true);
    }
    popup->SetActiveSubMsg(showSubMsg, testMsg);
    platform::Debug::Log("ShowConnectingPopup");
}

void PopupManager::HideConnectingPopup() {
    // Hidden without the close handler, so the object, its reference and its place in the count
    // remain for the next show.
    if (ConnectingPopup* popup = _connectingPopup.Get()) popup->Hide();
    platform::Debug::Log("HideConnectingPopup");
}

}  // namespace game
