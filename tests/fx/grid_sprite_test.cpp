// The child-size grid and the gradient sprite.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "fx/spring_position.h"
#include "fx/ui_custom_sprite.h"
#include "fx/ui_grid_child_size.h"
#include "platform/render/overlay.h"
#include "platform/render/texture.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui_fixture.h"

namespace {

using namespace uitest;
using game::GridArrangement;
using game::UICustomSprite;
using game::UIGridChildSize;

class GridChildSizeTest : public UiTest {
  protected:
    UIGridChildSize* MakeGrid() {
        SceneObject* g = world.CreateObject("grid", &rootObject->transform());
        return g->AddComponent<UIGridChildSize>();
    }
    SceneObject* AddChild(UIGridChildSize& grid, Vector2 size, Vector3 at = {0, 0, 0}) {
        SceneObject* c = world.CreateObject("child", &grid.transform());
        c->transform().SetLocalPosition(at);
        c->AddComponent<Widget>()->SetSize(size);
        return c;
    }
    // Collects the local positions of the active children in child order, so a hidden child leaves
    // no entry in the expected lists.
    static std::vector<Vector3> Places(const UIGridChildSize& grid) {
        std::vector<Vector3> out;
        for (Transform* c : grid.transform().children())
            if (c->sceneObject().activeSelf()) out.push_back(c->localPosition());
        return out;
    }
};

TEST_F(GridChildSizeTest, ChildrenSitEdgeToEdgeByTheirOwnSizes) {
    struct Case {
        const char* name;
        GridArrangement arrangement;
        int perLine;
        // Places are the children's centres. In one row, widths 100, 200 and 50 give 50, 100 + 100
        // = 200 and 300 + 25 = 325. In one column, heights 40, 60 and 80 give -20, -40 - 30 = -70
        // and -100 - 40 = -140.
        std::vector<Vector3> places;
    };
    // Sizes 100 × 40, 200 × 60 (two widgets of 100 side by side), 50 × 80; a hidden child
    // between the first two takes no room.
    const Case cases[] = {
        {"one row", GridArrangement::Horizontal, 0, {{50, 0, 5}, {200, 0, 0}, {325, 0, 0}}},
        {"one column", GridArrangement::Vertical, 0, {{0, -20, 5}, {0, -70, 0}, {0, -140, 0}}},
        // The second line starts one child lower and goes on from the first line's end.
        {"rows of two", GridArrangement::Horizontal, 2, {{50, 0, 5}, {200, 0, 0}, {325, -80, 0}}},
        {"columns of two", GridArrangement::Vertical, 2, {{0, -20, 5}, {0, -70, 0}, {50, -140, 0}}},
    };
    for (const Case& c : cases) {
        UIGridChildSize* grid = MakeGrid();
        grid->arrangement = c.arrangement;
        grid->SetColumns(c.perLine);
        // The starting x and y of 7 must be replaced by the layout, while the z of 5 must be kept.
        AddChild(*grid, {100, 40}, {7, 7, 5});
        AddChild(*grid, {500, 500})->SetActive(false);
        SceneObject* pair = world.CreateObject("pair", &grid->transform());
        // The parent of the halves has no widget of its own, so its size has to come from what
        // lies below it: two widgets of 100 centred at -50 and 50 span -100 to 100.
        for (float x : {-50.0f, 50.0f}) {
            SceneObject* half = world.CreateObject("half", &pair->transform());
            half->transform().SetLocalPosition({x, 0, 0});
            half->AddComponent<Widget>()->SetSize({100, 60});
        }
        AddChild(*grid, {50, 80});
        grid->Reposition();
        EXPECT_EQ(Places(*grid), c.places) << c.name;
        world.DestroyImmediate(&grid->sceneObject());
    }
}

TEST_F(GridChildSizeTest, CellSnapRoundsHalfToEvenAndSkipsAnEmptyCellSize) {
    UIGridChildSize* grid = MakeGrid();
    grid->arrangement = GridArrangement::CellSnap;
    grid->SetCellSize({100, 100});
    AddChild(*grid, {10, 10}, {130, -70, 2});
    AddChild(*grid, {10, 10}, {150, 250, 0});
    AddChild(*grid, {10, 10}, {250, -49, 0});
    grid->Reposition();
    // With cells of 100, 130 becomes 100 and -70 becomes -100. The halves go to the even cell: 1.5
    // and 2.5 both round to 2, giving 200 for 150 and for 250. The z of 2 is left alone.
    EXPECT_EQ(Places(*grid), (std::vector<Vector3>{{100, -100, 2}, {200, 200, 0}, {200, 0, 0}}));

    // A cell width of 0 leaves x at 133, which also avoids a division by zero. The height still
    // snaps: 44 / 30 is about 1.47, which rounds to 1 and gives 30.
    grid->SetCellSize({0, 30});
    grid->transform().GetChild(0)->SetLocalPosition({133, 44, 0});
    grid->Reposition();
    EXPECT_EQ(grid->transform().GetChild(0)->localPosition(), Vector3(133, 30, 0));
}

TEST_F(GridChildSizeTest, SmoothChildrenSpringThereEvenWithTheClockStopped) {
    UIGridChildSize* grid = MakeGrid();
    grid->animateSmoothly = true;
    SceneObject* first = AddChild(*grid, {100, 40}, {50, 0, 0});  // already in its place
    SceneObject* second = AddChild(*grid, {100, 40}, {0, 300, 0});
    // The time scale is global, so it is set back to 1 further down; otherwise later tests would
    // run with a stopped clock.
    Time::SetTimeScale(0);
    grid->Reposition();
    EXPECT_EQ(first->GetComponent<game::SpringPosition>(), nullptr) << "placed at once";
    ASSERT_NE(second->GetComponent<game::SpringPosition>(), nullptr);
    // Reposition() attaches the spring but does not move the child; the movement comes with the
    // frames that follow.
    EXPECT_EQ(second->transform().localPosition(), Vector3(0, 300, 0));
    Frame();
    const Vector3 after = second->transform().localPosition();
    EXPECT_GT(after.x, 0);
    EXPECT_LT(after.y, 300);
    for (int i = 0; i < 120; ++i) Frame();
    // The target is the second place in the row: 100 for the first child plus half of its own 100.
    // The position is compared exactly, so the spring must land on the target and then switch
    // itself off.
    EXPECT_EQ(second->transform().localPosition(), Vector3(150, 0, 0));
    EXPECT_FALSE(second->GetComponent<game::SpringPosition>()->enabled());
    Time::SetTimeScale(1);

    // A centred grid springs even a child that is in its place.
    grid->SetCentred(true);
    grid->Reposition();
    ASSERT_NE(first->GetComponent<game::SpringPosition>(), nullptr);
    EXPECT_TRUE(first->GetComponent<game::SpringPosition>()->enabled());
}

class CustomSpriteTest : public UiTest {
  protected:
    // The base fixture is set up first and torn down last. The atlas is static, so TearDown()
    // clears it to keep "panel" out of other tests.
    void SetUp() override {
        UiTest::SetUp();
        // 40 × 40 pixels, borders left 5, right 15, top 10, bottom 20.
        ui::SpriteAtlas::Register("panel", std::make_shared<render::Texture>(render::Image(40, 40)),
                                  ui::Border{.left = 5, .right = 15, .top = 10, .bottom = 20});
    }
    void TearDown() override {
        ui::SpriteAtlas::Clear();
        UiTest::TearDown();
    }
    UICustomSprite* MakeSprite(Vector2 size, ui::SpriteType type, int gradientType) {
        auto* s = Add<UICustomSprite>("sprite", {0, 0}, size);
        s->SetSpriteName("panel");
        s->SetType(type);
        s->mGradientType = gradientType;
        // Black to white makes the red channel a direct measure of how far along the gradient a
        // vertex lies.
        s->gradientBottom = {0, 0, 0, 1};
        s->gradientTop = {1, 1, 1, 1};
        return s;
    }
    // Returns copies, because the overlay that owns the vertices ends with this function.
    std::vector<SDL_Vertex> Drawn() {
        render::Overlay overlay;
        root->Draw(overlay);
        return {overlay.vertices().begin(), overlay.vertices().end()};
    }
};

TEST_F(CustomSpriteTest, TheGradientRunsStraightAcrossBordersInEitherDirection) {
    struct Case {
        // Two of the sizes are too small for their borders: 200 × 20 is lower than top plus
        // bottom, 10 + 20 = 30, and 12 × 100 is narrower than left plus right, 5 + 15 = 20.
        Vector2 size;
        int gradientType;
    };
    // The widget is centred on the 720 × 1280 window at one pixel per unit. The last case is
    // lower than its top and bottom borders together, so they shrink.
    const Case cases[] = {{{200, 100}, 0}, {{200, 100}, 1}, {{200, 20}, 0}, {{12, 100}, 2}};
    for (const Case& c : cases) {
        UICustomSprite* s = MakeSprite(c.size, ui::SpriteType::Sliced, c.gradientType);
        const std::vector<SDL_Vertex> v = Drawn();
        // Sixteen vertices are the 4 × 4 grid of a nine-part sprite, with neighbouring parts
        // sharing their corners.
        ASSERT_EQ(v.size(), 16u) << c.size.x << "x" << c.size.y;
        // The window centre is (360, 640) and y grows downwards, so the bottom edge has the larger
        // y. For 200 × 100 the left edge is 260 and the bottom 690. A vertex 20 pixels above the
        // bottom has t = 0.2 and a red of 51. The tolerance of 1 covers rounding to whole colour
        // steps.
        const float left = 360 - c.size.x / 2, bottom = 640 + c.size.y / 2;
        for (const SDL_Vertex& x : v) {
            const float t = c.gradientType == 0 ? (bottom - x.position.y) / c.size.y
                                                : (x.position.x - left) / c.size.x;
            EXPECT_NEAR(x.color.r, 255 * t, 1.0)
                << c.size.x << "x" << c.size.y << " at " << x.position.x << "," << x.position.y;
        }
        // Without this the next case would draw this sprite as well and the vertex count would be
        // wrong.
        world.DestroyImmediate(&s->sceneObject());
    }
}

TEST_F(CustomSpriteTest, ASpriteWithoutBordersIsGradedBottomToTopTimesTheTint) {
    for (const ui::SpriteType type : {ui::SpriteType::Simple, ui::SpriteType::Sliced}) {
        // The same name is registered again without borders, so the second round covers a sliced
        // sprite that has nothing to slice.
        if (type == ui::SpriteType::Sliced)
            ui::SpriteAtlas::Register("panel",
                                      std::make_shared<render::Texture>(render::Image(40, 40)));
        UICustomSprite* s = MakeSprite({200, 100}, type, 1);  // horizontal is ignored here
        s->SetColor({1, 0.5f, 1, 1});
        const std::vector<SDL_Vertex> v = Drawn();
        ASSERT_FALSE(v.empty());
        for (const SDL_Vertex& x : v) {
            // The vertices are expected at the top or bottom edge, at y 590 or 690, so comparing
            // with the centre tells which end of the gradient applies.
            const bool atTop = x.position.y < 640;
            EXPECT_EQ(x.color.r, atTop ? 255 : 0) << x.position.x << "," << x.position.y;
            // The tint halves green: 255 × 0.5 is 127.5, which rounds to 128. At the bottom the
            // gradient is black, so the tint changes nothing.
            EXPECT_EQ(x.color.g, atTop ? 128 : 0);
        }
        world.DestroyImmediate(&s->sceneObject());
    }
}

}  // namespace
