// The real game, headless, booted through the first scene on the shipped tables and assets: the
// back key asks to quit in both scenes; in the lobby it pauses the game clock while it asks.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "assets/asset_registry.h"
#include "core/const_helper.h"
#include "core/game_mgr.h"
#include "core/time_mgr.h"
#include "data/resource_mgr.h"
#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/app/random.h"
#include "platform/input/input.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"
#include "platform/sdk/ad_screen.h"
#include "platform/store/settings_store.h"
#include "platform/time/date_time.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "popup_test_env.h"
#include "sim/game_scene.h"
#include "support/game_test.h"
#include "ui/popup_manager.h"
#include "ui/popups/msg_popup.h"

namespace popup_test {
namespace {

class BackKeyScenarioTest : public test_support::GameTest {
  protected:
    BackKeyScenarioTest() { seed = 3; }

    void SetUp() override {
        RegisterGame();
        GameTest::SetUp();
        world = std::make_unique<platform::World>();
    }
    game::GameScene* scene() const { return world->FindObjectOfType<game::GameScene>(); }
    game::PopupManager& popups() const { return *game::PopupManager::Instance(); }
    // The one message box open, or null.
    game::MsgPopup* Message() const {
        const auto open = world->FindObjectsOfType<game::MsgPopup>();
        return open.size() == 1 ? open[0] : nullptr;
    }
    static void Press(game::Popup& popup, std::string_view button) {
        platform::SceneObject* obj = FindIn(popup.sceneObject(), button, true);
        ASSERT_NE(obj, nullptr) << button;
        obj->GetComponent<platform::ui::Button>()->Click();
    }
};

TEST_F(BackKeyScenarioTest, InTheLobbyTheBackKeyPausesTheClockWhileItAsksToQuit) {
    ASSERT_TRUE(world->LoadScene(game::ConstHelper::kPregameScene));
    // The first scene asks too, and leaves the clock alone.
    PressBack();
    game::MsgPopup* ask = Message();
    ASSERT_NE(ask, nullptr);
    Step();
    EXPECT_EQ(ask->_contentLb->text(), game::ResourceMgr::GetCapt("confirm_exit"));
    EXPECT_FALSE(game::TimeMgr::IsPaused());
    // The login page hands over anyway; the scene change closes the question without an answer.
    for (int i = 0; i < 60 && !scene(); ++i) Step();
    ASSERT_NE(scene(), nullptr);
    Step(3);  // the first focus: a new game shows the tap guide
    EXPECT_FALSE(platform::Application::quitRequested());
    EXPECT_FALSE(game::TimeMgr::IsPaused());

    game::MsgPopup* guide = Message();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->_contentLb->text(), game::ResourceMgr::GetCapt("tap_guide"));
    EXPECT_EQ(popups().GetCurPopupCnt(), 1) << "the first scene's question went with its scene";
    // While an advert covers the screen the back key is the advert's: the guide stays.
    platform::sdk::AdScreen::SetShowingFullscreen(true);
    PressBack();
    platform::sdk::AdScreen::SetShowingFullscreen(false);
    EXPECT_EQ(Message(), guide);
    PressBack();  // closes the guide; with a popup open the root does not ask
    EXPECT_FALSE(popups().ExistPopup());
    EXPECT_FALSE(game::TimeMgr::IsPaused());
    Step();

    platform::sdk::AdScreen::SetShowingFullscreen(true);
    PressBack();
    platform::sdk::AdScreen::SetShowingFullscreen(false);
    EXPECT_FALSE(popups().ExistPopup()) << "no exit question over an advert";
    EXPECT_FALSE(game::TimeMgr::IsPaused());

    PressBack();
    ask = Message();
    ASSERT_NE(ask, nullptr);
    EXPECT_TRUE(game::TimeMgr::IsPaused());
    Step();
    EXPECT_EQ(ask->_contentLb->text(), game::ResourceMgr::GetCapt("confirm_exit"));
    EXPECT_EQ(ask->dialogType(), game::PopupBtType::kOkCancel);
    EXPECT_FALSE(FindIn(ask->sceneObject(), "_okUi")->activeSelf());
    EXPECT_EQ(game::TimeMgr::DeltaTime(), 0) << "the game clock stands still";
    PressBack();  // the question is open: the root does not ask again, the question cancels
    EXPECT_FALSE(popups().ExistPopup());
    EXPECT_FALSE(game::TimeMgr::IsPaused());
    Step();

    PressBack();
    ask = Message();
    ASSERT_NE(ask, nullptr);
    Step();
    Press(*ask, "CancelBt");
    EXPECT_FALSE(game::TimeMgr::IsPaused());
    EXPECT_FALSE(platform::Application::quitRequested());
    Step();
    EXPECT_GT(game::TimeMgr::DeltaTime(), 0);

    PressBack();
    ask = Message();
    ASSERT_NE(ask, nullptr);
    Step();
    Press(*ask, "OkBt");
    EXPECT_TRUE(platform::Application::quitRequested());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace popup_test
