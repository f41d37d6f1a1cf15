#include <string>

#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/position_tween.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/ui_root.h"
#include "reward_popup_env.h"
#include "screens/ads_money_popup.h"
#include "screens/afk_money_popup.h"
#include "screens/lv_up_money_popup.h"
#include "screens/reward_flight.h"
#include "support/game_test.h"

namespace reward_test {
namespace {

using game::BtResultType;
using game::MoneyType;
using game::PopupBtType;
using game::PopupType;

const platform::Vector3 kGoldIcon{-250, 590, 0};

// A missing object or label yields a text naming it instead of a null access, so the comparison
// that follows fails with a readable message.
std::string TextOf(game::Popup& popup, std::string_view name) {
    platform::SceneObject* obj = popup_test::FindIn(popup.sceneObject(), name);
    auto* lb = obj ? obj->GetComponent<platform::ui::Label>() : nullptr;
    return lb ? lb->text() : "<no label " + std::string(name) + ">";
}

class AfkPopupTest : public RewardPopupTest {
  protected:
    game::AfkMoneyPopup* OpenAfk(double money) {
        const int32_t idx = mgr->ShowPopup(
            PopupType::AfkMoneyPopup, PopupBtType::kOk,
            std::make_shared<game::AdsMoneyPopupData>(money, MoneyType::Gold, kGoldIcon),
            closes.Cb());
        Step();
        return Open<game::AfkMoneyPopup>(idx);
    }
    bool WaitClosed() {
        return StepUntil([this] { return !closes.calls.empty(); });
    }
    popup_test::Closes closes;
};

// Closing without the advert, by the button or the back key, flies and pays the shown amount
// once; presses during the flight change nothing.
TEST_F(AfkPopupTest, ClosingPaysTheShownAmountOnceAndReportsNoAdvert) {
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "close button");
        closes.calls.clear();
        const double before = Gold();
        game::AfkMoneyPopup* popup = OpenAfk(1500);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(TextOf(*popup, "_moneyLb"), "+1.50K");
        EXPECT_EQ(TextOf(*popup, "_earnedMoneyLb"), "+1.50K");
        EXPECT_FALSE(ActiveIn(*popup, "_earnedMoneyUi"));
        if (byBackKey)
            PressBack();
        else
            Click(*popup, "_closeBt");
        EXPECT_TRUE(ActiveIn(*popup, "_earnedMoneyUi"));
        EXPECT_FALSE(ActiveIn(*popup, "_closeBt"));
        EXPECT_FALSE(ActiveIn(*popup, "_doubleEarnBt"));
        StepSec(0.3);
        PressBack();  // again, mid-flight
        popup->OnClickCloseBt();
        EXPECT_EQ(Gold(), before) << "paid before the coins landed";
        ASSERT_TRUE(WaitClosed());
        ASSERT_EQ(closes.calls.size(), 1u);
        EXPECT_EQ(closes.calls[0].result, BtResultType::kOk);
        EXPECT_TRUE(IsBool(closes.calls[0].data, false));
        EXPECT_EQ(Gold(), before + 1500);
        StepSec(2);
        EXPECT_EQ(closes.calls.size(), 1u);
        EXPECT_EQ(Gold(), before + 1500);
    }
}

TEST_F(AfkPopupTest, FlightHeadsForTheGoldCounter) {
    game::AfkMoneyPopup* popup = OpenAfk(10);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->_earnedMoneySp.Get(), nullptr);
    // The end point of the flight is the position given in the popup's data.
    EXPECT_EQ(popup->_earnedMoneySp->to, kGoldIcon);
}

// A rewarded advert triples the amount: the earned label shows it, the player gets it, and the
// close data says so. While the advert is pending the back key and the close button do nothing.
TEST_F(AfkPopupTest, RewardedAdvertPaysThreeTimesOnce) {
    ASSERT_TRUE(WaitAdReady());
    const double before = Gold();
    game::AfkMoneyPopup* popup = OpenAfk(1500);
    ASSERT_NE(popup, nullptr);
    Step();
    ASSERT_TRUE(popup->_doubleEarnBt->isEnabled());
    Click(*popup, "_doubleEarnBt");
    EXPECT_TRUE(popup->adShowing());
    EXPECT_FALSE(ActiveIn(*popup, "_doubleEarnBt"));
    // What the back key and the close button do (a real back key goes to the advert on screen).
    popup->OnClickBackBt();
    popup->OnClickCloseBt();
    EXPECT_FALSE(ActiveIn(*popup, "_earnedMoneyUi"))
        << "the back key started the flight during the advert";
    ASSERT_TRUE(WatchAd());
    StepSec(0.2);
    EXPECT_TRUE(ActiveIn(*popup, "_earnedMoneyUi"));
    EXPECT_EQ(TextOf(*popup, "_earnedMoneyLb"), "+4.50K");
    ASSERT_TRUE(WaitClosed());
    ASSERT_EQ(closes.calls.size(), 1u);
    EXPECT_EQ(closes.calls[0].result, BtResultType::kOk);
    EXPECT_TRUE(IsBool(closes.calls[0].data, true));
    EXPECT_EQ(Gold(), before + 4500);
}

// Leaving the advert before its reward does not return to the choice: with no further press the
// popup closes by itself, reports false and pays the plain 1500.
TEST_F(AfkPopupTest, AdvertClosedEarlyPaysTheBaseAmount) {
    ASSERT_TRUE(WaitAdReady());
    const double before = Gold();
    game::AfkMoneyPopup* popup = OpenAfk(1500);
    ASSERT_NE(popup, nullptr);
    Step();
    Click(*popup, "_doubleEarnBt");
    ASSERT_TRUE(CloseAdEarly());
    ASSERT_TRUE(WaitClosed());
    EXPECT_TRUE(IsBool(closes.calls[0].data, false));
    EXPECT_EQ(Gold(), before + 1500);
}

// The advert button: hidden without a connection; shown but disabled while no advert is loaded.
TEST_F(AfkPopupTest, AdvertButtonFollowsNetworkAndFill) {
    platform::Application::SetForceOffline(true);
    game::AfkMoneyPopup* offline = OpenAfk(10);
    ASSERT_NE(offline, nullptr);
    EXPECT_FALSE(ActiveIn(*offline, "_doubleEarnBt"));
    platform::Application::SetForceOffline(false);

    // This half needs a connection but no advert, so the offline switch is undone above and the
    // fill is zero before the popup opens.
    platform::sdk::SdkHub::Reset();
    SetAdFill(0);
    game::AfkMoneyPopup* unfilled = OpenAfk(10);
    ASSERT_NE(unfilled, nullptr);
    // Gives a load time to finish, so the disabled button reflects the lack of an advert and not a
    // load still running.
    StepSec(1);
    EXPECT_TRUE(ActiveIn(*unfilled, "_doubleEarnBt"));
    EXPECT_FALSE(unfilled->_doubleEarnBt->isEnabled());
}

// A scene change closes the popup before its coins land: nothing is paid.
TEST_F(AfkPopupTest, ForceClosedPaysNothing) {
    const double before = Gold();
    game::AfkMoneyPopup* popup = OpenAfk(1500);
    ASSERT_NE(popup, nullptr);
    Click(*popup, "_closeBt");
    // Still within the flight, so the forced close comes before the payment.
    StepSec(0.2);
    mgr->ForceHidePopup();
    // Outlasts the flight that was cut off; a payment left running would arrive in this time. The
    // opener still gets its one callback, with kNone.
    StepSec(2);
    ASSERT_EQ(closes.calls.size(), 1u);
    EXPECT_EQ(closes.calls[0].result, BtResultType::kNone);
    EXPECT_EQ(Gold(), before);
}

// The level-up reward is paid by GameInfo from the close data: doubled after a rewarded advert,
// as shown otherwise; the level rises once either way.
TEST_F(RewardPopupTest, LevelUpOpenerPaysFromTheCloseData) {
    for (const bool watch : {false, true}) {
        SCOPED_TRACE(watch ? "advert watched" : "closed");
        ASSERT_TRUE(WaitAdReady());
        // Experience full: the level can rise.
        for (int i = 0; i < 100000 && info->invenInfo().Exp() < info->invenInfo().GetMaxExp(); ++i)
            info->invenInfo().AddExp();
        const double gold = Gold(), gems = Gems(), level = info->invenInfo().Level();
        int done = 0;
        info->LevelUp(kGoldIcon, kGemIcon, [&done] { ++done; });
        Step();
        auto* popup = dynamic_cast<game::LvUpMoneyPopup*>(mgr->GetPopup(mgr->curPopupIdx() - 1));
        ASSERT_NE(popup, nullptr);
        const double rewardGold = popup->gold(), rewardGem = popup->gem();
        ASSERT_GT(rewardGem, 0);
        EXPECT_EQ(popup->_moneySpTw->to, kGoldIcon);
        EXPECT_EQ(popup->_gemSpTw->to, kGemIcon);
        Step();
        if (watch) {
            Click(*popup, "_doubleEarnBt");
            ASSERT_TRUE(WatchAd());
            StepSec(0.2);
            EXPECT_EQ(TextOf(*popup, "_earnedGoldLb"),
                      game::reward_flight::AmountText(2 * rewardGold));
            EXPECT_EQ(TextOf(*popup, "_earnedGemLb"),
                      game::reward_flight::AmountText(2 * rewardGem));
        } else {
            Click(*popup, "_closeBt");
        }
        EXPECT_EQ(Gems(), gems) << "the popup itself paid";
        ASSERT_TRUE(StepUntil([&done] { return done > 0; }));
        const double factor = watch ? 2 : 1;
        EXPECT_DOUBLE_EQ(Gold(), gold + factor * rewardGold);
        EXPECT_DOUBLE_EQ(Gems(), gems + factor * rewardGem);
        EXPECT_EQ(info->invenInfo().Level(), level + 1);
        StepSec(1);
        EXPECT_EQ(done, 1);
    }
}

class AdsMoneyPopupTest : public RewardPopupTest {
  protected:
    game::AdsMoneyPopup* OpenAds(double money, MoneyType type) {
        // The lobby's way: the amount is paid from the callback, whatever the result.
        const int32_t idx =
            mgr->ShowPopup(PopupType::AdsMoneyPopup, PopupBtType::kOkCancel,
                           std::make_shared<game::AdsMoneyPopupData>(money, type, kGemIcon),
                           [this, money, type](BtResultType result, const std::any& data) {
                               closes.calls.push_back({result, data});
                               info->invenInfo().AddMoney(type, money);
                           });
        Step();
        return Open<game::AdsMoneyPopup>(idx);
    }
    popup_test::Closes closes;
};

// The reward flies at once, cannot be closed meanwhile, and ends in one kOk without data: one
// payment by the opener.
TEST_F(AdsMoneyPopupTest, FliesAtOnceAndClosesOnceWithoutData) {
    const double gems = Gems();
    game::AdsMoneyPopup* popup = OpenAds(40, MoneyType::Gem);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(ActiveIn(*popup, "_earnedMoneyUi"));
    EXPECT_FALSE(ActiveIn(*popup, "_closeBt"));
    EXPECT_EQ(TextOf(*popup, "_earnedMoneyLb"), "+40");
    // Gems are drawn with the ticket sprite, on the popup's own icon and on each flying one.
    EXPECT_EQ(popup->_iconSp->spriteName(), "icon_ticket");
    ASSERT_FALSE(popup->_iconSps.empty());
    for (const auto& icon : popup->_iconSps) {
        EXPECT_EQ(icon->spriteName(), "icon_ticket");
        EXPECT_EQ(icon->sceneObject().GetComponent<platform::ui::PositionTween>()->to, kGemIcon);
    }
    PressBack();
    EXPECT_TRUE(closes.calls.empty()) << "closed by the back key during the flight";
    ASSERT_TRUE(StepUntil([this] { return !closes.calls.empty(); }));
    EXPECT_EQ(closes.calls[0].result, BtResultType::kOk);
    EXPECT_FALSE(closes.calls[0].data.has_value());
    StepSec(2);
    EXPECT_EQ(closes.calls.size(), 1u);
    // A second callback would have made this 80.
    EXPECT_EQ(Gems(), gems + 40);
}

TEST_F(AdsMoneyPopupTest, GoldRewardShowsGoldIconsAndTheCloseButtonClosesWithCancel) {
    game::AdsMoneyPopup* popup = OpenAds(1200, MoneyType::Gold);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_iconSp->spriteName(), "icon_gold");
    EXPECT_EQ(popup->_iconSps.front()->spriteName(), "icon_gold");
    // Calls the handler directly, with no step in between: the callback must have run by the time
    // it returns.
    popup->OnClickCloseBt();
    ASSERT_EQ(closes.calls.size(), 1u);
    EXPECT_EQ(closes.calls[0].result, BtResultType::kCancel);
    // Lets the flight's usual time pass, since its end is what closes the popup in the other case.
    StepSec(2);
    EXPECT_EQ(closes.calls.size(), 1u) << "the flight's end closed it again";
}

// A popup made during a frame is drawn in that frame's picture, before its start step fills it
// from the payload: it must show nothing then (not the template's coin and empty title), and the
// whole reward from the first picture that shows it.
TEST_F(AdsMoneyPopupTest, NoPictureShowsAPopupBeforeItsPayloadFillsIt) {
    platform::Screen::SetSize(540, 960);
    ui->AddComponent<platform::ui::UiRoot>();  // the popups' tree drawn as the game's UI root draws
                                               // it
    struct Case {
        PopupType type;
        std::shared_ptr<game::PopupData> data;
        const char* label;
        std::string text;
    };
    const Case cases[] = {
        {PopupType::AdsMoneyPopup,
         std::make_shared<game::AdsMoneyPopupData>(80, MoneyType::Gem, kGemIcon), "_earnedMoneyLb",
         "+80"},
        {PopupType::AfkMoneyPopup,
         std::make_shared<game::AdsMoneyPopupData>(1500, MoneyType::Gold, kGoldIcon), "_moneyLb",
         "+1.50K"},
        {PopupType::MsgPopup, std::make_shared<game::MsgPopupData>("Ready?", "", false),
         "_contentLb", "Ready?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(game::PopupManager::PopupTypeName(c.type)));
        const int32_t idx = mgr->ShowPopup(c.type, PopupBtType::kOk, c.data, nullptr);
        game::Popup* popup = Open(idx);
        ASSERT_NE(popup, nullptr);
        const platform::ui::UiRoot* root = platform::ui::UiRoot::Of(popup->sceneObject());
        ASSERT_NE(root, nullptr);
        test_support::RenderFrame(*world, "popup_before_setup");
        EXPECT_EQ(root->drawnWidgets(), 0) << "drawn before its set-up";
        Step();
        test_support::RenderFrame(*world, "popup_first_frame");
        EXPECT_GT(root->drawnWidgets(), 0);
        EXPECT_EQ(TextOf(*popup, c.label), c.text);
        mgr->ForceHidePopup();
        Step();
    }
}

}  // namespace
}  // namespace reward_test
