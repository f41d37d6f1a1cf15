#pragma once
// The first scene's UI root: shows the login page, which hands over to the game scene.

#include "platform/scene/object.h"
#include "ui/pregame_page_dictionary.h"
#include "ui/pregame_page_ui.h"

namespace platform::ui {
class Label;
}
#include "ui/ui_root_ctrl.h"

namespace game {

class PreGameUiCtrl : public UiRootCtrl {
  public:
    void Start() override;
    // The current page's step; then the back key with no popup open asks to quit (the clock
    // is left alone here).
    void Update() override;

    void MoveNextPageUi(PregamePageUi::PageUiType nextPageUiType);
    void GoToInGame(bool newGame);

    void AddPage(PregamePageUi* page) { _pregamePageDict[page->GetPageUiType()] = page; }
    PregamePageUi* currentPage() const { return _curActivePageUi.Get(); }

    // Template wiring: shows the application's version text from the start step on.
    platform::Ref<platform::ui::Label> _versionLb;

  private:
    PregamePageDictionary _pregamePageDict;
    platform::Ref<PregamePageUi> _curActivePageUi;
};

}  // namespace game
