/*
 * Clears the resource registry and registers everything, twice over, checking after each pass that
 * a UI root, a sound and the game scene are known.
 */
#include "assets/asset_registry.h"

#include <gtest/gtest.h>

#include <string>

#include "core/const_helper.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"

namespace {

TEST(AssetRegistryTest, RegisteringAgainAfterAClearGivesTheFullSetBack) {
    const std::string uiRoot(game::ConstHelper::kGameSceneUiPfPath);
    // Round 1 is the real check: a registration guarded by a run-once flag would pass round 0 and
    // fail here.
    for (int round = 0; round < 2; ++round) {
        platform::Resources::ClearRegistry();
        ASSERT_FALSE(platform::Resources::IsRegistered(uiRoot));
        assets::RegisterAll();
        EXPECT_TRUE(platform::Resources::IsRegistered(uiRoot)) << "round " << round;
        EXPECT_TRUE(platform::Resources::IsRegistered("Sounds/click")) << "round " << round;
        EXPECT_TRUE(platform::World::HasScene(std::string(game::ConstHelper::kGameScene)));
    }
    platform::Resources::ClearRegistry();
}

}  // namespace
