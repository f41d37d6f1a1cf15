/*
 * Passes on the ResourceMgr singleton's settings loader as a const reference; the manager must be
 * obtainable, hence the assert.
 */
#include "data/resource_mgr_util.h"

#include "data/resource_mgr.h"
#include "platform/app/debug.h"

namespace game {

const game::SettingLoader& ResourceMgrUtil::SettingLoader() {
    ResourceMgr* mgr = ResourceMgr::Instance();
    DASH_ASSERT(mgr != nullptr, "settings need a running world for the resource manager");
    return mgr->settingLoader();
}

}  // namespace game
