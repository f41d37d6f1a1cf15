/*
 * Points the global resource root at a temporary folder and loads through it, from files and from
 * registered factories. Root and registry are shared by the whole process, so the fixture saves
 * the old root before replacing it, and afterwards restores it and empties the registry for the
 * next test.
 */
#include "platform/resources/resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using platform::Resources;
using platform::TextAsset;

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() /
            ("dashline-res-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "Json");
        std::ofstream(dir_ / "Json" / "arena.json") << R"({"arena":{}})";
        old_ = Resources::Root();
        Resources::SetRoot(dir_);
    }
    void TearDown() override {
        Resources::SetRoot(old_);
        Resources::ClearRegistry();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_, old_;
};

TEST_F(ResourcesTest, TextResourceByTablePath) {
    // The path has no extension, yet it finds arena.json, written by SetUp.
    auto text = Resources::Load<TextAsset>("Json/arena");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), R"({"arena":{}})");
    EXPECT_FALSE(Resources::Load("Json/missing"));
}

TEST_F(ResourcesTest, PathsOutsideTheFolderAreRefused) {
    std::ofstream(dir_ / "secret.json") << "x";
    EXPECT_FALSE(Resources::LoadText("Json/../../etc/passwd"));
    EXPECT_FALSE(Resources::LoadText("/etc/passwd"));
    EXPECT_FALSE(Resources::LoadText(""));
}

struct Counted : platform::Asset {};

TEST_F(ResourcesTest, RegisteredFactoryRunsOnceAndWrongKindIsNull) {
    int calls = 0;
    // The factory refers to the local counter and may stay registered until TearDown, so nothing
    // may load this path after the test body ends.
    Resources::Register("Prefabs/Thing", [&] {
        ++calls;
        return std::make_shared<Counted>();
    });
    auto a = Resources::Load<Counted>("Prefabs/Thing");
    auto b = Resources::Load<Counted>("Prefabs/Thing");
    EXPECT_TRUE(a);
    // Compares the pointers, so both loads must return the very same object.
    EXPECT_EQ(a, b);
    EXPECT_EQ(calls, 1);
    // The path exists but holds another type: the result is null, not a miscast object.
    EXPECT_FALSE(Resources::Load<TextAsset>("Prefabs/Thing"));
}

}  // namespace
