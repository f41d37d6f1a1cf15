// The two UI roots as the game builds them: the login page's version text and loading bar, the
// game root's window size, the tall-screen canvas scaling and the safe-area patch.
#include <string>

#include "core/const_helper.h"
#include "platform/app/application.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_root.h"
#include "screens_env.h"
#include "ui/pre_game_ui_ctrl.h"
#include "ui/pregame_page_ui.h"
#include "util/canvas_scale_setter.h"
#include "util/lumo_safe_area_patch.h"

namespace {

using game::GamePageType;

class UiRootsTest : public screens_test::ScreenTest {
  protected:
    void TearDown() override {
        ScreenTest::TearDown();
        platform::Screen::SetSize(540, 960);
        platform::Screen::SetSafeArea(0, 0);
    }
    // The first scene, as the game starts: its root with the login page.
    game::PreGameUiCtrl* BootFirstScene() {
        world.reset();
        assets::RegisterAll();
        world = std::make_unique<platform::World>();
        EXPECT_TRUE(world->LoadScene(std::string(game::ConstHelper::kPregameScene)));
        Step();
        return world->FindObjectOfType<game::PreGameUiCtrl>();
    }
    float VersionCanvasY() const {
        const platform::SceneObject* lb = Find("_versionLb");
        return lb ? lb->GetComponent<platform::ui::Label>()->CanvasRect().center().y : 0;
    }
};

TEST_F(UiRootsTest, TheLoginPageShowsTheVersionAndFillsItsBarUntilTheGameLoads) {
    game::PreGameUiCtrl* ctrl = BootFirstScene();
    ASSERT_NE(ctrl, nullptr);
    ASSERT_TRUE(ctrl->_versionLb);
    EXPECT_EQ(ctrl->_versionLb->text(), platform::Application::version());
    EXPECT_FALSE(platform::Application::version().empty());
    auto* page = dynamic_cast<game::LoginPageUi*>(ctrl->currentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->_loadingSl);
    const platform::Ref<platform::ui::Slider> bar = page->_loadingSl;
    EXPECT_TRUE(Shown("_loadingSl"));
    EXPECT_LT(bar->value(), 1.0f);
    Shot("login_page");
    float last = bar->value();
    bool grew = false;
    // The bar fills over the hand-over and is full when the game scene starts loading.
    for (int i = 0; i < 30 && bar && world->FindObjectOfType<game::GameScene>() == nullptr; ++i) {
        grew |= bar->value() > last;
        EXPECT_GE(bar->value(), last) << "the bar never goes back";
        last = bar->value();
        Step();
    }
    EXPECT_TRUE(grew);
    EXPECT_FLOAT_EQ(last, 1.0f);
    for (int i = 0; i < 30 && world->FindObjectOfType<game::GameScene>() == nullptr; ++i) Step();
    EXPECT_NE(world->FindObjectOfType<game::GameScene>(), nullptr) << "the login page handed over";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The game root's window size comes from its panel at start: canvas units of the window the
// canvas is fitted into (a wider window shows more canvas across).
TEST_F(UiRootsTest, TheGameRootTakesItsWindowSizeFromItsPanelAtStart) {
    struct Case {
        int w, h;
        float expectW, expectH;
    };
    const Case cases[] = {{540, 960, 720, 1280}, {600, 960, 800, 1280}, {720, 900, 1024, 1280}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        platform::Screen::SetSize(c.w, c.h);
        Boot(GamePageType::Lobby);
        EXPECT_FLOAT_EQ(ui->WindowSize().x, c.expectW);
        EXPECT_FLOAT_EQ(ui->WindowSize().y, c.expectH);
    }
}

// Both roots carry the canvas scale setter: a very tall screen scales by the width, others fit.
TEST_F(UiRootsTest, VeryTallScreensScaleBothRootsByTheirWidth) {
    struct Case {
        int w, h;
        bool match;
    };
    const Case cases[] = {{540, 960, false}, {500, 930, false}, {540, 1170, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        platform::Screen::SetSize(c.w, c.h);
        game::PreGameUiCtrl* first = BootFirstScene();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(first->GetComponent<game::CanvasScaleSetter>(), nullptr);
        const auto* firstRoot = first->GetComponent<platform::ui::UiRoot>();
        ASSERT_NE(firstRoot, nullptr);
        EXPECT_EQ(firstRoot->scaling() == platform::ui::CanvasScaling::Match, c.match);
        Boot(GamePageType::Lobby);
        ASSERT_NE(ui->GetComponent<game::CanvasScaleSetter>(), nullptr);
        const auto* gameRoot = ui->GetComponent<platform::ui::UiRoot>();
        EXPECT_EQ(gameRoot->scaling() == platform::ui::CanvasScaling::Match, c.match);
        if (c.match) {
            EXPECT_EQ(gameRoot->matchWidthOrHeight(), 0.0f);
        }
    }
}

// The version text is pinned to the bottom and moved clear of the home bar by the safe-area
// patch, once, when it is created.
TEST_F(UiRootsTest, TheVersionTextKeepsClearOfTheHomeBar) {
    ASSERT_NE(BootFirstScene(), nullptr);
    platform::SceneObject* pinned = Find("VersionAnchor");
    ASSERT_NE(pinned, nullptr);
    EXPECT_NE(pinned->GetComponent<game::LumoSafeAreaPatch>(), nullptr);
    const float clear = VersionCanvasY();
    const float scale = platform::ui::UiRoot::Of(*pinned)->pixelScale();

    platform::Screen::SetSafeArea(0, 60);
    ASSERT_NE(BootFirstScene(), nullptr);
    EXPECT_NEAR(VersionCanvasY() - clear, 60 / scale, 0.5f) << "moved up by the inset, once";
}

}  // namespace
