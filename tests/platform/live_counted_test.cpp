// Live counts kept as components are made and destroyed: deferred destruction lowers the count at
// the end of the frame, with the object's children, inactive objects count too, and a derived
// class counts with its base.

#include "platform/scene/live_counted.h"

#include <gtest/gtest.h>

#include "platform/scene/world.h"

namespace {

using namespace platform;

struct Piece : Component, LiveCounted<Piece> {};
struct BigPiece : Piece {};
struct Other : Component, LiveCounted<Other> {};

TEST(LiveCountedTest, CountsFollowMakingAndDeferredDestruction) {
    ASSERT_EQ(Piece::Live(), 0u);
    {
        World world;
        SceneObject* a = world.CreateObject("a");
        a->AddComponent<Piece>();
        SceneObject* child = world.CreateObject("child", &a->transform());
        child->AddComponent<BigPiece>();
        child->AddComponent<Other>();
        SceneObject* idle = world.CreateObject("idle");
        idle->SetActive(false);
        idle->AddComponent<Piece>();
        EXPECT_EQ(Piece::Live(), 3u);  // the inactive one and the derived one included
        EXPECT_EQ(Other::Live(), 1u);

        world.Destroy(a);
        EXPECT_EQ(Piece::Live(), 3u) << "marked objects live until the end of the frame";
        world.Step(1.0 / 60);
        EXPECT_EQ(Piece::Live(), 1u) << "the parent went with its child";
        EXPECT_EQ(Other::Live(), 0u);

        Component* c = idle->GetComponent<Piece>();
        world.DestroyImmediate(c);
        EXPECT_EQ(Piece::Live(), 0u);
        idle->AddComponent<Piece>();
        EXPECT_EQ(Piece::Live(), 1u);
    }
    EXPECT_EQ(Piece::Live(), 0u) << "the world's end destroys the rest";
}

}  // namespace
