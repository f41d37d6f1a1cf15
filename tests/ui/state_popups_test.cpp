// The popups the player state opens: the one-time tap guide, the chain of quest notices and the
// level-up reward, which pays from its close callback.
#include <gtest/gtest.h>

#include "core/const_helper.h"
#include "core/game_mgr.h"
#include "data/resource_mgr.h"
#include "popup_test_env.h"
#include "state/account_info.h"
#include "state/game_info.h"
#include "state/inven_info.h"
#include "state/quest_info.h"
#include "ui/popups/msg_effect_popup.h"
#include "ui/popups/msg_popup.h"

namespace popup_test {
namespace {

using game::BtResultType;
using game::PopupBtType;
using game::PopupType;

// Adds the game state behind the popups to PopupTest, which supplies the popup manager, the
// stepping, the clicks and the captured errors. The state hangs off a single shared instance, so
// both pointers are borrowed and are taken afresh before each test.
class StatePopupsTest : public PopupTest {
  protected:
    void SetUp() override {
        PopupTest::SetUp();
        gameMgr = game::GameMgr::Instance();
        // A failed assertion in SetUp keeps the test body from running, so no test goes on to use
        // a null info.
        ASSERT_NE(gameMgr, nullptr);
        info = &gameMgr->gameInfo();
    }
    // The popups open now, by index.
    std::vector<game::Popup*> OpenPopups() const {
        std::vector<game::Popup*> out;
        // Empty slots are skipped, so the size counts live popups and a position in the result
        // need not match the manager's index.
        for (int32_t i = 0; i < mgr->curPopupIdx(); ++i)
            if (game::Popup* p = mgr->GetPopup(i)) out.push_back(p);
        return out;
    }

    game::GameMgr* gameMgr = nullptr;
    game::GameInfo* info = nullptr;
};

TEST_F(StatePopupsTest, TheTapGuideShowsOnceWithOnlyAnOkButton) {
    ASSERT_TRUE(info->accountInfo().ShowGuide());
    // Asked again before any step has run: the first call alone uses up the guide, and the single
    // popup counted below shows that no second one was queued.
    EXPECT_FALSE(info->accountInfo().ShowGuide());
    Step();
    std::vector<game::Popup*> open = OpenPopups();
    ASSERT_EQ(open.size(), 1u);
    auto* guide = dynamic_cast<game::MsgPopup*>(open[0]);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->_contentLb->text(), game::ResourceMgr::GetCapt("tap_guide"));
    EXPECT_EQ(guide->dialogType(), PopupBtType::kOk);
    EXPECT_FALSE(guide->_titleLb->sceneObject().activeSelf());
}

TEST_F(StatePopupsTest, MetQuestsShowOneNoticeAfterAnotherThenTheListEmpties) {
    game::QuestInfo& quests = info->questInfo();
    quests.OnNotify(static_cast<int32_t>(game::ConditionType::PlayTime), 18000);
    ASSERT_EQ(quests.UnlockQuests().size(), 3u);

    // Called once for the whole chain; each later notice has to follow from the click that closes
    // the one before it.
    quests.ShowUnlockShape();
    for (int shown = 0; shown < 3; ++shown) {
        Step();
        std::vector<game::Popup*> open = OpenPopups();
        ASSERT_EQ(open.size(), 1u) << "one notice at a time";
        auto* notice = dynamic_cast<game::MsgEffectPopup*>(open[0]);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->_contentLb->text(), game::ResourceMgr::GetCapt("unlock"));
        EXPECT_EQ(notice->_titleLb->text(), game::ResourceMgr::GetCapt("block_skin"));
        EXPECT_EQ(quests.UnlockQuests().size(), 3u) << "emptied after the last one";
        Click(*notice, "OkBt");
    }
    // Checked straight after the third click with no step between, so closing the last notice must
    // itself clear the list.
    EXPECT_TRUE(quests.UnlockQuests().empty());
    EXPECT_FALSE(mgr->ExistPopup());
}

TEST_F(StatePopupsTest, ASceneChangeEndsTheNoticesAndKeepsTheOnesNotShown) {
    game::QuestInfo& quests = info->questInfo();
    quests.OnNotify(static_cast<int32_t>(game::ConditionType::PlayTime), 18000);
    const std::vector<int32_t> pending = quests.UnlockQuests();
    quests.ShowUnlockShape();
    Step();
    mgr->ForceHidePopup();
    EXPECT_EQ(mgr->GetCurPopupCnt(), 0) << "no notice opened into the scene being left";
    // Only the notice already on screen is dropped: three pending and one shown leaves the second
    // and third, in their order.
    EXPECT_EQ(quests.UnlockQuests(), (std::vector<int32_t>{pending[1], pending[2]}));
}

TEST_F(StatePopupsTest, TheLevelUpRewardIsPaidWhenItsPopupClosesDoubledByTheAdvert) {
    // The probe takes the place of the real reward popup, so the test can read the payload and
    // choose how the popup closes.
    RegisterProbe(PopupType::LvUpMoneyPopup);
    const double gold = info->invenInfo().Balance();
    const double gem = info->invenInfo().Gem();
    int done = 0;
    info->LevelUp({1, 2, 0}, {3, 4, 0}, [&] { ++done; });
    std::vector<game::Popup*> open = OpenPopups();
    ASSERT_EQ(open.size(), 1u);
    auto* probe = dynamic_cast<ProbePopup*>(open[0]);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->popupType(), PopupType::LvUpMoneyPopup);
    EXPECT_EQ(probe->dialogType(), PopupBtType::kOk);
    auto reward = game::PayloadAs<game::LvUpPopupData>(probe->payload);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->_goldPos, platform::Vector3(1, 2, 0));
    EXPECT_EQ(reward->_gemPos, platform::Vector3(3, 4, 0));
    EXPECT_GT(reward->_gold, 0);
    EXPECT_EQ(info->invenInfo().Balance(), gold) << "nothing is paid before it closes";
    EXPECT_EQ(done, 0);

    // The second argument stands for the advert and doubles both amounts: 50 gold on a balance of
    // 100 would end at 200. Payment and callback are checked with no step in between, so both
    // happen inside the close.
    probe->Close(BtResultType::kOk, true);
    EXPECT_DOUBLE_EQ(info->invenInfo().Balance(), gold + 2 * reward->_gold);
    EXPECT_DOUBLE_EQ(info->invenInfo().Gem(), gem + 2 * reward->_gem);
    EXPECT_EQ(done, 1);
}

TEST_F(StatePopupsTest, WithoutTheRewardPopupTheLevelUpLogsAndPaysNothing) {
    // A build without the reward popup's template.
    platform::Resources::Register(game::PopupManager::GetPopupPath(PopupType::LvUpMoneyPopup),
                                  [] { return std::shared_ptr<platform::Asset>(); });
    const double gold = info->invenInfo().Balance();
    int done = 0;
    info->LevelUp({0, 0, 0}, {0, 0, 0}, [&] { ++done; });
    Step();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("LvUpMoneyPopup"), std::string::npos) << errors[0];
    EXPECT_EQ(info->invenInfo().Balance(), gold);
    // The callback belongs to the popup's close, so it does not run when no popup could open.
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(mgr->ExistPopup());
}

}  // namespace
}  // namespace popup_test
