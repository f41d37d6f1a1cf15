/*
 * Checks that a prefab loader fills its own object with copies of a template, spaced along one
 * axis, and does so once however often it is asked. Each copy starts from the template's local
 * position and moves by the padding times its index. Without a template the loader must stay
 * empty.
 */
#include "fx/ui_prefab_loader.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/scene/object_template.h"
#include "platform/scene/world.h"

namespace {

using namespace platform;
using game::GridArrangement;
using game::UIPrefabLoader;

class UIPrefabLoaderTest : public ::testing::Test {
  protected:
    void TearDown() override { world.Shutdown(); }
    World world;
};

TEST_F(UIPrefabLoaderTest, CreatesItsCopiesOnceSteppedFromTheTemplatesPlace) {
    auto rowContent = std::make_shared<ObjectTemplate>([](World& w) {
        SceneObject* obj = w.CreateObject("RankListUi");
        // An uneven starting place, so a copy that lost the template's offset or mixed up the axes
        // would show.
        obj->transform().SetLocalPosition({5, 7, 1});
        return obj;
    });
    for (const GridArrangement arrangement :
         {GridArrangement::Horizontal, GridArrangement::Vertical}) {
        SceneObject* row = world.CreateObject("Row");
        auto* loader = row->AddComponent<UIPrefabLoader>();
        loader->_createPrefab = rowContent;
        loader->_count = 3;
        loader->_padding = 40;
        loader->_arragement = arrangement;
        EXPECT_EQ(loader->firstItem(), nullptr);

        loader->CreateItem();
        loader->CreateItem();
        ASSERT_EQ(loader->itemList().size(), 3u) << "the second call creates nothing";
        EXPECT_EQ(row->transform().childCount(), 3u);
        const bool across = arrangement == GridArrangement::Horizontal;
        for (int i = 0; i < 3; ++i) {
            SceneObject* item = loader->itemList()[static_cast<size_t>(i)].Get();
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->transform().parent(), &row->transform());
            // With a padding of 40, the third copy (i = 2) moves by 80: to (85, 7, 1) across or
            // (5, 87, 1) in a column.
            const float step = 40.0f * static_cast<float>(i);
            EXPECT_EQ(item->transform().localPosition(),
                      Vector3(5 + (across ? step : 0), 7 + (across ? 0 : step), 1));
        }
        EXPECT_EQ(loader->firstItem(), loader->itemList()[0].Get());
        world.DestroyImmediate(row);
    }
}

TEST_F(UIPrefabLoaderTest, WithoutATemplateItCreatesNothing) {
    auto* loader = world.CreateObject("Row")->AddComponent<UIPrefabLoader>();
    loader->CreateItem();
    EXPECT_TRUE(loader->itemList().empty());
    EXPECT_EQ(loader->firstItem(), nullptr);
}

}  // namespace
