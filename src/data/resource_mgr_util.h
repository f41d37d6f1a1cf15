#pragma once
// Static shortcut to the settings, as most of the game reads them.

#include "data/setting_loader.h"

namespace game {

class ResourceMgrUtil {
  public:
    // The resource manager's settings loader, loaded on first use (TableLoadError if broken).
    static const game::SettingLoader& SettingLoader();
};

}  // namespace game
