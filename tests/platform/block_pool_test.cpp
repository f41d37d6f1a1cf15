// The scene's objects and components come from the block pool: an object made after one was
// destroyed takes its memory, and the handle of the old one stays dead (its generation moved on).

#include "platform/scene/block_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/scene/world.h"

namespace {

using namespace platform;

struct Part : Component {
    int value = 7;
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

TEST(BlockPoolTest, ADestroyedObjectsMemoryServesTheNextOneAndItsHandleStaysDead) {
    World world;
    SceneObject* first = world.CreateObject("piece");
    first->AddComponent<Part>();
    for (int i = 0; i < 3; ++i) world.CreateObject("child", &first->transform());
    const Ref<SceneObject> old(first);
    const void* oldMemory = first;
    world.Destroy(first);
    world.Step(1.0 / 60);
    ASSERT_FALSE(old.IsValid());
    const size_t freed = PoolFreeBlocks();
    if (kPooled) {
        EXPECT_GE(freed, 6u) << "four objects, a component and a list of children";
    }

    SceneObject* second = world.CreateObject("piece");
    Part* part = second->AddComponent<Part>();
    for (int i = 0; i < 3; ++i) world.CreateObject("child", &second->transform());
    EXPECT_EQ(part->value, 7) << "built afresh";
    EXPECT_FALSE(old.IsValid()) << "the old handle does not name the new object";
    EXPECT_EQ(Ref<SceneObject>(second).Get(), second);
    if (kPooled) {
        // Children go before their parent, so the parent's block is the first one handed out.
        EXPECT_EQ(static_cast<const void*>(second), oldMemory);
        EXPECT_LE(PoolFreeBlocks(), freed - 6u) << "the new tree's blocks came from the lists";
    }
}

TEST(BlockPoolTest, BlocksOfEverySizeComeBackAndLargeOnesGoToTheHeap) {
    std::vector<std::pair<void*, size_t>> blocks;
    for (size_t size : {1u, 16u, 17u, 100u, 2048u, 2049u, 10000u})
        blocks.emplace_back(PoolAllocate(size), size);
    for (auto& [p, size] : blocks) {
        ASSERT_NE(p, nullptr);
        std::memset(p, 0xAB, size);  // the whole size is usable
    }
    const size_t before = PoolFreeBlocks();
    for (auto& [p, size] : blocks) PoolFree(p, size);
    if (kPooled) {
        EXPECT_EQ(PoolFreeBlocks(), before + 5) << "all but the two over 2 KiB kept";
    }
    for (size_t size : {1u, 16u, 17u, 100u, 2048u}) PoolFree(PoolAllocate(size), size);
    if (kPooled) {
        EXPECT_EQ(PoolFreeBlocks(), before + 5) << "taken from the lists and given back";
    }
}

}  // namespace
