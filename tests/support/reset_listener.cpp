// Linked into every test program: before each test the process is put back to a fresh start
// (game::ResetGameState), so no test sees what an earlier one left behind, whatever the order
// (scripts/test also runs every program shuffled in one process).
#include <gtest/gtest.h>

#include "core/game_reset.h"
#include "platform/scene/world.h"

namespace {

class FreshProcessBeforeEachTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& test) override {
        if (platform::World::CurrentOrNull() != nullptr)
            ADD_FAILURE() << "a world outlived the test before " << test.test_suite_name() << "."
                          << test.name();
        game::ResetGameState();
    }
};

const bool kInstalled = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessBeforeEachTest);
    return true;
}();

}  // namespace
