#pragma once
// The game scene's UI root: holds the main screens (one per page type), opens the one the player
// state asks for behind a fade from black, then tells the scene it may start (onStarted).

#include "core/game_types.h"
#include "platform/scene/math_types.h"
#include "platform/scene/object.h"
#include "ui/auto_fade_ui.h"
#include "ui/main_panel_ui.h"
#include "ui/main_panel_ui_dictionary.h"
#include "ui/ui_root_ctrl.h"

namespace game {

class GameUiCtrl : public UiRootCtrl {
  public:
    void Start() override;
    // The back key with no popup open: the game clock pauses and the exit confirmation opens;
    // OK quits, anything else (cancel, or a scene change closing it) resumes the clock.
    void Update() override;

    void StartFade(bool fadingAlpha, float fadeOutTime, float fadeInTime, platform::Color color,
                   VoidCallback fadeInEndCb, VoidCallback fadeOutEndCb);
    void FadeActive();
    void ChangePageUi(bool fadingAlpha, GamePageType pageType, VoidCallback fadeinCb);
    void ChangePageUi(bool fadingAlpha, float fadeInTime, GamePageType pageType,
                      VoidCallback fadeinCb);
    void RefreshMainPanelUi(GamePageType activeType);

    // Template wiring.
    void SetFadeUi(AutoFadeUi* fade) { _fadeUi = fade; }
    void AddPage(GamePageType type, MainPanelUi* page) { _gamePageDict[type] = page; }
    MainPanelUi* GetPage(GamePageType type) const;
    AutoFadeUi* fadeUi() const { return _fadeUi.Get(); }
    GamePageType prevPageType() const { return _prevPageType; }
    // The root panel's window in canvas units, taken at the start step (the whole canvas until
    // then, or without a UI root).
    platform::Vector2 WindowSize() const { return windowSize_; }

    VoidCallback onStarted;

  private:
    platform::Ref<AutoFadeUi> _fadeUi;
    MainPanelUiDictionary _gamePageDict;
    GamePageType _prevPageType = GamePageType::Invalid;
    platform::Vector2 windowSize_{720, 1280};
};

}  // namespace game
