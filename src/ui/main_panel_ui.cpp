/*
 * Ties a page's object and its bus listeners to one open state: OpenUi does nothing on a page
 * already open and active, and CloseUi also hides a page that starts out active.
 */
#include "ui/main_panel_ui.h"

#include "platform/scene/scene_object.h"

namespace game {

void MainPanelUi::OpenUi() {
    platform::SceneObject* go = _go.Get();
    if (go && go->activeSelf() && _opened) return;
    RegisterEventListener();
    if (go) go->SetActive(true);
    Refresh();
    _opened = true;
}

void MainPanelUi::CloseUi(GamePageType) {
    platform::SceneObject* go = _go.Get();
    if ((go && go->activeSelf()) || _opened) {
        UnregisterEventListener();
        if (go) go->SetActive(false);
        _opened = false;
    }
}

}  // namespace game
