// The reward popups drawn over the running lobby and race (DASHLINE_SHOTS=<folder> keeps the
// frames): each one shows its panel, darkens the game behind it, and its icons leave the panel
// during a flight.

#include <gtest/gtest.h>

#include <cmath>

#include "asset_env.h"
#include "assets/asset_registry.h"
#include "platform/app/application.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/recycled_list.h"
#include "platform/ui/sprite_atlas.h"
#include "screens/afk_money_popup.h"
#include "screens/rank_popup.h"
#include "ui/popup_data.h"
#include "ui/popup_manager.h"

namespace {

using asset_test::AssetTest;
using game::MoneyType;
using game::PopupBtType;
using game::PopupType;

const platform::Vector3 kGoldIcon{-250, 590, 0};
const platform::Vector3 kGemIcon{120, 590, 0};

float Brightness(const platform::render::Image& img, int x, int y) {
    const glm::u8vec4 p = img.At(x, y);
    return (p.r + p.g + p.b) / 3.0f;
}

// Mean brightness over a coarse grid of a window-pixel rectangle.
float MeanBrightness(const platform::render::Image& img, int x0, int y0, int x1, int y1) {
    float sum = 0;
    int n = 0;
    for (int y = y0; y < y1; y += 6)
        for (int x = x0; x < x1; x += 6) {
            sum += Brightness(img, x, y);
            ++n;
        }
    return n ? sum / static_cast<float>(n) : 0;
}

class RewardPopupFramesTest : public AssetTest {
  protected:
    void SetUp() override {
        AssetTest::SetUp();
        // The full set: the popup templates and the UI art with them.
        assets::RegisterAll();
        platform::Application::SetForceOnline(true);
        // The frames are about the popups' look: without the shared UI art there is none.
        if (!platform::ui::SpriteAtlas::Find("ui_white"))
            GTEST_SKIP() << "the UI art is not registered";
    }
    void TearDown() override {
        platform::Application::SetForceOnline(false);
        AssetTest::TearDown();
    }
    game::Popup* OpenPopup(PopupType type, std::shared_ptr<game::PopupData> data) {
        game::PopupManager* popups = game::PopupManager::Instance();
        const int32_t idx = popups->ShowPopup(type, PopupBtType::kOk, std::move(data), nullptr);
        Step();
        return popups->GetPopup(idx);
    }
    // The corner of the window (outside every panel) gets darker once the popup is up.
    void ExpectDimmed(const platform::render::Image& before, const platform::render::Image& after) {
        const int w = after.width(), h = after.height();
        EXPECT_LT(MeanBrightness(after, 0, 0, w / 8, h / 2),
                  MeanBrightness(before, 0, 0, w / 8, h / 2) * 0.75f);
    }
};

TEST_F(RewardPopupFramesTest, EarningsPopupsOverTheLobby) {
    StartGame(game::GamePageType::Lobby);
    Step(30);
    // The first-run tap guide is up by now; the frames show one popup at a time.
    game::PopupManager::Instance()->ForceHidePopup();
    Step(2);
    const auto lobby = Render("reward-lobby");

    auto* afk = dynamic_cast<game::AfkMoneyPopup*>(
        OpenPopup(PopupType::AfkMoneyPopup,
                  std::make_shared<game::AdsMoneyPopupData>(15300, MoneyType::Gold, kGoldIcon)));
    ASSERT_NE(afk, nullptr);
    Step(10);
    const auto offer = Render("reward-afk-offer");
    ExpectDimmed(lobby, offer);
    afk->OnClickCloseBt();
    Step(45);
    Render("reward-afk-flight");
    platform::Ref<game::AfkMoneyPopup> afkRef(afk);
    Step(120);
    EXPECT_FALSE(afkRef) << "the flight never ended";
    game::PopupManager::Instance()->ForceHidePopup();
    Step(2);

    OpenPopup(PopupType::LvUpMoneyPopup,
              std::make_shared<game::LvUpPopupData>(2400, 35, kGoldIcon, kGemIcon));
    Step(10);
    ExpectDimmed(lobby, Render("reward-lvup-offer"));
    game::PopupManager::Instance()->ForceHidePopup();
    Step(2);

    OpenPopup(PopupType::AdsMoneyPopup,
              std::make_shared<game::AdsMoneyPopupData>(70, MoneyType::Gem, kGemIcon));
    Step(40);
    ExpectDimmed(lobby, Render("reward-ads-flight"));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(RewardPopupFramesTest, RaceResultOverTheRace) {
    StartGame(game::GamePageType::Stage);
    Step(30);
    const auto race = Render("reward-race");
    auto* rank = dynamic_cast<game::RankPopup*>(OpenPopup(
        PopupType::RankPopup, std::make_shared<game::RankPopupData>(
                                  std::vector<int32_t>{1, -1, 0, 3, 2}, 150, 120, kGemIcon)));
    ASSERT_NE(rank, nullptr);
    Step(15);
    const auto shown = Render("reward-rank");
    ExpectDimmed(race, shown);
    EXPECT_EQ(rank->listUis().size(), rank->_uiWrap->rows().size())
        << "one row component per list row object";
    Step(120);
    Render("reward-rank-closable");

    game::PopupManager::Instance()->ForceHidePopup();
    Step(2);
    OpenPopup(PopupType::GameResultPopup, std::make_shared<game::IntPopupData>(420));
    Step(90);
    Render("reward-game-result");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
