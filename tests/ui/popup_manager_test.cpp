// The popup manager's bookkeeping: indexes, depths, the close protocol, the connecting popup,
// the reset on a scene change and the failure of a kind without a template.
#include <gtest/gtest.h>

#include "core/const_helper.h"
#include "core/game_mgr.h"
#include "data/resource_mgr.h"
#include "popup_test_env.h"
#include "ui/popups/connecting_popup.h"
#include "ui/popups/msg_popup.h"

namespace popup_test {
namespace {

using game::BtResultType;
using game::PopupBtType;
using game::PopupType;

// Checks the popup manager's index table, open count and depths by opening probe popups, closing
// them in different ways and reading the manager's state after each step. The fixture registers
// the probe in place of the rank popup, so the tests can see when it is registered, set up and
// closed. Two numbers run through the tests: the index, which grows with each popup opened until a
// reset, and the open count, which gives the base depth as count times 100. Closing takes effect
// at once in the table and the count, while set-up and destruction wait for a frame, so the place
// of each Step matters.
class PopupManagerTest : public PopupTest {
  protected:
    void SetUp() override {
        PopupTest::SetUp();
        // The base SetUp clears the resource registry, so the probe can only be registered after
        // it.
        RegisterProbe(PopupType::RankPopup);
    }
    // Returns the new popup's index. A given Closes must outlive the popup, because the callback
    // stores its address; without one the opener is told nothing.
    int32_t OpenProbe(Closes* closes = nullptr) {
        return mgr->ShowPopup(PopupType::RankPopup, PopupBtType::kOk, nullptr,
                              closes ? closes->Cb() : nullptr);
    }
    ProbePopup* Probe(int32_t idx) const { return Open<ProbePopup>(idx); }
};

TEST_F(PopupManagerTest, TheFirstPopupIsSetUpOnceUnderThePopupParentAtDepth100) {
    const int32_t idx = OpenProbe();
    ASSERT_EQ(idx, 0);
    ProbePopup* p = Probe(idx);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->popupType(), PopupType::RankPopup);
    EXPECT_EQ(p->sceneObject().transform().parent(), &popupParent->transform());
    EXPECT_EQ(p->myPopupCnt(), 1);
    // ShowPopup has already run the probe's Show by the time it returns, so this holds before any
    // frame.
    EXPECT_EQ(p->registered, 1) << "Show registers the listeners";
    EXPECT_EQ(p->setups, 0) << "set up at its start step, with the payload stored";

    // Three frames and not one, so that a set-up repeated on later frames would show in the count.
    Step(3);
    EXPECT_EQ(p->setups, 1);
    EXPECT_EQ(p->mainPanel()->depth(), 100);
    auto* inner = FindIn(p->sceneObject(), "List")->GetComponent<platform::ui::Panel>();
    // The main panel takes the base depth, 1 x 100 = 100, and the panel inside it comes one above.
    EXPECT_EQ(inner->depth(), 101);
}

// With a and b open the depths are 1 x 100 and 2 x 100. Closing a brings the count to 1, so c
// makes it 2 and gets 200 as well, the same depth as b, while its index moves on to 2.
TEST_F(PopupManagerTest, DepthsFollowTheOpenCountAndIndexesAreNeverReused) {
    Closes closesA;
    const int32_t a = OpenProbe(&closesA);
    const int32_t b = OpenProbe();
    Step();
    EXPECT_EQ(Probe(a)->baseDepth(), 100);
    EXPECT_EQ(Probe(b)->baseDepth(), 200);

    // The object is kept by pointer and by reference because the index no longer finds it once the
    // popup is closed. The reference can tell when it has been destroyed.
    platform::SceneObject* aObj = &Probe(a)->sceneObject();
    platform::Ref<platform::SceneObject> aRef(aObj);
    Probe(a)->Close(BtResultType::kOk, true);
    // The opener is told inside Close, with no frame in between.
    ASSERT_EQ(closesA.calls.size(), 1u);
    EXPECT_EQ(closesA.calls[0].result, BtResultType::kOk);
    // The value handed to Close reaches the opener unchanged; any_cast throws if it holds another
    // type than bool.
    EXPECT_TRUE(std::any_cast<bool>(closesA.calls[0].data));
    EXPECT_EQ(mgr->GetCurPopupCnt(), 1);
    EXPECT_FALSE(aObj->activeSelf());
    EXPECT_TRUE(aRef.IsValid()) << "destroyed at the end of the frame, not at once";

    const int32_t c = OpenProbe();
    EXPECT_EQ(c, 2);
    EXPECT_EQ(Probe(c)->baseDepth(), 200) << "the count, not the highest depth in use";
    Step();
    EXPECT_FALSE(aRef.IsValid());

    // Closing again, or forcing a popup that closed itself, tells its opener nothing more.
    mgr->ForceHidePopup(a);
    EXPECT_EQ(closesA.calls.size(), 1u);
}

// The argument names a popup to leave out of the question, so a popup can ask whether any other is
// open. With a and b open either may be excluded and the other still counts.
TEST_F(PopupManagerTest, ExistPopupWithAnExcludedIndex) {
    EXPECT_FALSE(mgr->ExistPopup());
    EXPECT_FALSE(mgr->ExistPopup(0));
    const int32_t a = OpenProbe();
    EXPECT_TRUE(mgr->ExistPopup());
    EXPECT_FALSE(mgr->ExistPopup(a)) << "the only open popup is the excluded one";
    EXPECT_TRUE(mgr->ExistPopup(7)) << "an index not open excludes nothing";
    const int32_t b = OpenProbe();
    EXPECT_TRUE(mgr->ExistPopup(a));
    EXPECT_TRUE(mgr->ExistPopup(b));
    Probe(a)->Close(BtResultType::kOk);
    EXPECT_FALSE(mgr->ExistPopup(b));
}

TEST_F(PopupManagerTest, ACallbackOpeningTheNextPopupGetsTheClosedOnesDepth) {
    OpenProbe();
    // The start value is no valid index, so the check for 2 also proves that the callback ran.
    int32_t next = -1;
    const int32_t b = mgr->ShowPopup(PopupType::RankPopup, PopupBtType::kOk, nullptr,
                                     [&](BtResultType, const std::any&) { next = OpenProbe(); });
    Step();
    EXPECT_FALSE(mgr->GetPopup(b) == nullptr);
    Probe(b)->Close(BtResultType::kCancel);
    ASSERT_EQ(next, 2);
    EXPECT_EQ(mgr->GetPopup(b), nullptr) << "the callback runs after the popup left the table";
    // Closing b lowers the count from 2 to 1 before the callback, and the new popup raises it to
    // 2, hence 200. Had the callback run before the count dropped, this would be 300.
    EXPECT_EQ(Probe(next)->baseDepth(), 200);
    EXPECT_EQ(mgr->GetCurPopupCnt(), 2);
}

// Message popups do not wait to be alone, unlike the option popups. One press closes both, and the
// one with only an OK button also answers kCancel.
TEST_F(PopupManagerTest, TheBackKeyReachesEveryOpenPopupInTheSameFrame) {
    Closes first, second;
    mgr->ShowMsgPopup(PopupBtType::kOk, "ok", "", first.Cb());
    mgr->ShowMsgPopup(PopupBtType::kOkCancel, "cancel", "", second.Cb());
    Step();
    PressBack();
    ASSERT_EQ(first.calls.size(), 1u);
    ASSERT_EQ(second.calls.size(), 1u);
    EXPECT_EQ(first.calls[0].result, BtResultType::kCancel);
    EXPECT_EQ(second.calls[0].result, BtResultType::kCancel);
    EXPECT_FALSE(mgr->ExistPopup());
    EXPECT_EQ(mgr->GetCurPopupCnt(), 0);
}

TEST_F(PopupManagerTest, TheConnectingPopupIsMadeOnceCountedAndReactivated) {
    // The second call must find the popup made by the first, so one object exists and the count
    // goes up once.
    mgr->ShowConnectingPopup(false, "");
    mgr->ShowConnectingPopup(false, "");
    game::ConnectingPopup* conn = mgr->connectingPopup();
    ASSERT_NE(conn, nullptr);
    EXPECT_EQ(world->FindObjectsOfType<game::ConnectingPopup>(true).size(), 1u);
    EXPECT_EQ(conn->baseDepth(), 100000000) << "above every other popup";
    EXPECT_EQ(mgr->GetCurPopupCnt(), 1);
    EXPECT_FALSE(mgr->ExistPopup()) << "never in the index table";
    Step();
    // The first argument decides whether the sub-message label is shown: false hides it here, and
    // true brings it back when the popup is shown again below.
    EXPECT_FALSE(conn->_subMsgLb->sceneObject().activeSelf());

    mgr->HideConnectingPopup();
    EXPECT_FALSE(conn->sceneObject().activeSelf());
    EXPECT_EQ(mgr->GetCurPopupCnt(), 1) << "hiding does not close it";
    mgr->ShowConnectingPopup(true, "");
    EXPECT_EQ(mgr->connectingPopup(), conn);
    EXPECT_TRUE(conn->sceneObject().activeSelf());
    EXPECT_TRUE(conn->_subMsgLb->sceneObject().activeSelf());
    EXPECT_EQ(mgr->GetCurPopupCnt(), 1);
    EXPECT_EQ(world->FindObjectsOfType<game::ConnectingPopup>(true).size(), 1u);

    // It stays counted: the first ordinary popup of the scene draws one step higher.
    const int32_t idx = OpenProbe();
    // The connecting popup took no index, so the first ordinary popup still gets 0, although the
    // count is already 1 and becomes 2 with it, giving 2 x 100.
    EXPECT_EQ(idx, 0);
    EXPECT_EQ(Probe(idx)->baseDepth(), 200);
}

TEST_F(PopupManagerTest, ATestMessageShowsOnceBelowTheConnectingCaption) {
    mgr->ShowConnectingPopup(false, "GET /rank");
    Step(2);
    const std::string caption = game::ResourceMgr::GetCapt("connecting");
    // An absent caption would make the comparison below pass on the message alone, so the text is
    // required first.
    ASSERT_FALSE(caption.empty());
    EXPECT_EQ(mgr->connectingPopup()->_contentLb->text(), caption + "\nGET /rank");
}

TEST_F(PopupManagerTest, ForceHidePopupTellsEveryOpenerOnceWithNoneAndResets) {
    Closes a, b, c;
    OpenProbe(&a);
    OpenProbe(&b);
    OpenProbe(&c);
    mgr->ShowConnectingPopup(false, "");
    Step();
    // Called without an index it closes everything, the connecting popup included, and sets count
    // and next index back to 0.
    mgr->ForceHidePopup();
    for (Closes* closes : {&a, &b, &c}) {
        ASSERT_EQ(closes->calls.size(), 1u);
        EXPECT_EQ(closes->calls[0].result, BtResultType::kNone);
        // A forced close carries no data, so an opener must not cast the value before looking at
        // the result.
        EXPECT_FALSE(closes->calls[0].data.has_value());
    }
    EXPECT_EQ(mgr->GetCurPopupCnt(), 0);
    EXPECT_EQ(mgr->curPopupIdx(), 0);
    EXPECT_EQ(mgr->connectingPopup(), nullptr);
    EXPECT_FALSE(mgr->ExistPopup());
}

TEST_F(PopupManagerTest, ASceneChangeClosesThePopupsAndTheNextSceneHasItsOwnParent) {
    // The scene has to be registered before MoveScene can load it by name. It builds its own UI
    // root and popup parent, since those of the old scene go away with it.
    platform::World::RegisterScene(std::string(game::ConstHelper::kGameScene),
                                   [](platform::World& w) {
                                       platform::SceneObject* root = w.CreateObject("UI Root");
                                       w.CreateObject("PopupParent", &root->transform());
                                   });
    game::GameMgr* gameMgr = game::GameMgr::Instance();
    ASSERT_NE(gameMgr, nullptr);
    Closes a, b, c;
    OpenProbe(&a);
    OpenProbe(&b);
    OpenProbe(&c);
    Step();
    gameMgr->MoveScene(std::string(game::ConstHelper::kGameScene), false);
    for (Closes* closes : {&a, &b, &c}) {
        // No frame has run since MoveScene, so the popups were closed and their openers told
        // during that call, before the load.
        ASSERT_EQ(closes->calls.size(), 1u);
        EXPECT_EQ(closes->calls[0].result, BtResultType::kNone);
    }
    EXPECT_EQ(mgr->GetCurPopupCnt(), 0);
    EXPECT_EQ(mgr->curPopupIdx(), 0);
    Step(3);  // the load completes

    ASSERT_EQ(game::PopupManager::Instance(), mgr) << "the manager outlives the scene";
    // The fixture's popupParent belongs to the scene that was left, so the new one is looked up by
    // name.
    platform::SceneObject* newParent = world->Find("PopupParent");
    ASSERT_NE(newParent, nullptr);
    const int32_t idx = OpenProbe();
    // The index starts again at 0 in the new scene, so an index kept from the old scene could now
    // name a different popup.
    EXPECT_EQ(idx, 0);
    EXPECT_EQ(Probe(idx)->sceneObject().transform().parent(), &newParent->transform());
    EXPECT_EQ(Probe(idx)->baseDepth(), 100);
}

TEST_F(PopupManagerTest, APopupOpenedWhileTheSceneIsLeftDoesNotOutliveItInTheTable) {
    platform::World::RegisterScene(std::string(game::ConstHelper::kGameScene),
                                   [](platform::World& w) {
                                       platform::SceneObject* root = w.CreateObject("UI Root");
                                       w.CreateObject("PopupParent", &root->transform());
                                   });
    game::GameMgr* gameMgr = game::GameMgr::Instance();
    ASSERT_NE(gameMgr, nullptr);
    gameMgr->MoveScene(std::string(game::ConstHelper::kGameScene), false);
    // Between the scene change closing the popups and the load: this one goes with the old scene.
    Closes late;
    // The table was already emptied by MoveScene, so this popup enters it afterwards and must be
    // dropped again when its scene is unloaded.
    OpenProbe(&late);
    EXPECT_TRUE(mgr->ExistPopup());
    Step(3);  // the load completes
    EXPECT_FALSE(mgr->ExistPopup()) << "nothing is open in the new scene";
    EXPECT_EQ(mgr->GetCurPopupCnt(), 0);
    // So the back key works again, and the next popup is the first one of the scene.
    const int32_t idx = OpenProbe();
    // A popup left in the count would make this the second one, at 200. One left in the table
    // would make the check on the next line true.
    EXPECT_EQ(Probe(idx)->baseDepth(), 100);
    EXPECT_FALSE(mgr->ExistPopup(idx));
}

TEST_F(PopupManagerTest, AKindWithoutATemplateFailsCleanly) {
    Closes closes;
    // Three ways to have nothing to build: a kind whose path has no template, the Invalid kind,
    // and a number that has no path. Each returns kInvalidValue and logs one error.
    EXPECT_EQ(mgr->ShowPopup(PopupType::FormationPopup, PopupBtType::kOk, nullptr, closes.Cb()),
              game::ConstHelper::kInvalidValue);
    EXPECT_EQ(mgr->ShowPopup(PopupType::Invalid, PopupBtType::kOk, nullptr, closes.Cb()),
              game::ConstHelper::kInvalidValue);
    EXPECT_EQ(mgr->ShowPopup(static_cast<PopupType>(23), PopupBtType::kOk, nullptr, closes.Cb()),
              game::ConstHelper::kInvalidValue);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("Prefabs/Ui/Popup/FormationPopup"), std::string::npos) << errors[0];
    // A failed open must leave no trace: a count already raised would push the next popup to 200,
    // and an index already taken would leave a gap.
    EXPECT_EQ(mgr->GetCurPopupCnt(), 0);
    EXPECT_EQ(mgr->curPopupIdx(), 0);
    EXPECT_FALSE(mgr->ExistPopup());
    // A frame is run first so that a callback delivered late would be caught too.
    Step();
    EXPECT_TRUE(closes.calls.empty());
}

// A plain TEST without the fixture is enough, because GetPopupPath is static and needs neither a
// world nor a manager.
TEST(PopupPathTest, EveryKindHasItsPathAndNothingElseHasOne) {
    EXPECT_EQ(game::PopupManager::GetPopupPath(PopupType::MsgPopup), "Prefabs/Ui/Popup/MsgPopup");
    EXPECT_EQ(game::PopupManager::GetPopupPath(PopupType::OptionLobbyPopup),
              "Prefabs/Ui/Popup/OptionLobbyPopup");
    EXPECT_EQ(game::PopupManager::GetPopupPath(PopupType::TutorialPopup),
              "Prefabs/Ui/Popup/TutorialPopup");
    EXPECT_EQ(game::PopupManager::GetPopupPath(PopupType::Invalid), "");
    EXPECT_EQ(game::PopupManager::GetPopupPath(static_cast<PopupType>(23)), "");
}

}  // namespace
}  // namespace popup_test
