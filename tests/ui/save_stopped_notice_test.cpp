// The real game, headless, on the shipped tables: when another game takes the data folder from
// under this one, the player is told once, on screen, and the game goes on.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/const_helper.h"
#include "data/resource_mgr.h"
#include "platform/store/data_dir_lock.h"
#include "platform/ui/button.h"
#include "popup_test_env.h"
#include "sim/game_scene.h"
#include "support/game_test.h"
#include "ui/popup_manager.h"
#include "ui/popups/msg_popup.h"

namespace popup_test {
namespace {

namespace fs = std::filesystem;

class SaveStoppedNoticeTest : public test_support::GameTest {
  protected:
    void SetUp() override {
        RegisterGame();
        GameTest::SetUp();
        char pattern[] = "/tmp/dashline-notice-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        world = std::make_unique<platform::World>();
    }
    void TearDown() override {
        GameTest::TearDown();
        fs::remove_all(folder);
    }
    int NoticesOpen() const {
        int n = 0;
        for (game::MsgPopup* p : world->FindObjectsOfType<game::MsgPopup>())
            n += p->_contentLb->text() == game::ResourceMgr::GetCapt("save_stopped");
        return n;
    }

    fs::path folder;
};

TEST_F(SaveStoppedNoticeTest, ThePlayerIsToldOnceWhenAnotherGameTookTheFolder) {
    ASSERT_FALSE(game::ResourceMgr::GetCapt("save_stopped").empty());
    platform::DataDirLock mine;
    std::string why;
    ASSERT_TRUE(mine.Acquire(folder, why)) << why;
    ASSERT_TRUE(world->LoadScene(game::ConstHelper::kPregameScene));
    for (int i = 0; i < 60 && !world->FindObjectOfType<game::GameScene>(); ++i) Step();
    ASSERT_NE(world->FindObjectOfType<game::GameScene>(), nullptr);
    Step(60);  // past the fade from black
    EXPECT_EQ(NoticesOpen(), 0) << "the folder is still this game's";

    // The folder goes; another game makes it and takes its lock; this game's next write finds out.
    fs::remove_all(folder);
    fs::create_directories(folder);
    platform::DataDirLock otherGame;
    ASSERT_TRUE(otherGame.Acquire(folder, why)) << why;
    EXPECT_EQ(platform::DataDirLock::PrepareWrite(folder, why), platform::DataDirLock::Guard::Lost);
    Step(2);
    EXPECT_EQ(NoticesOpen(), 1);
    test_support::SaveShot(*world, "save_stopped_notice");

    // Closed, it does not come back, and the game runs on.
    for (game::MsgPopup* p : world->FindObjectsOfType<game::MsgPopup>()) {
        if (p->_contentLb->text() != game::ResourceMgr::GetCapt("save_stopped")) continue;
        platform::SceneObject* ok = test_support::FindIn(p->sceneObject(), "OkBt", true);
        ASSERT_NE(ok, nullptr);
        ok->GetComponent<platform::ui::Button>()->Click();
    }
    Step(120);
    EXPECT_EQ(NoticesOpen(), 0);
    EXPECT_GT(world->FindObjectOfType<game::GameScene>()->TotalDistanceTraveled(), 0.0);
}

}  // namespace
}  // namespace popup_test
