// The inventory: a new game, benefits over arenas, experience and levels, purchases.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/event_handler.h"
#include "core/game_mgr.h"
#include "state/game_info.h"
#include "state/save_mgr.h"
#include "state_test_env.h"

namespace {

using game::GameEventType;
using game::GameInfo;
using game::MoneyType;
using game::StatType;

// Exercises the player's inventory inside a full game world whose figures come from the fixture
// tables. Each test puts gold, gems, levels or trainers straight into the inventory data, calls
// one of the inventory's own operations, and then checks balances, levels and the messages left on
// the event bus. Messages are queued rather than delivered at once, so a test has to pump the bus
// to see them, and what it sees passes through one static list shared by the whole fixture. Two
// tests go further and check what reaches the save store, and one builds a second world over
// edited tables.
class InvenInfoTest : public state_test::StateTest {
  protected:
    void SetUp() override {
        StateTest::SetUp();
        mgr = game::GameMgr::Instance();
        ASSERT_NE(mgr, nullptr);
        info = &mgr->gameInfo();
        info->SetGamePageType(game::GamePageType::Lobby);
        // Only these two kinds are recorded. An empty result from Drain therefore says nothing
        // about messages of other kinds.
        for (auto type : {GameEventType::UpdateUi, GameEventType::UnlockRace})
            mgr->RegisterEventListener(type, game::EventListener::Function(&Record));
    }
    // Fetched through info on each call, so a test that replaces the world only has to take info
    // again.
    game::InvenInfo& inven() { return info->invenInfo(); }
    // Writes made here skip prices, limits and messages, which lets a test start from a state that
    // play would take long to reach.
    game::InvenData& data() { return inven().MutableDataForTest(); }
    // The kinds of the messages waiting on the bus, oldest first; the bus is emptied.
    std::vector<GameEventType> Drain() {
        game::EventHandler* bus = mgr->eventHandler();
        // The list outlives a single test, so it is emptied before dispatching; otherwise the
        // result would include messages from earlier calls. The count is read again on each pass,
        // so a message queued by a listener is delivered in the same call.
        recorded().clear();
        while (bus->queuedCount() > 0) bus->DispatchEventMsg();
        // Returned as a copy, since the next call clears the shared list.
        return recorded();
    }
    // Static because the listener is registered as a plain function and has no fixture object
    // through which to reach a member.
    static std::vector<GameEventType>& recorded() {
        static std::vector<GameEventType> r;
        return r;
    }
    static void Record(const game::EventMsg& msg) { recorded().push_back(msg._evtType); }

    game::GameMgr* mgr = nullptr;
    GameInfo* info = nullptr;
};

TEST_F(InvenInfoTest, ANewGameOwnsTheFreeArenasAndUsesTheFirst) {
    EXPECT_EQ(inven().Balance(), 1000);  // initBalance
    EXPECT_EQ(inven().Level(), 1);
    EXPECT_EQ(inven().Exp(), 0);
    EXPECT_EQ(inven().Gem(), 0);
    ASSERT_EQ(inven().data()._arenas.size(), 2u) << "castle and track cost something";
    EXPECT_EQ(inven().UsedArena(), "meadow");
    // The used arena and the current one are separate notions: the player uses the first owned
    // arena here, while the current one is the last in the owned list.
    EXPECT_EQ(inven().CurrArena(), "beach");
    EXPECT_EQ(inven().CurrArenaIdx(), 1);
    EXPECT_TRUE(inven().HasArena("beach"));
    EXPECT_FALSE(inven().HasArena("castle"));
    EXPECT_TRUE(store.values().empty()) << "a new game writes nothing before its first save";
}

TEST_F(InvenInfoTest, BenefitsComeFromTheUsedOrTheCurrentArenaWithTheirTrainers) {
    EXPECT_DOUBLE_EQ(inven().GetBenefit(true, StatType::MPD), 3);    // meadow: 2 × 1.5
    EXPECT_DOUBLE_EQ(inven().GetBenefit(false, StatType::MPD), 10);  // beach
    // Both arenas count towards the total: 3 from the used one and 10 from the current one.
    EXPECT_DOUBLE_EQ(inven().GetAllMoney(), 13);

    data()._arenas[0].AddTrainerLevel("coach", 1);
    data()._arenas[1].AddTrainerLevel("coach", 3);
    // The used arena rises from 3 to 6 with a level 1 coach, and beach from 10 to 16 with a level
    // 3 coach, so the total below becomes 6 + 16 = 22. Each arena's trainers act on that arena
    // alone.
    EXPECT_DOUBLE_EQ(inven().GetBenefit(true, StatType::MPD), 6);    // + coach 3
    EXPECT_DOUBLE_EQ(inven().GetBenefit(false, StatType::MPD), 16);  // + coach at 3: 6
    EXPECT_DOUBLE_EQ(inven().GetBenefit(true, StatType::HP), 110);
    EXPECT_DOUBLE_EQ(inven().GetAllMoney(), 22);
    // The base figure leaves out both the coach's 3 and the factor 1.5, which gives meadow's plain
    // 2.
    EXPECT_DOUBLE_EQ(inven().GetBaseBenefit(true, StatType::MPD, true), 2);
    EXPECT_DOUBLE_EQ(inven().GetTrainerBenefit("beach", "coach", StatType::HP), 20);
    EXPECT_EQ(inven().GetTrainerCount(), 1);
    EXPECT_DOUBLE_EQ(inven().GetTrainerExp("coach"), 2);
}

// Levels 1 to 5 read their own row. A fractional level uses the row below it, so 5.7 still gives
// 500. From level 6 on the result is the first row's 100 times the level to the power 1.3.
TEST_F(InvenInfoTest, MaximumExperienceComesFromTheLevelTableThenGrowsFromTheFirstRow) {
    const struct {
        double level, maxExp;
    } cases[] = {{1, 100},
                 {3, 300},
                 {5, 500},
                 {5.7, 500},
                 {6, 100 * std::pow(6.0, 1.3)},
                 {7, 100 * std::pow(7.0, 1.3)}};
    for (const auto& c : cases) {
        data()._level = c.level;
        EXPECT_DOUBLE_EQ(inven().GetMaxExp(), c.maxExp) << "level " << c.level;
    }
    data()._level = 7;
    // A written-out number checks the formula independently of the std::pow calls in the cases: 7
    // to the power 1.3 is about 12.5495, times 100.
    EXPECT_NEAR(inven().GetMaxExp(), 1254.95, 0.005);
}

TEST_F(InvenInfoTest, ExperienceStopsAtTheMaximum) {
    // One payout: (meadow 6 + beach 1) × commonExpConst 2.
    inven().AddExp();
    EXPECT_DOUBLE_EQ(inven().Exp(), 14);
    // 95 + 14 would be 109, which is cut to level 1's maximum of 100.
    data()._exp = 95;
    inven().AddExp();
    EXPECT_DOUBLE_EQ(inven().Exp(), 100);
    inven().AddExp();
    EXPECT_DOUBLE_EQ(inven().Exp(), 100) << "nothing carries into the next level";
}

TEST_F(InvenInfoTest, LevelUpNeedsFullExperienceAndAnnouncesTheRaceUnlock) {
    // Clears what set-up may have queued, so that the later checks see only messages caused by
    // levelling.
    Drain();
    // One point short of level 1's maximum of 100, so the call must leave the level alone.
    data()._exp = 99;
    inven().LevelUp();
    EXPECT_EQ(inven().Level(), 1);

    data()._exp = 100;
    inven().LevelUp();
    EXPECT_EQ(inven().Level(), 2);
    EXPECT_EQ(inven().Exp(), 0);
    EXPECT_TRUE(Drain().empty()) << "level 2 opens no race";

    // Level 2 asks for 200. Experience went back to 0 with the previous level, so it is filled
    // again by hand.
    data()._exp = 200;
    inven().LevelUp();
    EXPECT_EQ(inven().Level(), 3);
    EXPECT_EQ(Drain(), std::vector<GameEventType>{GameEventType::UnlockRace});

    // Level 5 is the last row of the table, so this step reaches a level that has no row to read
    // an unlock from.
    data()._level = 5;
    data()._exp = 500;
    inven().LevelUp();
    EXPECT_EQ(inven().Level(), 6);
    EXPECT_TRUE(Drain().empty()) << "past the last level row nothing is looked up";
}

// The two arguments are the level before and the level after. A theme is returned only when the
// step reaches a track's minLv, so 4 to 5 gives t5's theme while 5 to 6 reaches no new track.
TEST_F(InvenInfoTest, ALevelUpPicksTheThemeOfTheTrackItReaches) {
    // meadow's tracks: t1 (minLv 1), t5 (5), t9 (9).
    EXPECT_EQ(inven().ThemeForLevelUp(4, 5), "Themes/Dusk");
    EXPECT_EQ(inven().ThemeForLevelUp(5, 6), "");
    EXPECT_EQ(inven().ThemeForLevelUp(0, 1), "Themes/Meadow");
    EXPECT_EQ(inven().ThemeForLevelUp(8, 9), "Themes/Night");
    EXPECT_EQ(inven().ThemeForLevelUp(9, 10), "");
}

TEST_F(InvenInfoTest, BaseStatUpgradesChargeTheUsedArenasCost) {
    data()._currBalance = 10;  // exactly V's cost at level 1
    inven().BuyBaseStat(StatType::V);
    EXPECT_EQ(inven().GetBaseStat(StatType::V), 2);
    EXPECT_EQ(inven().Balance(), 0);
    // The bus was not drained before the purchase, so this also requires that set-up left no
    // recorded message waiting. One purchase sends exactly one update.
    EXPECT_EQ(Drain(), std::vector<GameEventType>{GameEventType::UpdateUi});

    // The price follows the stat's level, 10 at level 1 and 40 at level 2, and the balance is now
    // 0.
    inven().BuyBaseStat(StatType::V);  // costs 40 now
    EXPECT_EQ(inven().GetBaseStat(StatType::V), 2);
    EXPECT_TRUE(Drain().empty()) << "a refused purchase changes nothing and says nothing";
}

TEST_F(InvenInfoTest, BuyingStaminaAlsoRaisesRecoveryForOnePrice) {
    // A run has to be under way, because the test checks that a purchase reaches the live battle
    // values and not just the stored stats.
    info->Play();
    const double rpBefore = info->battleInfo().rp();
    inven().BuyBaseStat(StatType::HP);
    EXPECT_EQ(inven().GetBaseStat(StatType::HP), 2);
    EXPECT_EQ(inven().GetBaseStat(StatType::RP), 2);
    // 1000 less the HP price of 200. RP rose as well, but took nothing more from the balance.
    EXPECT_EQ(inven().Balance(), 800);  // the HP cost, once
    EXPECT_DOUBLE_EQ(info->battleInfo().MaxHp(), 120);
    EXPECT_GT(info->battleInfo().rp(), rpBefore) << "the run's recovery was refreshed";
}

TEST_F(InvenInfoTest, GemTrainersArePaidInGemsAndGoldTrainersInGold) {
    // With no gold at all, the hire can succeed only if the price is taken from gems.
    data()._currBalance = 0;
    data()._gem = 5;
    inven().BuyTrainer("gemcoach");  // hiring price 5 gems
    EXPECT_EQ(inven().GetTrainerLv("gemcoach"), 1);
    EXPECT_EQ(inven().Gem(), 0);
    EXPECT_EQ(inven().Balance(), 0);
    EXPECT_DOUBLE_EQ(info->battleInfo().velocity(), 10.5) << "V refreshed: 8 + 2.5";

    // 50 gold is below the price of 100 while gems are plentiful, so a hire that looked at the
    // wrong currency would go through.
    data()._currBalance = 50;
    data()._gem = 1000;
    inven().BuyTrainer("coach");  // hiring price 100 gold
    EXPECT_EQ(inven().GetTrainerLv("coach"), 0) << "gems do not pay for a gold trainer";
    EXPECT_EQ(inven().Gem(), 1000);

    // Exactly 100 for the hire plus 40 for the step from level 1 to 2. Having just enough is
    // sufficient both times, and the balance ends at 0.
    data()._currBalance = 140;
    inven().BuyTrainer("coach");
    inven().BuyTrainer("coach");  // level 1 costs 40
    EXPECT_EQ(inven().GetTrainerLv("coach"), 2);
    EXPECT_EQ(inven().Balance(), 0);

    inven().BuyTrainer("no-such-trainer");
    EXPECT_EQ(inven().Balance(), 0);
}

TEST_F(InvenInfoTest, BuyingAnArenaAppendsItUsesItAndPaysForIt) {
    inven().BuyArena("castle");  // 5000 gold, only 1000 there
    EXPECT_FALSE(inven().HasArena("castle"));

    data()._currBalance = 6000;
    inven().BuyArena("castle");
    ASSERT_TRUE(inven().HasArena("castle"));
    EXPECT_EQ(inven().CurrArena(), "castle");
    EXPECT_EQ(inven().UsedArena(), "castle");
    EXPECT_EQ(inven().Balance(), 1000);
    // A bought arena arrives with one trainer already in it.
    ASSERT_EQ(inven().data().GetArena("castle")->_trainers.size(), 1u);
    // Using the new arena reloads the scene, which saves: the stored inventory has the arena
    // and the payment together, so a kill right after cannot make the arena free.
    const auto stored = game::SaveMgr::LoadClassData<game::InvenData>(game::SaveMgr::kInventory);
    ASSERT_TRUE(stored);
    EXPECT_NE(stored->GetArena("castle"), nullptr);
    EXPECT_EQ(stored->_currBalance, 1000);

    // Switching back moves only the used arena. The current one stays castle, the latest arena in
    // the list.
    inven().UseArena("meadow");
    EXPECT_EQ(inven().UsedArena(), "meadow");
    EXPECT_EQ(inven().CurrArena(), "castle");
    inven().UseArena("not-owned");
    EXPECT_EQ(inven().UsedArena(), "meadow") << "an arena not owned is not put into use";
}

// A trainer at its maximum level cannot be bought however much the player has, one level below
// it can; a trainer without a maximum never stops.
TEST_F(InvenInfoTest, ATrainerAtItsMaximumLevelCannotBeBought) {
    // Both currencies are far above any price here, so a refusal can come only from the level
    // limit.
    data()._currBalance = 1e12;
    data()._gem = 1e12;
    struct Case {
        const char* id;
        double level;
        bool canBuy;
    };
    // The coach stops at 10 and the helper at 5, while gemcoach has no maximum and can be bought
    // even at 500. Coach at 11 shows that a level already past the limit is refused too, not just
    // one equal to it.
    for (const Case& c :
         {Case{"coach", 9, true}, Case{"coach", 10, false}, Case{"coach", 11, false},
          Case{"helper", 4, true}, Case{"helper", 5, false}, Case{"gemcoach", 500, true}}) {
        SCOPED_TRACE(std::string(c.id) + " at " + std::to_string(c.level));
        inven().BuyTrainer(c.id);  // hired (level 1) when not yet
        game::TrainerData* t = data()._arenas[0].FindTrainer(c.id);
        ASSERT_NE(t, nullptr);
        // The level is forced after the purchase, so it does not matter whether BuyTrainer hired
        // the trainer, raised it or refused. The entry is looked up on each pass because a hire
        // can add to the list.
        t->_level = c.level;
        EXPECT_EQ(inven().CanBuyTrainer(c.id), c.canBuy);
    }
}

// The level-up reward pays the gold, then the gems, then raises the level: the bus carries the two
// balance changes before the race unlock of the new level.
TEST_F(InvenInfoTest, TheLevelUpRewardPaysBeforeTheLevelRises) {
    data()._level = 2;
    // The maximum depends on the level, so the level has to be set first.
    data()._exp = inven().GetMaxExp();
    const double gold = inven().Balance(), gems = inven().Gem();
    Drain();
    bool called = false;
    // The true value asks for the doubled reward: 30 gold becomes 60 and 4 gems become 8. The
    // callback captures locals by reference and has to run before this call returns, as the check
    // right after it requires.
    info->OnLvUpPopupClosed({.gold = 30, .gem = 4}, std::any(true), [&] {
        called = true;
        EXPECT_EQ(inven().Level(), 3) << "the callback comes last";
    });
    EXPECT_TRUE(called);
    EXPECT_EQ(inven().Balance(), gold + 60) << "doubled";
    EXPECT_EQ(inven().Gem(), gems + 8);
    EXPECT_EQ(Drain(), (std::vector<GameEventType>{GameEventType::UpdateUi, GameEventType::UpdateUi,
                                                   GameEventType::UnlockRace}));
}

// A new game owns the arenas that ask neither a level nor a price; one that asks either is bought.
TEST_F(InvenInfoTest, ANewGameOwnsOnlyTheArenasFreeOfLevelAndPrice) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("dashline-free-arenas-" + std::to_string(::getpid()));
    // Clears a folder left by an earlier process with the same id, so the copy starts from
    // nothing.
    fs::remove_all(dir);
    fs::copy(std::string(DASHLINE_FIXTURES_DIR) + "/state", dir, fs::copy_options::recursive);
    const fs::path arenas = dir / "Json" / "arena.json";
    // The ordered variant keeps the arenas in the table's own order when the file is written back.
    auto j = nlohmann::ordered_json::parse(std::ifstream(arenas));
    struct Case {
        const char* id;
        double unlockLv, unlockCost;
        bool owned;
    };
    // Castle and beach ask only for a level and are still not given. A price of 0 alone does not
    // make an arena free.
    const Case cases[] = {{"castle", 3, 0, false},
                          {"track", 0, 0, true},
                          {"beach", 2, 0, false},
                          {"meadow", 0, 0, true}};
    for (const Case& c : cases) {
        j["arena"][c.id]["unlockLv"] = c.unlockLv;
        j["arena"][c.id]["unlockCost"] = c.unlockCost;
    }
    // The temporary stream closes at the end of this statement, so the table is complete on disk
    // before the new world reads it.
    std::ofstream(arenas) << j.dump(2);
    world.reset();  // its quit save would make the next start a loaded game
    game::SaveMgr::DeleteAll();
    platform::Resources::SetRoot(dir.string());
    NewWorld();
    // The pointers taken in SetUp belonged to the world just destroyed and must not be used again.
    mgr = game::GameMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    info = &mgr->gameInfo();
    for (const Case& c : cases) EXPECT_EQ(info->invenInfo().HasArena(c.id), c.owned) << c.id;
    // The world goes before the folder that its resources are read from.
    world.reset();
    fs::remove_all(dir);
}

}  // namespace

namespace {

// What the tables' formulas could still make infinite is refused, one error line each, and a
// state its own reader would refuse is never stored.
TEST_F(InvenInfoTest, AnAmountThatWouldLeaveTheWalletNonFiniteIsRefusedAndNeverSaved) {
    const double nan = std::nan("");
    struct Case {
        const char* name;
        MoneyType type;
        double amount;
    } cases[] = {
        {"gold past the largest double", MoneyType::Gold, 1.7e308},
        {"NaN gold", MoneyType::Gold, nan},
        {"infinite gems", MoneyType::Gem, HUGE_VAL},
    };
    // A double ends near 1.8e308. The balance and the 1.7e308 added to it are each finite, but
    // their sum of 2.7e308 overflows to infinity.
    data()._currBalance = 1e308;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so the count below proves one error per refusal and not a total.
        errors.clear();
        const double gold = inven().Balance(), gems = inven().Gem();
        inven().AddMoney(c.type, c.amount);
        EXPECT_EQ(inven().Balance(), gold);
        EXPECT_EQ(inven().Gem(), gems);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("refused"), std::string::npos) << errors[0];
    }
    // A price the formulas made NaN buys nothing (NaN > gold is false).
    errors.clear();
    data()._arenas[0]._baseStat._stats[StatType::V] = nan;
    const double level = inven().GetBaseStat(StatType::V);
    inven().BuyBaseStat(StatType::V);
    // NaN never equals itself, so an equality check would fail even on an unchanged level. Both
    // readings are tested with isnan instead.
    EXPECT_TRUE(std::isnan(inven().GetBaseStat(StatType::V)) && std::isnan(level));
    EXPECT_EQ(inven().Balance(), 1e308);
    EXPECT_EQ(errors.size(), 1u);
    // ... and that state is not written over the last good save.
    inven().SaveDataToLocal();
    // Nothing had been stored before, so a missing key proves that the save was refused outright.
    EXPECT_FALSE(game::SaveMgr::ExistValue(game::SaveMgr::kInventory));
    // With the level finite again the same call stores the inventory, which shows that the NaN
    // alone blocked it. The balance of 1e308 is huge but finite, and so acceptable.
    data()._arenas[0]._baseStat._stats[StatType::V] = 1;
    inven().SaveDataToLocal();
    EXPECT_TRUE(game::SaveMgr::ExistValue(game::SaveMgr::kInventory));
}

}  // namespace
