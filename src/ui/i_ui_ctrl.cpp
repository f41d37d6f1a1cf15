/*
 * Raises the inited flag first, so RegisterEvent overrides already see inited() true.
 */
#include "ui/i_ui_ctrl.h"

namespace game {

void IUiCtrl::Init() {
    _inited = true;
    RegisterEvent();
}

void IUiCtrl::Uninit() {
    UnregisterEvent();
}

}  // namespace game
