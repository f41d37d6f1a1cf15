#include "screens/rank_popup.h"

#include <string>
#include <vector>

#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/position_tween.h"
#include "platform/ui/recycled_list.h"
#include "platform/ui/sprite_widget.h"
#include "reward_popup_env.h"
#include "screens/rank_list_ui.h"

namespace reward_test {
namespace {

using game::BtResultType;
using game::MoneyType;
using game::PopupBtType;
using game::PopupType;
using game::RankListUi;

const platform::Color kPopupColour{0.9f, 0.5f, 0.6f, 1};
const platform::Color kRankTemplate{0.2f, 0.3f, 0.4f, 1};
const platform::Color kBgTemplate{0.5f, 0.5f, 0.5f, 0.6f};

// One row with its widgets, outside any popup.
class RankRowTest : public RewardPopupTest {
  protected:
    void SetUp() override {
        RewardPopupTest::SetUp();
        platform::SceneObject* obj = world->CreateObject("Row");
        row = obj->AddComponent<RankListUi>();
        auto label = [&](const char* name) {
            return world->CreateObject(name, &obj->transform())
                ->AddComponent<platform::ui::Label>();
        };
        row->_rankLb = rank = label("_rankLb");
        rank->SetColor(kRankTemplate);
        row->_nameLb = name = label("_nameLb");
        row->_scoreLb = score = label("_scoreLb");
        row->_bgSp = bg = world->CreateObject("_bgSp", &obj->transform())
                              ->AddComponent<platform::ui::SpriteWidget>();
        bg->SetColor(kBgTemplate);
        row->_iconSp = icon = world->CreateObject("_iconSp", &obj->transform())
                                  ->AddComponent<platform::ui::SpriteWidget>();
        row->_playerMarkUi = mark = world->CreateObject("_playerMarkUi", &obj->transform());
    }
    RankListUi* row = nullptr;
    platform::ui::Label* rank = nullptr;
    platform::ui::Label* name = nullptr;
    platform::ui::Label* score = nullptr;
    platform::ui::SpriteWidget* bg = nullptr;
    platform::ui::SpriteWidget* icon = nullptr;
    platform::SceneObject* mark = nullptr;
};

// Place labels, their colours and the player's background. The same row is reused for every
// case in turn, as a recycled list reuses it: a colour one place needed must not stay.
TEST_F(RankRowTest, PlaceLabelsColoursAndPlayerBackground) {
    struct Case {
        int32_t place;
        double prize;
        bool player;
        const char* label;
        bool podiumColour;
    };
    const Case cases[] = {
        {0, 100, true, "1st", true}, {1, 80, false, "2nd", true},   {2, 60, false, "3rd", true},
        {3, 40, true, "4th", false}, {10, 5, false, "11th", false}, {0, 0, false, "???", false},
        {4, 0, true, "???", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label + std::string(" at place ") + std::to_string(c.place));
        row->SetInfo(c.place, c.player ? "User" : "Gus", MoneyType::Gem, c.prize, c.player,
                     kPopupColour);
        EXPECT_EQ(rank->text(), c.label);
        EXPECT_EQ(rank->color(), c.podiumColour ? kPopupColour : kRankTemplate);
        // The player's row: the fixed highlight and the outline, at every place.
        EXPECT_EQ(bg->color(), c.player ? RankListUi::kPlayerHighlight : kBgTemplate);
        EXPECT_EQ(mark->activeSelf(), c.player);
        EXPECT_EQ(name->text(), c.player ? "User" : "Gus");
        EXPECT_EQ(row->listIdx(), c.place);
    }
}

TEST_F(RankRowTest, PrizeTextAndCurrencyIcon) {
    row->SetInfo(0, "Pip", MoneyType::Gem, 1500, false, kPopupColour);
    EXPECT_EQ(score->text(), "1.50K");
    EXPECT_EQ(icon->spriteName(), "icon_ticket");
    row->SetInfo(0, "Pip", MoneyType::Gold, 20, false, kPopupColour);
    EXPECT_EQ(icon->spriteName(), "icon_gold");
}

class RankPopupTest : public RewardPopupTest {
  protected:
    // The current arena's race is the meadow cup: racers Pip, Gus, Lola, Flint; 20 % less per
    // place.
    game::RankPopup* OpenRank(std::vector<int32_t> ranks, double firstPrice, double myPrice) {
        const int32_t idx = mgr->ShowPopup(
            PopupType::RankPopup, PopupBtType::kOk,
            std::make_shared<game::RankPopupData>(std::move(ranks), firstPrice, myPrice, kGemIcon),
            closes.Cb());
        Step();
        return Open<game::RankPopup>(idx);
    }
    // The shown rows, top to bottom.
    static std::vector<RankListUi*> ShownRows(game::RankPopup& popup) {
        std::vector<RankListUi*> out;
        for (platform::SceneObject* row : popup._uiWrap->rows()) {
            if (!row->activeSelf()) continue;
            auto* ui = row->GetComponentInChildren<RankListUi>();
            if (ui) out.push_back(ui);
        }
        return out;
    }
    static std::string Text(const platform::Ref<platform::ui::Label>& lb) {
        return lb ? lb->text() : "<none>";
    }
    // Frames until the prize display hides (false also when the popup went meanwhile).
    bool FirstFlightOver(game::RankPopup& popup) {
        platform::Ref<game::RankPopup> ref(&popup);
        return StepUntil([ref] { return !ref || !ref->_earnedMoneyUi->activeSelf(); }) && ref;
    }
    popup_test::Closes closes;
};

TEST_F(RankPopupTest, ListsPlacesWithNamesPrizesAndThePlayer) {
    game::RankPopup* popup = OpenRank({-1, 1, 0, 3, 2}, 100, 100);
    ASSERT_NE(popup, nullptr);
    const std::vector<RankListUi*> rows = ShownRows(*popup);
    ASSERT_EQ(rows.size(), 5u);
    const char* names[] = {"User", "Gus", "Pip", "Flint", "Lola"};
    const char* places[] = {"1st", "2nd", "3rd", "4th", "5th"};
    // 100 x (1 - 0.2 x place), as the race pays it: 1 - 0.2 x 3 falls just short of 0.4 in
    // doubles, yet the fourth place reads 40, not 39.9.
    const char* prizes[] = {"100", "80", "60", "40", "20"};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(places[i]);
        EXPECT_EQ(Text(rows[i]->_nameLb), names[i]);
        EXPECT_EQ(Text(rows[i]->_rankLb), places[i]);
        EXPECT_EQ(Text(rows[i]->_scoreLb), prizes[i]);
    }
    // The winner is the player: place label in the popup's colour, the row highlighted and
    // outlined.
    const platform::Color c = popup->color();
    EXPECT_EQ(rows[0]->_rankLb->color(), c);
    EXPECT_EQ(rows[0]->_bgSp->color(), RankListUi::kPlayerHighlight);
    EXPECT_TRUE(rows[0]->_playerMarkUi->activeInHierarchy());
    EXPECT_NE(rows[1]->_bgSp->color(), rows[0]->_bgSp->color());
    EXPECT_FALSE(rows[1]->_playerMarkUi->activeInHierarchy());
    EXPECT_NE(rows[3]->_rankLb->color(), c);
    EXPECT_EQ(Text(popup->_earnedMoneyLb), "+100");
    for (const auto& icon : popup->_earnedIconSps)
        EXPECT_EQ(icon->sceneObject().GetComponent<platform::ui::PositionTween>()->to, kGemIcon);
}

// Outside the first three the player's row is marked just as clearly, and only that row.
TEST_F(RankPopupTest, ThePlayersRowIsHighlightedAndOutlinedAtAnyPlace) {
    game::RankPopup* popup = OpenRank({1, 0, 3, -1, 2}, 100, 40);
    ASSERT_NE(popup, nullptr);
    const std::vector<RankListUi*> rows = ShownRows(*popup);
    ASSERT_EQ(rows.size(), 5u);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("place " + std::to_string(i + 1));
        const bool player = i == 3;
        EXPECT_EQ(Text(rows[i]->_nameLb) == "User", player);
        EXPECT_EQ(rows[i]->_bgSp->color() == RankListUi::kPlayerHighlight, player);
        EXPECT_EQ(rows[i]->_playerMarkUi->activeInHierarchy(), player);
    }
    EXPECT_EQ(Text(rows[3]->_rankLb), "4th");
}

// The prize ends as far inside its row as the place begins (the row's padding), whatever its
// length, and leaves the currency icon beside it alone.
TEST_F(RankPopupTest, ThePrizeKeepsTheRowsPadding) {
    game::RankPopup* popup = OpenRank({0, -1, 1, 2, 3}, 1234567, 987654);
    ASSERT_NE(popup, nullptr);
    Step(30);
    const std::vector<RankListUi*> rows = ShownRows(*popup);
    ASSERT_EQ(rows.size(), 5u);
    for (RankListUi* row : rows) {
        SCOPED_TRACE(Text(row->_scoreLb));
        const platform::ui::Rect bg = row->_bgSp->CanvasRect();
        const platform::ui::Rect place = row->_rankLb->CanvasRect();
        const platform::ui::Rect prize = row->_scoreLb->CanvasRect();
        const float padding = place.xMin() - bg.xMin();
        EXPECT_GT(padding, 0.0f);
        EXPECT_NEAR(bg.xMax() - prize.xMax(), padding, 0.5f);
        EXPECT_LE(prize.xMin(), prize.xMax());
        EXPECT_GE(prize.xMin(), row->_iconSp->CanvasRect().xMax() - 0.5f)
            << "the prize box reaches over the icon";
    }
}

// With the prize falling 20 % per place, the sixth place's prize is exactly 0.
TEST_F(RankPopupTest, PlaceWithoutPrizeReadsQuestionMarks) {
    game::RankPopup* popup = OpenRank({0, 1, 2, 3, 1, -1}, 50, 0);
    ASSERT_NE(popup, nullptr);
    const std::vector<RankListUi*> rows = ShownRows(*popup);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(Text(rows[4]->_rankLb), "5th");
    EXPECT_EQ(Text(rows[5]->_rankLb), "???");
    EXPECT_EQ(Text(rows[5]->_nameLb), "User");
}

TEST_F(RankPopupTest, EmptyRankingShowsNoRow) {
    game::RankPopup* popup = OpenRank({}, 100, 0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->totalCount(), -1);
    Step(5);
    EXPECT_TRUE(ShownRows(*popup).empty());
    for (platform::SceneObject* row : popup->_uiWrap->rows())
        EXPECT_FALSE(row->activeSelf()) << row->name();
}

// Closing waits for the first gem flight; then the close button and the back key close once
// with kCancel and no data.
TEST_F(RankPopupTest, CloseAndBackWaitForTheFirstFlight) {
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "close button");
        closes.calls.clear();
        game::RankPopup* popup = OpenRank({-1, 0, 1, 2, 3}, 100, 100);
        ASSERT_NE(popup, nullptr);
        PressBack();
        Click(*popup, "CloseBt");
        StepSec(0.3);
        PressBack();
        popup->OnClickCloseBt();
        EXPECT_TRUE(closes.calls.empty()) << "closed during the first flight";
        ASSERT_TRUE(FirstFlightOver(*popup));
        EXPECT_TRUE(popup->canClose());
        if (byBackKey)
            PressBack();
        else
            Click(*popup, "CloseBt");
        ASSERT_EQ(closes.calls.size(), 1u);
        EXPECT_EQ(closes.calls[0].result, BtResultType::kCancel);
        EXPECT_FALSE(closes.calls[0].data.has_value());
        Step();
    }
}

// A rewarded advert pays 2 x the player's prize once, shows it, flies again and closes the popup
// at the end of that flight. Requested during the first flight, the end of that flight does not
// make the popup closable.
TEST_F(RankPopupTest, RewardedAdvertPaysTwiceThePrizeAndClosesAfterTheSecondFlight) {
    for (const bool duringFirstFlight : {false, true}) {
        SCOPED_TRACE(duringFirstFlight ? "during the first flight" : "after it");
        closes.calls.clear();
        ASSERT_TRUE(WaitAdReady());
        // An advert longer than the flight when it starts during it.
        SetAdFill(1, duringFirstFlight ? 3 : 0.5);
        const double gems = Gems();
        game::RankPopup* popup = OpenRank({1, -1, 0, 2, 3}, 100, 80);
        ASSERT_NE(popup, nullptr);
        Step();
        if (!duringFirstFlight) {
            ASSERT_TRUE(FirstFlightOver(*popup));
        }
        ASSERT_TRUE(popup->_doubleEarnBt->isEnabled());
        Click(*popup, "_doubleEarnBt");
        EXPECT_FALSE(popup->canClose());
        if (duringFirstFlight) {
            ASSERT_TRUE(FirstFlightOver(*popup));
            EXPECT_FALSE(popup->canClose());
        }
        ASSERT_TRUE(WatchAd());
        ASSERT_TRUE(StepUntil([popup] { return popup->earnedDouble(); }, 1));
        EXPECT_EQ(Gems(), gems + 160);
        EXPECT_EQ(Text(popup->_earnedMoneyLb), "+160");
        EXPECT_TRUE(popup->_earnedMoneyUi->activeSelf());
        EXPECT_TRUE(closes.calls.empty()) << "closed before the second flight ended";
        ASSERT_TRUE(StepUntil([this] { return !closes.calls.empty(); }));
        EXPECT_EQ(closes.calls[0].result, BtResultType::kCancel);
        StepSec(1);
        EXPECT_EQ(closes.calls.size(), 1u);
        EXPECT_EQ(Gems(), gems + 160);
    }
}

TEST_F(RankPopupTest, AdvertNotRewardedClosesAtOnceWithoutReward) {
    ASSERT_TRUE(WaitAdReady());
    const double gems = Gems();
    game::RankPopup* popup = OpenRank({-1, 0, 1, 2, 3}, 100, 100);
    ASSERT_NE(popup, nullptr);
    Step();
    Click(*popup, "_doubleEarnBt");
    ASSERT_TRUE(CloseAdEarly());
    ASSERT_TRUE(StepUntil([this] { return !closes.calls.empty(); }, 0.2));
    EXPECT_EQ(closes.calls[0].result, BtResultType::kCancel);
    EXPECT_EQ(Gems(), gems);
}

TEST_F(RankPopupTest, NoConnectionNoAdvertButton) {
    platform::Application::SetForceOffline(true);
    game::RankPopup* popup = OpenRank({-1, 0}, 100, 100);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(ActiveIn(*popup, "_doubleEarnBt"));
}

}  // namespace
}  // namespace reward_test
