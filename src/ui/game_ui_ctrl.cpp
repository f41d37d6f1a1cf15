/*
 * Runs the game scene's pages: Start prepares them all and opens the first, and later changes go
 * through ChangePageUi, which swaps pages while the fade covers the screen. RefreshMainPanelUi
 * does the actual swap and remembers the active type in _prevPageType, which tells the next swap
 * what to close. Update handles the back key separately.
 */
#include "ui/game_ui_ctrl.h"

#include <string>

#include "core/const_helper.h"
#include "core/game_mgr_util.h"
#include "core/time_mgr.h"
#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/input/input.h"
#include "platform/sdk/ad_screen.h"
#include "platform/ui/ui_root.h"
#include "state/game_info.h"
#include "ui/auto_fade_ui.h"
#include "ui/main_panel_ui.h"
#include "ui/popup_manager.h"
#include "util/common_util.h"

namespace game {

MainPanelUi* GameUiCtrl::GetPage(GamePageType type) const {
    platform::Ref<MainPanelUi> page;
    return _gamePageDict.TryGetValue(type, page) ? page.Get() : nullptr;
}

void GameUiCtrl::Start() {
    // The root's window in canvas units (what a widget's size is measured in), as it is now.
    if (const platform::ui::UiRoot* root = platform::ui::UiRoot::Of(sceneObject())) {
        const float scale = root->pixelScale();
        // Pixels divided by pixels per unit: 1440 at scale 2 is 720 units. A scale of 0 cannot be
        // divided by, so the canvas size stands in.
        windowSize_ = scale > 0 ? root->windowSize() / scale : root->canvasSize();
    }
    for (auto& [type, page] : _gamePageDict) {
        if (MainPanelUi* p = page.Get()) {
            // Every page is initialised and closed before one is opened below, so no two start out
            // open together. _prevPageType is still Invalid on a first start.
            p->Init(*this);
            p->CloseUi(_prevPageType);
        }
    }
    // The cover takes 0.01 s, about one frame, and lifts over half a second. The first page opens
    // directly below instead of in a callback, so it is already open when onStarted runs.
    StartFade(true, 0.01f, 0.5f, platform::Color{0, 0, 0, 1}, nullptr, nullptr);
    RefreshMainPanelUi(GameMgrUtil::gameInfo().gamePageType());
    if (onStarted) onStarted();
}

void GameUiCtrl::Update() {
    if (!platform::Input::backKeyUp() || platform::sdk::AdScreen::OwnsInput()) return;
    PopupManager* popups = PopupManager::Instance();
    // With a popup already up the key does nothing here, so exit confirmations do not stack.
    if (!popups || popups->ExistPopup()) return;
    // Each pause needs one matching resume: from the popup's callback on any result but OK, or
    // from the check below when no popup opened.
    TimeMgr::PauseGame();
    const int32_t idx = popups->ShowMsgPopup(PopupBtType::kOkCancel, "confirm_exit", "",
                                             [](BtResultType result, const std::any&) {
                                                 if (result == BtResultType::kOk)
                                                     CommonUtil::Exit();
                                                 else
                                                     TimeMgr::UnpauseGame();
                                             });
    // No confirmation could be shown: the clock must not stay stopped.
    if (idx == ConstHelper::kInvalidValue) TimeMgr::UnpauseGame();
}

void GameUiCtrl::StartFade(bool fadingAlpha, float fadeOutTime, float fadeInTime,
                           platform::Color color, VoidCallback fadeInEndCb,
                           VoidCallback fadeOutEndCb) {
    // Without a fade component the callbacks are dropped too, so ChangePageUi depends on SetFadeUi
    // having been given one.
    if (AutoFadeUi* f = _fadeUi.Get())
        f->StartFade(fadingAlpha, fadeOutTime, fadeInTime, color, std::move(fadeInEndCb),
                     std::move(fadeOutEndCb));
}

void GameUiCtrl::FadeActive() {
    if (AutoFadeUi* f = _fadeUi.Get()) f->FadeActive();
}

void GameUiCtrl::ChangePageUi(bool fadingAlpha, GamePageType pageType, VoidCallback fadeinCb) {
    ChangePageUi(fadingAlpha, 0.25f, pageType, std::move(fadeinCb));
}

void GameUiCtrl::ChangePageUi(bool fadingAlpha, float fadeInTime, GamePageType pageType,
                              VoidCallback fadeinCb) {
    // One duration serves both halves, so 0.25 means a quarter second to cover and another to
    // uncover. If a fade is already running, the request is dropped and the page stays as it is.
    StartFade(
        fadingAlpha, fadeInTime, fadeInTime, platform::Color{0, 0, 0, 1},
        [this, pageType, cb = std::move(fadeinCb)] {
            // The page is swapped before the caller's callback, which can therefore rely on the
            // new page being the active one.
            RefreshMainPanelUi(pageType);
            if (cb) cb();
        },
        nullptr);
}

void GameUiCtrl::RefreshMainPanelUi(GamePageType activeType) {
    // The old page closes first and is told which type follows. Asking for the active type again
    // closes and reopens it.
    if (_prevPageType != GamePageType::Invalid)
        if (MainPanelUi* prev = GetPage(_prevPageType)) prev->CloseUi(activeType);
    if (MainPanelUi* page = GetPage(activeType))
        page->OpenUi();
    else
        platform::Debug::LogWarning("ui: the game UI has no page for page type " +
                                    std::to_string(static_cast<int>(activeType)));
    // Recorded even when no page was found; the next swap then finds nothing to close.
    _prevPageType = activeType;
}

}  // namespace game
