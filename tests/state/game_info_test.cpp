// The state root: away earnings, distance gold, the level-up reward, characters, the guide.
#include "state/game_info.h"

#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "core/event_handler.h"
#include "core/game_mgr.h"
#include "data/character.h"
#include "state/res_lookup.h"
#include "state_test_env.h"

namespace {

using game::GameEventType;
using game::GameInfo;
using state_test::AdvanceClock;

// One event as the listener saw it, reduced to what the tests compare.
struct Received {
    GameEventType type;
    double amount;  // -1 without an "amount"
};

class GameInfoTest : public state_test::StateTest {
  protected:
    void SetUp() override {
        StateTest::SetUp();
        Boot();
    }
    // The game manager of a (new) process, with our listener on its bus.
    void Boot() {
        mgr = game::GameMgr::Instance();
        ASSERT_NE(mgr, nullptr);
        info = &mgr->gameInfo();
        for (auto type : {GameEventType::UpdateUi, GameEventType::UpdateEarnedMoneyUi,
                          GameEventType::ShowAfkPopup})
            mgr->RegisterEventListener(type, game::EventListener::Function(&Record));
    }
    void Restart() {
        world->SendApplicationQuit();
        NewWorld();
        Boot();
    }
    std::vector<Received> Drain() {
        received().clear();
        while (mgr->eventHandler()->queuedCount() > 0) mgr->eventHandler()->DispatchEventMsg();
        return received();
    }
    static std::vector<Received>& received() {
        static std::vector<Received> r;
        return r;
    }
    static void Record(const game::EventMsg& msg) {
        const double* amount = msg.Param<double>("amount");
        received().push_back({msg._evtType, amount ? *amount : -1});
    }
    game::InvenData& inven() { return info->invenInfo().MutableDataForTest(); }

    game::GameMgr* mgr = nullptr;
    GameInfo* info = nullptr;
};

TEST_F(GameInfoTest, AwayEarningsArePaidFrom180SecondsAndCappedAtSixHours) {
    // All money of a new game: meadow 3 + beach 10, times moneyConst 0.5.
    // The used character's gold bonus belongs to the run: away earnings do without it.
    const struct {
        double awaySec;
        double paid;            // -1: no popup
        bool sprinter = false;  // the character of mpdPercent 50 in use
        // A clock set back comes last: the time up to the latest moment seen is not paid again.
    } cases[] = {{179, -1},
                 {180, 180 * 6.5},
                 {3600, 3600 * 6.5},
                 {21600, 21600 * 6.5},
                 {36000, 21600 * 6.5},
                 {3600, 3600 * 6.5, true},
                 {-600, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "away " << c.awaySec << " s" << (c.sprinter ? " as the sprinter" : ""));
        if (c.sprinter) {
            info->storeInfo().AddCharacter(2);
            info->storeInfo().UseCharacter(2);
        }
        info->EnterAfk();
        AdvanceClock(c.awaySec);
        info->ExitAfk();
        const auto got = Drain();
        if (c.paid < 0) {
            EXPECT_TRUE(got.empty());
        } else {
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0].type, GameEventType::ShowAfkPopup);
            EXPECT_DOUBLE_EQ(got[0].amount, c.paid);
        }
        EXPECT_EQ(info->accountInfo().ExitAfk(), 0) << "the away record is cleared either way";
    }
}

TEST_F(GameInfoTest, AFirstStartHasNoAwayTimeAndASecondFocusPaysNothing) {
    // Nothing was recorded before the first focus, so there is no absence to pay for.
    info->OnApplicationFocus(true);
    EXPECT_TRUE(Drain().empty());
    EXPECT_TRUE(info->loadedData());

    info->OnApplicationPause(true);  // to the background and back in the same launch
    // 1000 s is well above the minimum of 180, so only the rule of one payment per launch holds
    // the popup back.
    AdvanceClock(1000);
    info->OnApplicationFocus(true);
    EXPECT_TRUE(Drain().empty()) << "away earnings are paid once per launch";
}

TEST_F(GameInfoTest, TheNextLaunchPaysForTheTimeSinceTheAppWasClosed) {
    info->OnApplicationFocus(true);
    Restart();  // quitting saves; the world's shutdown disables the manager, which records the time
    AdvanceClock(1000);
    // Losing the focus must not use up the payment of this launch, which the gained focus below
    // still receives.
    info->OnApplicationFocus(false);
    EXPECT_TRUE(Drain().empty()) << "only a gained focus counts";
    info->OnApplicationFocus(true);
    const auto got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, GameEventType::ShowAfkPopup);
    EXPECT_DOUBLE_EQ(got[0].amount, 1000 * 6.5);
}

// Away time is paid only after the latest moment the save has seen: toggling the clock between
// a year ahead and today pays the capped six hours once, not at every toggle.
TEST_F(GameInfoTest, AClockSetForwardAndBackPaysTheSameTimeOnce) {
    const int64_t today = state_test::g_nowMicros;
    const int64_t yearAhead = today + int64_t{365} * 24 * 3600 * 1'000'000;
    info->OnApplicationFocus(true);
    Drain();
    const struct {
        const char* name;
        int64_t clock;
        double paidSec;  // -1: no popup
    } launches[] = {
        {"a year ahead", yearAhead, 21600},
        {"back to today", today, -1},
        {"a year ahead again", yearAhead + int64_t{600} * 1'000'000, 600},
        {"today again", today, -1},
        {"today, an hour later", today + int64_t{3600} * 1'000'000, -1},
    };
    for (const auto& l : launches) {
        SCOPED_TRACE(l.name);
        Restart();
        state_test::g_nowMicros = l.clock;
        info->OnApplicationFocus(true);
        const auto got = Drain();
        if (l.paidSec < 0) {
            EXPECT_TRUE(got.empty());
        } else {
            ASSERT_EQ(got.size(), 1u);
            EXPECT_DOUBLE_EQ(got[0].amount, l.paidSec * 6.5);
        }
    }
}

TEST_F(GameInfoTest, DistanceGoldCountsWholeUnitsAndTheCharacterBonus) {
    // The fraction of the distance is dropped: 12.9 counts as 12, and 12 × 3 × 0.5 = 18. Unlike
    // away earnings, this uses one arena's money stat and not the sum of both.
    info->AddBalanceByDist(12.9);  // meadow MPD 3 × moneyConst 0.5 × 12
    auto got = Drain();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].type, GameEventType::UpdateUi);
    EXPECT_EQ(got[1].type, GameEventType::UpdateEarnedMoneyUi);
    EXPECT_DOUBLE_EQ(got[1].amount, 18);
    EXPECT_DOUBLE_EQ(info->invenInfo().Balance(), 1018);
    EXPECT_DOUBLE_EQ(info->invenInfo().Exp(), 14) << "each payout gives experience";

    info->storeInfo().AddCharacter(2);
    info->storeInfo().UseCharacter(2);  // mpdPercent 50
    info->AddBalanceByDist(12.9);
    got = Drain();
    ASSERT_EQ(got.size(), 2u);
    // The same distance with the bonus of 50 % pays 18 × 1.5 = 27.
    EXPECT_DOUBLE_EQ(got[1].amount, 27);
}

TEST_F(GameInfoTest, TheLevelUpRewardIsAwayGoldAndRaceGemsDoubledByTheAdvert) {
    // Current arena beach: racePrice 20, race2 draws R from [2, 2]; gold = 600 s away.
    const GameInfo::LvUpReward reward = info->GetLvUpReward();
    // The gold is ten minutes of away earnings, 3900, and the gems are the race price times the
    // drawn factor, 20 × 2 = 40. The range from 2 to 2 makes the draw predictable.
    EXPECT_DOUBLE_EQ(reward.gold, 600 * 6.5);
    EXPECT_DOUBLE_EQ(reward.gem, 40);

    // The popup's result is untyped. Just a bool that is true doubles the reward; false, an empty
    // value and a value of another type pay it once.
    const struct {
        std::any subResult;
        double factor;
    } cases[] = {{true, 2}, {false, 1}, {std::any{}, 1}, {std::any{7}, 1}};
    for (const auto& c : cases) {
        // Starting from zero makes the balances equal to the payout itself, and 100 experience
        // fills level 1 so that closing the popup raises it to 2.
        inven()._currBalance = 0;
        inven()._gem = 0;
        inven()._level = 1;
        inven()._exp = 100;
        int called = 0;
        info->OnLvUpPopupClosed(reward, c.subResult, [&] { ++called; });
        EXPECT_DOUBLE_EQ(info->invenInfo().Balance(), reward.gold * c.factor);
        EXPECT_DOUBLE_EQ(info->invenInfo().Gem(), reward.gem * c.factor);
        EXPECT_EQ(info->invenInfo().Level(), 2);
        EXPECT_EQ(called, 1);
    }

    inven()._exp = 0;
    // The reward and the level are separate steps: without experience the payment is made and the
    // level stays. A null callback is accepted.
    info->OnLvUpPopupClosed(reward, true, nullptr);
    EXPECT_EQ(info->invenInfo().Level(), 2) << "paid, but the level needs full experience";
}

TEST_F(GameInfoTest, TheLevelUpGemFactorIsDrawnFromTheWholeRaceRange) {
    // Removing the last arena, beach, makes meadow the current one, whose range is wide enough to
    // show a spread.
    inven()._arenas.pop_back();  // current arena meadow: racePrice 10, race1 draws from [1, 3]
    // Both start values lie outside the possible range on opposite sides, so the first draw
    // replaces them.
    double low = 1e9, high = -1e9;
    // Gems are 10 × R, so they lie between 10 and 30. With an even draw, a twentieth of the
    // results falls below 11 and another above 29; 2000 draws missing either end is practically
    // impossible.
    for (int i = 0; i < 2000; ++i) {
        const double gem = info->GetLvUpReward().gem;
        low = std::min(low, gem);
        high = std::max(high, gem);
    }
    EXPECT_GE(low, 10);
    EXPECT_LE(high, 30);
    EXPECT_LT(low, 11);
    EXPECT_GT(high, 29);
}

TEST_F(GameInfoTest, CharactersCostGems) {
    const auto* sprinter = game::ResLookup::Character(2);  // 50 gems
    ASSERT_NE(sprinter, nullptr);
    // One gem short: the purchase is refused and the gems stay untouched.
    inven()._gem = 49;
    EXPECT_FALSE(info->BuyCharacter(2, *sprinter));
    EXPECT_EQ(info->invenInfo().Gem(), 49);

    // Exactly the price is enough, and the balance may go down to 0.
    inven()._gem = 50;
    EXPECT_TRUE(info->BuyCharacter(2, *sprinter));
    EXPECT_EQ(info->invenInfo().Gem(), 0);
    EXPECT_TRUE(info->storeInfo().ExistCharacter(2));

    inven()._gem = 60;
    EXPECT_FALSE(info->BuyCharacter(2, *sprinter)) << "owned already";
    EXPECT_EQ(info->invenInfo().Gem(), 10) << "the gems are spent all the same";
}

TEST_F(GameInfoTest, TheTapGuideIsDueOncePerSave) {
    EXPECT_FALSE(info->accountInfo().data()._guided);
    info->OnApplicationFocus(true);
    EXPECT_TRUE(info->accountInfo().data()._guided);

    Restart();
    EXPECT_TRUE(info->accountInfo().data()._guided) << "the shown guide was saved";
    EXPECT_FALSE(info->accountInfo().ShowGuide());

    world.reset();      // its shutdown saves once more
    store.DeleteAll();  // a new save
    NewWorld();
    Boot();
    EXPECT_TRUE(info->accountInfo().ShowGuide());
    EXPECT_FALSE(info->accountInfo().ShowGuide());
}

TEST_F(GameInfoTest, StatsOfTheRunComeFromTheArenaThePageUses) {
    info->SetGamePageType(game::GamePageType::Lobby);
    info->Play();
    EXPECT_DOUBLE_EQ(info->battleInfo().MaxHp(), 100);  // meadow, the used arena
    // An Invalid page is ignored and the lobby stays set.
    info->EnterStage(game::GamePageType::Invalid);
    EXPECT_EQ(info->gamePageType(), game::GamePageType::Lobby);
    info->EnterStage(game::GamePageType::Stage);
    // Play is called again after the page change, and the new run takes its maximum from beach
    // instead of meadow.
    info->Play();
    EXPECT_DOUBLE_EQ(info->battleInfo().MaxHp(), 50);  // beach, the current arena
}

}  // namespace
