// Base-stat and trainer formulas of one arena, with the numbers of tests/fixtures/state.
#include <gtest/gtest.h>

#include <cmath>

#include "state/arena_data.h"
#include "state_test_env.h"

namespace {

using game::ArenaData;
using game::StatType;
using game::TrainerData;

// Checks the arithmetic of an arena's levels against the fixture tables. An arena is built from
// its name, holds a level for each base stat and a list of trainers, and looks up the numbers for
// its formulas in the tables. Trainers feed back into the base stats, as their cost-downs lower
// the price of the next stat level. The tests raise levels through the arena, or build a trainer
// directly from an id and a level, and compare the results with values worked out by hand.
class ArenaFormulasTest : public state_test::StateTest {};

TEST_F(ArenaFormulasTest, ANewArenaHasEveryStatAtOneAndItsTrainersUnhired) {
    ArenaData meadow("meadow");
    EXPECT_EQ(meadow._arena, "meadow");
    for (StatType s : {StatType::MPD, StatType::TAPV, StatType::V, StatType::HP, StatType::RP})
        EXPECT_EQ(meadow.GetBaseLevel(s), 1) << static_cast<int>(s);
    // Trainers are listed before they are hired, whereas GetTrainerCount() counts only hired ones.
    // Hence three entries and a count of 0.
    ASSERT_EQ(meadow._trainers.size(), 3u);
    EXPECT_EQ(meadow._trainers[0]._id, "coach");
    EXPECT_EQ(meadow._trainers[1]._id, "gemcoach");
    EXPECT_EQ(meadow._trainers[2]._id, "helper");
    EXPECT_EQ(meadow.GetTrainerCount(), 0);

    // An unknown name still gives a usable object: its stats exist, but with no table record
    // behind them the benefit is 0.
    ArenaData unknown("no-such-arena");
    EXPECT_TRUE(unknown._trainers.empty());
    EXPECT_TRUE(unknown._baseStat.HasAllStats());
    EXPECT_EQ(unknown.GetBaseBenefit(StatType::MPD, false), 0) << "no record, no benefit";
}

struct BaseCase {
    StatType stat;
    double level;
    double playBenefit;  // factor included
    double uiBenefit;    // factor left out
    double cost;         // before cost-downs
};

TEST_F(ArenaFormulasTest, BaseBenefitAndCostFollowTheCurvesOfTheArenasBaseStat) {
    // bs1: baseBenefits 2,3,4,100,5; factors 1.5,1,2,1,1; multipliers 0.5,0.1,0.25,0.2,0.1;
    // baseCost 50,20,10,200,30; costMultiplier 1.5,1.2,2,1.5,1.1.
    const BaseCase cases[] = {
        {StatType::MPD, 1, 3, 2, 50},     {StatType::MPD, 3, 6, 4, 50 * std::pow(3.0, 1.5)},
        {StatType::MPD, 4, 7.5, 5, 400},  {StatType::V, 1, 8, 4, 10},
        {StatType::V, 3, 12, 6, 90},      {StatType::V, 5, 16, 8, 250},
        {StatType::HP, 1, 100, 100, 200}, {StatType::RP, 2, 5.5, 5.5, 30 * std::pow(2.0, 1.1)},
    };
    for (const BaseCase& c : cases) {
        ArenaData meadow("meadow");
        // Stats start at level 1, so one level fewer is added. The arena is built anew for each
        // case to keep levels from piling up.
        meadow.AddBaseLevel(c.stat, c.level - 1);
        SCOPED_TRACE(testing::Message()
                     << "stat " << static_cast<int>(c.stat) << " level " << c.level);
        EXPECT_DOUBLE_EQ(meadow.GetBaseBenefit(c.stat, false), c.playBenefit);
        EXPECT_DOUBLE_EQ(meadow.GetBaseBenefit(c.stat, true), c.uiBenefit);
        EXPECT_DOUBLE_EQ(meadow._baseStat.NextCost(c.stat, "meadow"), c.cost);
        EXPECT_DOUBLE_EQ(meadow.NextCost(c.stat), c.cost) << "no trainer hired, no cost-down";
    }
}

TEST_F(ArenaFormulasTest, OnlyTheMoneyLevelDrivesBaseExperience) {
    ArenaData meadow("meadow");
    EXPECT_DOUBLE_EQ(meadow.GetBaseExp(), 6);  // exp 4 × factor 1.5
    // V is now at level 5, where its own curve would double a value (4 × 0.25 + 1 = 2). The
    // experience staying at 6 shows that this level plays no part.
    meadow.AddBaseLevel(StatType::V, 4);
    EXPECT_DOUBLE_EQ(meadow.GetBaseExp(), 6);
    meadow.AddBaseLevel(StatType::MPD, 2);
    EXPECT_DOUBLE_EQ(meadow.GetBaseExp(), 12);  // × (2 × 0.5 + 1)
}

// Experience and cost belong to the trainer as a whole, so they repeat in rows that differ only by
// stat; benefit and cost-down depend on the stat.
struct TrainerCase {
    const char* id;
    double level;
    StatType stat;
    double benefit, exp, costdown, cost;
};

TEST_F(ArenaFormulasTest, TrainerBenefitExperienceCostdownAndCostByLevel) {
    // coach: mpd 3, hp 10, benefitMultiplier 0.5, exp 2, costdown hp 5, buyCost 100, cost 40 × L^2.
    // gemcoach: v 2.5, benefitMultiplier 1, exp 3, costdowns hp 3 and tapv 4, buyCost 5, cost 2 ×
    // L.
    const TrainerCase cases[] = {
        {"coach", 0, StatType::MPD, 0, 0, 0, 100},
        {"coach", 0, StatType::HP, 0, 0, 0, 100},
        {"coach", 1, StatType::MPD, 3, 2, 0, 40},
        {"coach", 1, StatType::HP, 10, 2, 5, 40},
        {"coach", 1, StatType::V, 0, 2, 0, 40},
        {"coach", 3, StatType::MPD, 6, 6, 0, 360},  // twice the table benefit at level 3
        {"coach", 3, StatType::HP, 20, 6, 15, 360},
        {"gemcoach", 2, StatType::V, 5, 6, 0, 4},
        {"gemcoach", 2, StatType::HP, 0, 6, 6, 4},
        {"gemcoach", 2, StatType::TAPV, 0, 6, 8, 4},
        {"gemcoach", -1, StatType::V, 0, 0, 0, 5},  // below 0 counts as not hired
    };
    // The benefit grows by the multiplier, while experience and cost-down grow with the level
    // itself. For coach at level 3, hp is 10 × (2 × 0.5 + 1) = 20, experience 2 × 3 = 6 and hp
    // cost-down 5 × 3 = 15. The next cost uses the current level: 40 × 3^2 = 360.
    for (const TrainerCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.id << " level " << c.level << " stat " << static_cast<int>(c.stat));
        const TrainerData t{c.id, c.level};
        EXPECT_DOUBLE_EQ(t.GetBenefit(c.stat), c.benefit);
        EXPECT_DOUBLE_EQ(t.GetExpAmount(), c.exp);
        EXPECT_DOUBLE_EQ(t.GetCostdown(c.stat), c.costdown);
        EXPECT_DOUBLE_EQ(t.NextCost(), c.cost);
    }
}

// Percentages are added before they are applied once: 10 + 3 gives 200 × 0.87 = 174. Applying them
// one after the other would give 174.6.
TEST_F(ArenaFormulasTest, CostdownsOfAllTrainersAddUpWithoutBound) {
    ArenaData meadow("meadow");
    meadow.AddTrainerLevel("coach", 2);                    // hp 5 % per level: 10
    meadow.AddTrainerLevel("gemcoach", 1);                 // hp 3 % per level: 3
    EXPECT_DOUBLE_EQ(meadow.NextCost(StatType::HP), 174);  // 200 less 13 %
    // Counts hired trainers, not their levels, which add up to 3 here.
    EXPECT_EQ(meadow.GetTrainerCount(), 2);

    meadow.AddTrainerLevel("coach", 18);  // 100 % + 3 %
    EXPECT_DOUBLE_EQ(meadow.NextCost(StatType::HP), -6) << "beyond 100 % the cost turns negative";
}

TEST_F(ArenaFormulasTest, TrainerQueriesForAnIdTheArenaLacksDoNothing) {
    ArenaData beach("beach");
    EXPECT_EQ(beach.GetTrainerLv("gemcoach"), 0);
    // Infinity serves as the price of something that cannot be bought, since no finite balance
    // covers it.
    EXPECT_TRUE(std::isinf(beach.NextTrainerCost("gemcoach")));
    // Adding a level never creates an entry, so an id the arena lacks leaves its list as it was.
    beach.AddTrainerLevel("gemcoach", 1);
    EXPECT_EQ(beach.GetTrainerCount(), 0);
    EXPECT_EQ(beach.GetTrainerBenefit("gemcoach", StatType::V), 0);

    // Has a level above 0 but no table record, so the zeros below come from the failed lookup and
    // not from being unhired.
    const TrainerData dropped{"retired-trainer", 4};
    EXPECT_EQ(dropped.GetBenefit(StatType::MPD), 0);
    EXPECT_EQ(dropped.GetExpAmount(), 0);
    EXPECT_TRUE(std::isinf(dropped.NextCost())) << "a trainer the table dropped cannot be bought";
}

}  // namespace
