// The account's counters and the quests they drive; the character and preference owners.
#include <gtest/gtest.h>

#include <vector>

#include "state/game_info.h"
#include "state/save_mgr.h"
#include "state_test_env.h"

namespace {

using game::GameInfo;
using game::QuestData;

// Checks how account totals reach the quests, and how owned characters, ended tutorials and
// purchases are recorded. Account calls raise a running total and then tell the quests, which
// store that total and stop changing once their goal is reached. Some tests skip the account and
// hand a total straight to the quests. SetUp runs the base fixture before FirstSetting(), which
// fills the state that the tests start from.
class AccountQuestTest : public state_test::StateTest {
  protected:
    void SetUp() override {
        StateTest::SetUp();
        info.FirstSetting();
    }
    // The count is a new total, not an increment: 59 followed by 60 leaves a quest at 60, not at
    // 119.
    void Notify(game::ConditionType c, int64_t count) {
        info.questInfo().OnNotify(static_cast<int32_t>(c), count);
    }
    GameInfo info;
};

TEST_F(AccountQuestTest, PlayedSecondsCountAtMostOnePerFrameAndDropTheRest) {
    // The row with 7 frames tells dropping from carrying over. The fourth frame reaches 1.2 s,
    // counts one second and drops 0.2 s, so three more frames hold only 0.9 s. Had the rest been
    // kept, 2.1 s would give 2.
    const struct {
        int frames;
        int64_t seconds;
    } cases[] = {{3, 0}, {4, 1}, {7, 1}, {8, 2}, {12, 3}};
    // Lives outside the loop because the frame counts are cumulative: the second case adds one
    // frame to the three already run.
    int done = 0;
    for (const auto& c : cases) {
        for (; done < c.frames; ++done) {
            platform::Time::BeginFrame(0.3);
            info.Update();
        }
        EXPECT_EQ(info.accountInfo().data()._totalPlaySec, c.seconds)
            << c.frames << " frames of 0.3 s";
    }
    EXPECT_EQ(info.questInfo().GetQuestCount(1), 3)
        << "each counted second reaches the play-time quest";
}

TEST_F(AccountQuestTest, ExitAfkGivesTheSecondsOnceThenZero) {
    EXPECT_EQ(info.accountInfo().ExitAfk(), 0) << "nothing recorded";
    info.accountInfo().EnterAfk();
    state_test::AdvanceClock(42.5);
    EXPECT_DOUBLE_EQ(info.accountInfo().ExitAfk(), 42.5);
    EXPECT_EQ(info.accountInfo().ExitAfk(), 0);
}

TEST_F(AccountQuestTest, EveryQuestOfTheTableHasAnEntryAfterLoading) {
    const auto& list = info.questInfo().data()._list;
    ASSERT_EQ(list.size(), 6u);
    // In a fresh list the id is the index plus one. This does not hold once an old save is merged
    // in.
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i]._id, static_cast<int32_t>(i + 1));
        EXPECT_EQ(list[i]._count, 0);
        EXPECT_FALSE(list[i]._received);
    }
    // An id missing from the table gives 0, false and a null pointer instead of an error, so
    // callers of GetQuestData() must check for null.
    EXPECT_EQ(info.questInfo().GetQuestCount(999), 0);
    EXPECT_FALSE(info.questInfo().GetQuestReceived(999));
    EXPECT_EQ(info.questInfo().GetQuestData(999), nullptr);
}

TEST_F(AccountQuestTest, AQuestIsReceivedWhenTheTotalReachesItsGoalAndThenStays) {
    Notify(game::ConditionType::PlayTime, 59);
    EXPECT_EQ(info.questInfo().GetQuestCount(1), 59);
    EXPECT_FALSE(info.questInfo().GetQuestReceived(1));
    Notify(game::ConditionType::PlayTime, 60);
    EXPECT_TRUE(info.questInfo().GetQuestReceived(1));
    Notify(game::ConditionType::PlayTime, 90);
    EXPECT_EQ(info.questInfo().GetQuestCount(1), 60) << "a received quest no longer changes";
    EXPECT_EQ(info.questInfo().UnlockQuests(), std::vector<int32_t>{1});
}

TEST_F(AccountQuestTest, QuestsOfOneConditionAreReceivedInTableOrder) {
    // One notification can pass several goals at once, and each quest it completes is added to the
    // unlock list.
    Notify(game::ConditionType::AdsCount, 25);  // goals 10 and 20
    EXPECT_EQ(info.questInfo().UnlockQuests(), (std::vector<int32_t>{2, 3}));
    Notify(game::ConditionType::Level, 99);
    EXPECT_EQ(info.questInfo().GetQuestCount(4), 99) << "a level quest counts what it is told";
    Notify(game::ConditionType::None, 5);
    EXPECT_EQ(info.questInfo().GetQuestCount(5), 0) << "a quest without a condition never moves";
}

TEST_F(AccountQuestTest, TheAccountRaisesItsTotalsBeforeTheQuestsHearOfThem) {
    // Nine adverts stay one below the goal of 10. The tenth completes the quest only because the
    // total is raised before the quests are told; in the opposite order they would still hear 9.
    for (int i = 0; i < 9; ++i) info.accountInfo().WatchedAds();
    EXPECT_FALSE(info.questInfo().GetQuestReceived(2));
    info.accountInfo().WatchedAds();
    EXPECT_TRUE(info.questInfo().GetQuestReceived(2));
    EXPECT_EQ(info.accountInfo().data()._totalAdsCount, 10);

    info.accountInfo().GameOver(600);
    info.accountInfo().GameOver(400);
    EXPECT_EQ(info.accountInfo().data()._totalScore, 1000);
    EXPECT_TRUE(info.questInfo().GetQuestReceived(6));
    EXPECT_EQ(info.questInfo().UnlockQuests(), (std::vector<int32_t>{2, 6}));
}

TEST_F(AccountQuestTest, AQuestNewToTheTableJoinsAnOldSaveAndCatchesUp) {
    game::QuestsData old;
    old._list = {QuestData{1, 60, true}, QuestData{77, 3, false}};  // 77: since dropped
    old._unlockQuests = {1};
    // Must be stored before the load below, which replaces the list that SetUp prepared.
    game::SaveMgr::SaveClassData(game::SaveMgr::kQuest, old);
    info.questInfo().LoadDataFromLocal();
    const auto& list = info.questInfo().data()._list;
    // The two saved entries keep their places and the five table quests they lack, 2 to 6, are
    // appended, which makes 7. Entries must therefore be found by id, not by position.
    ASSERT_EQ(list.size(), 7u);
    EXPECT_EQ(list[0]._id, 1);
    EXPECT_EQ(list[1]._id, 77) << "entries of dropped quests stay";
    EXPECT_EQ(list[2]._id, 2);
    EXPECT_EQ(info.questInfo().GetQuestCount(6), 0);
    Notify(game::ConditionType::TotalScore, 1500);
    EXPECT_TRUE(info.questInfo().GetQuestReceived(6));
}

TEST_F(AccountQuestTest, ANewStoreOwnsTheFreeCharactersAndUsesTheFirst) {
    game::StoreInfo& s = info.storeInfo();
    EXPECT_EQ(s.data()._charList, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(s.UsedCharacter(), 1);
    // Adding an owned character returns false and leaves the list at two entries.
    EXPECT_FALSE(s.AddCharacter(3));
    EXPECT_EQ(s.data()._charList.size(), 2u);
    EXPECT_TRUE(s.AddCharacter(2));
    s.UseCharacter(2);
    EXPECT_TRUE(s.UsedCharacter(2));
    EXPECT_FALSE(s.UsedCharacter(1));
}

TEST_F(AccountQuestTest, TutorialsAndPurchasesAreRecordedOnce) {
    game::EtcInfo& etc = info.etcInfo();
    EXPECT_FALSE(etc.IsEndedAllTuto()) << "no list yet";
    EXPECT_FALSE(etc.IsShowTutorial(""));
    EXPECT_TRUE(etc.IsShowTutorial("tap"));
    etc.EndTutorial("tap");
    EXPECT_FALSE(etc.IsShowTutorial("tap"));
    EXPECT_FALSE(etc.IsEndedAllTuto());
    etc.EndTutorial("shop");
    EXPECT_TRUE(etc.IsEndedAllTuto());

    EXPECT_EQ(etc.purchaseNonConsumeList(), nullptr);
    // Two tutorials have ended by now and still nothing is stored: ending a tutorial does not save
    // by itself, while a purchase does.
    EXPECT_FALSE(game::SaveMgr::ExistValue(game::SaveMgr::kEtc));
    etc.PurchaseProduct("no_ads");
    EXPECT_TRUE(game::SaveMgr::ExistValue(game::SaveMgr::kEtc)) << "a purchase is saved at once";
    etc.PurchaseProduct("no_ads");
    // The list is null until the first purchase, so this has to stop the test before the pointer
    // is used.
    ASSERT_NE(etc.purchaseNonConsumeList(), nullptr);
    EXPECT_EQ(etc.purchaseNonConsumeList()->size(), 1u);
    EXPECT_TRUE(etc.IsPurchasedProduct("no_ads"));
    EXPECT_FALSE(etc.IsPurchasedProduct("gems_100"));
}

}  // namespace
