#pragma once
// The language list. English reloads the game in English; the back arrow and the back key go
// back to the pause options.

#include <vector>

#include "platform/scene/object.h"
#include "ui/popup.h"

namespace platform::ui {
class Label;
}

namespace game {

class LanguagePopup : public Popup {
  public:
    void SetupDialog() override;
    void OnClickBackBt() override;
    void OnClickEnBt();
    void OnClickBackArrowBt();

    platform::Ref<platform::ui::Label> _titleLb;
    std::vector<platform::Ref<platform::ui::Label>> _langLbs;  // label i shows caption "lang_<i>"

  private:
    static void OpenOptionPopup();
};

}  // namespace game
