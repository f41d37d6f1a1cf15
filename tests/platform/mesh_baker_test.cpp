/*
 * Poses a small model, bakes its parts into a single mesh and compares the result with where the
 * scene's own transforms put each vertex. The root has no mesh, the arm hangs from it and the hand
 * from the arm, so a baked vertex has passed through up to three transforms. Parts are appended
 * parent first, which lets the tests find the hand behind the arm in the output. The last test
 * leaves baking aside and checks that a renderer's own material starts as an exact copy of its
 * shared one.
 */
#include "platform/render/mesh_baker.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"

namespace {

using namespace platform;
using render::BakeMesh;
using render::BakeSpace;
using render::Mesh;
using render::MeshBuilder;

class MeshBakerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = world.CreateObject("Model");
        // The root is both moved and turned: with a root at the origin, world space and root space
        // would give the same positions and the tests could not tell them apart.
        root->transform().SetPosition({5, 0, 2});
        root->transform().SetRotation(math::Euler(0, 90, 0));
        arm = Part("Arm", root, {1, 0, 0});
        hand = Part("Hand", arm, {0, -1, 0});
        // The hand's offset is local to the arm, so turning the arm now swings the hand along with
        // it.
        arm->transform().SetLocalRotation(math::Euler(0, 0, 30));  // mid-swing
    }
    void TearDown() override { world.Shutdown(); }

    SceneObject* Part(const char* name, SceneObject* parent, Vector3 local) {
        auto* o = world.CreateObject(name, &parent->transform());
        o->transform().SetLocalPosition(local);
        // Each part gets a Mesh of its own, so a test can swap or hide one part without touching
        // the other.
        o->AddComponent<MeshRenderer>()->mesh =
            std::make_shared<Mesh>(MeshBuilder::Box({0.2f, 0.2f, 0.2f}, {1, 0, 0, 1}));
        return o;
    }

    World world;
    // The world owns these objects; the pointers are valid only until Shutdown.
    SceneObject* root = nullptr;
    SceneObject* arm = nullptr;
    SceneObject* hand = nullptr;
};

TEST_F(MeshBakerTest, WorldSpaceKeepsEveryPartWhereItIsDrawn) {
    Mesh out;
    EXPECT_EQ(BakeMesh(*root, out, BakeSpace::World), 2);
    // The vertex count does not depend on the box's size, so a unit box serves to count the 0.2
    // ones.
    const size_t box = MeshBuilder::Box({1, 1, 1}).VertexCount();
    ASSERT_EQ(out.VertexCount(), 2 * box);
    const Mesh& part = *hand->GetComponent<MeshRenderer>()->mesh;
    for (size_t i = 0; i < box; ++i) {
        const Vector3 expected = hand->transform().TransformPoint(part.positions[i]);
        // The arm fills the first box vertices, so the hand's vertex i is found at box + i.
        const Vector3 got = out.positions[box + i];
        EXPECT_NEAR(glm::distance(expected, got), 0, 1e-4f) << i;
    }
    EXPECT_TRUE(out.IsValid());
    ASSERT_EQ(out.colors.size(), out.VertexCount());
    for (const glm::vec4& c : out.colors)
        EXPECT_EQ(c, glm::vec4(1, 0, 0, 1)) << "every part keeps its colours";
}

TEST_F(MeshBakerTest, RootSpacePlacedAtTheRootReproducesThePose) {
    // Named with an underscore because world is already the fixture's scene.
    Mesh world_, local;
    BakeMesh(*root, world_, BakeSpace::World);
    BakeMesh(*root, local, BakeSpace::Root);
    // A ghost at the root's world position and rotation shows the model where it stands.
    auto* ghost = world.CreateObject("Ghost");
    // Root space leaves out the root's own position and rotation. Giving them back through the
    // ghost must land each vertex on its world-space twin; if the bake had kept them, they would
    // apply twice.
    ghost->transform().SetPositionAndRotation(root->transform().position(),
                                              root->transform().rotation());
    ASSERT_EQ(local.VertexCount(), world_.VertexCount());
    for (size_t i = 0; i < local.VertexCount(); ++i)
        EXPECT_NEAR(glm::distance(ghost->transform().TransformPoint(local.positions[i]),
                                  world_.positions[i]),
                    0, 1e-4f)
            << i;
}

TEST_F(MeshBakerTest, HiddenPartsAreLeftOutAndReuseKeepsNothingStale) {
    Mesh out;
    BakeMesh(*root, out);
    const size_t both = out.VertexCount();
    hand->GetComponent<MeshRenderer>()->SetEnabled(false);
    // The same mesh is passed in again: the bake replaces its content. Appending would leave one
    // and a half times the first count instead of half of it.
    EXPECT_EQ(BakeMesh(*root, out), 1);
    EXPECT_EQ(out.VertexCount(), both / 2);
    hand->GetComponent<MeshRenderer>()->SetEnabled(true);
    arm->SetActive(false);  // takes the hand with it
    EXPECT_EQ(BakeMesh(*root, out), 0);
    EXPECT_EQ(out.VertexCount(), 0u);
    EXPECT_TRUE(out.indices.empty());
}

TEST_F(MeshBakerTest, BrokenMeshIsSkipped) {
    auto broken = std::make_shared<Mesh>();
    broken->positions = {{0, 0, 0}, {1, 0, 0}};
    // Index 7 points past the two positions. The whole part is dropped, the arm is still baked,
    // and the result stays valid.
    broken->indices = {0, 1, 7};
    hand->GetComponent<MeshRenderer>()->mesh = broken;
    Mesh out;
    EXPECT_EQ(BakeMesh(*root, out), 1);
    EXPECT_TRUE(out.IsValid());
}

// A renderer's own material may be the reused material of a renderer gone before: it must then
// hold exactly its shared material's settings, nothing of the renderer it came from.
class MeshRendererMaterialTest : public ::testing::Test {
  protected:
    void TearDown() override { world.Shutdown(); }
    MeshRenderer* Renderer(const std::shared_ptr<render::Material>& shared) {
        auto* r = world.CreateObject("Cloud")->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(shared);
        return r;
    }
    World world;
};

TEST_F(MeshRendererMaterialTest, AReusedMaterialCarriesNothingOfItsLastRenderer) {
    auto first = std::make_shared<render::Material>("Lit/VertexColor");
    // Settings that must not show up later: a colour, a number and a queue on the shared material,
    // and below a colour set only on the renderer's own copy.
    first->SetColor("_Color", {1, 0, 0, 1});
    first->SetFloat("_Glow", 2);
    first->renderQueue = 3000;
    auto second = std::make_shared<render::Material>("Unlit/Texture");
    second->SetColor("_Tint", {0, 1, 0, 1});

    MeshRenderer* gone = Renderer(first);
    gone->material().SetColor("_MainTex_ST", {1, 1, 0.5f, 0});
    // Destroyed at once rather than at the end of the frame, so its material is free for reuse
    // before the next renderer asks for one.
    world.DestroyImmediate(&gone->sceneObject());

    MeshRenderer* next = Renderer(second);
    render::Material& mine = next->material();
    // (A spare is always there to be reused now: the one just let go, or older ones.)
    EXPECT_EQ(mine.shaderName(), "Unlit/Texture");
    // second never sets a queue, so a 3000 here could only come from first.
    EXPECT_EQ(mine.renderQueue, 2000);
    EXPECT_FALSE(mine.HasColor("_MainTex_ST"));
    EXPECT_FALSE(mine.HasColor("_Color"));
    EXPECT_FALSE(mine.HasFloat("_Glow"));
    EXPECT_EQ(mine.GetColor("_Tint"), glm::vec4(0, 1, 0, 1));
    // The shared material itself is untouched by the copy's changes.
    mine.SetColor("_Tint", {0, 0, 1, 1});
    EXPECT_EQ(second->GetColor("_Tint"), glm::vec4(0, 1, 0, 1));
}

}  // namespace
