// The generic popups on their real templates: button rows, titles, the back key, the notices,
// the timer, the sliding banner, the tutorials and the language popup's way back.
#include <gtest/gtest.h>

#include <cmath>

#include "data/resource_mgr.h"
#include "platform/ui/position_tween.h"
#include "platform/ui/sprite_widget.h"
#include "popup_test_env.h"
#include "screens/option_lobby_popup.h"
#include "screens/option_popup.h"
#include "ui/popups/cloud_popup.h"
#include "ui/popups/language_popup.h"
#include "ui/popups/msg_effect_popup.h"
#include "ui/popups/msg_popup.h"
#include "ui/popups/msg_sliding_popup.h"
#include "ui/popups/timer_popup.h"
#include "ui/popups/tutorial_desc_popup.h"
#include "ui/popups/tutorial_popup.h"

namespace popup_test {
namespace {

using game::BtResultType;
using game::PopupBtType;
using game::PopupType;

std::string Capt(std::string_view id) {
    return game::ResourceMgr::GetCapt(id);
}

// One button layout and which of the two button rows must be active for it; kNoBtn expects
// neither.
struct RowCase {
    PopupBtType layout;
    bool okRow;
    bool okCancelRow;
};

class MsgPopupRowsTest : public PopupTest, public ::testing::WithParamInterface<RowCase> {};

// Runs once for each RowCase. The back key must answer kCancel in all three, even where the layout
// has no cancel button or no button at all.
TEST_P(MsgPopupRowsTest, TheLayoutPicksTheButtonRowAndTheBackKeyCancels) {
    const RowCase c = GetParam();
    Closes closes;
    // The content and title are caption ids, not finished text; the empty title id means no title.
    const int32_t idx = mgr->ShowMsgPopup(c.layout, "confirm_exit", "", closes.Cb());
    auto* p = Open<game::MsgPopup>(idx);
    ASSERT_NE(p, nullptr);
    Step();
    EXPECT_EQ(p->_contentLb->text(), Capt("confirm_exit"));
    EXPECT_EQ(ActiveIn(*p, "_okUi"), c.okRow);
    EXPECT_EQ(ActiveIn(*p, "_okCancelUi"), c.okCancelRow);
    if (c.okRow) {
        EXPECT_EQ(p->_okLb->text(), Capt("ok"));
    }
    if (c.okCancelRow) {
        // Index 0 is the OK label and index 1 the cancel label.
        EXPECT_EQ(p->_okCancelLb[0]->text(), Capt("ok"));
        EXPECT_EQ(p->_okCancelLb[1]->text(), Capt("cancel"));
    }
    PressBack();
    // ASSERT rather than EXPECT, since the next lines index the first call and must not run on an
    // empty list.
    ASSERT_EQ(closes.calls.size(), 1u);
    EXPECT_EQ(closes.calls[0].result, BtResultType::kCancel);
    EXPECT_FALSE(closes.calls[0].data.has_value());
}

INSTANTIATE_TEST_SUITE_P(Layouts, MsgPopupRowsTest,
                         ::testing::Values(RowCase{PopupBtType::kOkCancel, false, true},
                                           RowCase{PopupBtType::kOk, true, false},
                                           RowCase{PopupBtType::kNoBtn, false, false}));

// Both boxes are open at once and each has its own Closes, so an answer delivered to the wrong
// callback shows up as a wrong count or result.
TEST_F(PopupTest, MsgPopupButtonsAnswerOkAndCancel) {
    Closes ok, cancel;
    const int32_t a = mgr->ShowMsgPopup(PopupBtType::kOkCancel, "confirm_exit", "", ok.Cb());
    const int32_t b = mgr->ShowMsgPopup(PopupBtType::kOkCancel, "confirm_exit", "", cancel.Cb());
    Step();
    Click(*Open(a), "OkBt");
    Click(*Open(b), "CancelBt");
    ASSERT_EQ(ok.calls.size(), 1u);
    ASSERT_EQ(cancel.calls.size(), 1u);
    EXPECT_EQ(ok.calls[0].result, BtResultType::kOk);
    EXPECT_EQ(cancel.calls[0].result, BtResultType::kCancel);
}

// The title caption id acts only as a switch here: "block_skin" makes the title visible, yet its
// text is not replaced by that caption.
TEST_F(PopupTest, TheTitleShowsOnlyForATitleCaption) {
    const int32_t untitled = mgr->ShowMsgPopup(PopupBtType::kOk, "tap_guide", "", nullptr);
    const int32_t titled = mgr->ShowMsgPopup(PopupBtType::kOk, "tap_guide", "block_skin", nullptr);
    Step();
    auto* u = Open<game::MsgPopup>(untitled);
    auto* t = Open<game::MsgPopup>(titled);
    EXPECT_FALSE(u->_titleLb->sceneObject().activeSelf());
    EXPECT_TRUE(t->_titleLb->sceneObject().activeSelf());
    EXPECT_EQ(t->_titleLb->text(), "Dashline") << "the template's title text stays";
}

TEST_F(PopupTest, TheQuestNoticeIgnoresTheBackKeyAndClosesWithOk) {
    Closes closes;
    // The content goes in as text already looked up, whereas `_titleCapt` below is a caption id
    // that the popup looks up itself. Swapping the two forms would show the wrong strings.
    auto data = std::make_shared<game::MsgEffectPopupData>(Capt("unlock"), "", true);
    data->_titleCapt = "block_skin";
    const int32_t idx =
        mgr->ShowPopup(PopupType::MsgEffectPopup, PopupBtType::kOk, data, closes.Cb());
    Step();
    auto* p = Open<game::MsgEffectPopup>(idx);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->_contentLb->text(), Capt("unlock"));
    EXPECT_EQ(p->_titleLb->text(), Capt("block_skin"));
    EXPECT_FALSE(p->_contentSp->sceneObject().activeSelf()) << "no sprite named";
    PressBack();
    EXPECT_TRUE(closes.calls.empty());
    Click(*p, "OkBt");
    ASSERT_EQ(closes.calls.size(), 1u);
    EXPECT_EQ(closes.calls[0].result, BtResultType::kOk);
}

// The popup is handed an IntPopupData, which it does not read. It must open with empty content, a
// hidden title and the default back key behaviour instead of using the payload as its own type.
TEST_F(PopupTest, APayloadOfAnotherClassIsTreatedAsAbsent) {
    const int32_t idx = mgr->ShowPopup(PopupType::MsgEffectPopup, PopupBtType::kOk,
                                       std::make_shared<game::IntPopupData>(3), nullptr);
    Step();
    auto* p = Open<game::MsgEffectPopup>(idx);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->_contentLb->text(), "");
    EXPECT_FALSE(p->_titleLb->sceneObject().activeSelf());
    PressBack();  // the back key is allowed without a payload that forbids it
    EXPECT_FALSE(mgr->ExistPopup());
}

TEST_F(PopupTest, TheTimerCountsDownWholeSecondsAndClosesAfterThreeSeconds) {
    std::string closingText;
    int closes = 0;
    // A Ref, not a raw pointer, because the popup goes away during the loop and has to be tested
    // for that after each frame.
    platform::Ref<game::TimerPopup> popup;
    const int32_t idx = mgr->ShowPopup(
        PopupType::TimerPopup, PopupBtType::kNoBtn,
        std::make_shared<game::ColorPopupData>(platform::Color{1, 0, 0, 1}, "ui_white"),
        [&](BtResultType result, const std::any&) {
            EXPECT_EQ(result, BtResultType::kOk);
            ++closes;
            // The last text can only be read here, while the popup still exists; by the time the
            // loop looks again it is gone, which is why "0" is not among the texts in `shown`.
            closingText = popup->_timerLb->text();
        });
    popup = Open<game::TimerPopup>(idx);
    ASSERT_TRUE(popup.IsValid());
    std::vector<std::string> shown;
    int frames = 0;
    int refills = 0;
    float lastFill = 1;
    // The limit of 400 frames, over twice the 180 expected, makes a timer that never closes fail
    // the test instead of hanging it.
    while (closes == 0 && frames < 400) {
        // The press takes the place of a Step and counts as a frame, so the total still measures
        // the popup's whole running time.
        if (frames == 1) {
            PressBack();  // ignored: the timer replaced the back key step
        } else {
            Step();
        }
        ++frames;
        if (!popup) break;
        if (frames == 1) {
            EXPECT_EQ(popup->_colorSp->color(), (platform::Color{1, 0, 0, 1}));
        }
        const std::string text = popup->_timerLb->text();
        // Keeps changes only: about sixty frames showing "3" leave one entry.
        if (shown.empty() || shown.back() != text) shown.push_back(text);
        const float fill = popup->_timerSp->fillAmount();
        // The fill falls within a second, so a rise marks a refill. Starting `lastFill` at 1 keeps
        // the first full fill from counting, and three seconds have two boundaries, 3 to 2 and 2
        // to 1, hence at least two refills.
        if (fill > lastFill) ++refills;
        lastFill = fill;
    }
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(closingText, "0");
    EXPECT_NEAR(frames, 180, 2) << "three seconds at 60 frames a second";
    EXPECT_GE(refills, 2) << "the fill empties and refills once a second";
}

TEST_F(PopupTest, TheSlidingBannerEntersRestsLeavesAndCloses) {
    Closes closes;
    const int32_t idx =
        mgr->ShowPopup(PopupType::MsgSlidingPopup, PopupBtType::kNoBtn, nullptr, closes.Cb());
    auto* p = Open<game::MsgSlidingPopup>(idx);
    // The label is followed through a Ref because it disappears with the banner; `p` itself is not
    // touched once the loop starts, and the duration is copied beforehand for the same reason.
    platform::Ref<platform::ui::Label> label = p->_contentLb;
    Step();
    const float duration = p->_twPos->duration;
    EXPECT_FLOAT_EQ(p->_twPos->from.x, -game::MsgSlidingPopup::kOutsideX);
    EXPECT_LT(label->transform().localPosition().x, 0) << "enters from the left";
    PressBack();
    EXPECT_TRUE(closes.calls.empty()) << "the back key is ignored";

    // Track the label frame by frame: in, a rest at the centre, out to the right, closed.
    int restFrames = 0;
    // Starts far below any real position so that the first sample replaces it, even one left of
    // the centre.
    float maxX = -1e9f;
    int frames = 0;
    while (closes.calls.empty() && frames < 300) {
        Step();
        ++frames;
        if (!label) break;
        const float x = label->transform().localPosition().x;
        // Counts frames in which the label sits at the centre, within a small tolerance for float
        // error. A half-second rest gives about 30.
        if (std::abs(x) < 1e-3f) ++restFrames;
        maxX = std::max(maxX, x);
    }
    ASSERT_EQ(closes.calls.size(), 1u);
    EXPECT_EQ(closes.calls[0].result, BtResultType::kOk);
    EXPECT_NEAR(restFrames, game::MsgSlidingPopup::kRestSec * 60, 3)
        << "half a second at the centre";
    // Nine tenths of the way is enough: the label may be gone in the closing frame, so its final
    // position need not be sampled.
    EXPECT_GT(maxX, 0.9f * game::MsgSlidingPopup::kOutsideX) << "leaves to the right";
    // Two slides of equal length plus the rest. The slack covers rounding to whole frames and the
    // frames spent before the loop began counting.
    EXPECT_NEAR(frames, (2 * duration + game::MsgSlidingPopup::kRestSec) * 60, 4);
}

// An ordinary popup is opened first, so the tutorials' depth is checked with something beneath
// them. Both share one Closes, which lets a single count cover the pair.
TEST_F(PopupTest, TutorialsDrawAboveOrdinaryPopupsAndShowTheirPage) {
    mgr->ShowMsgPopup(PopupBtType::kOk, "ok", "", nullptr);
    Closes closes;
    const int32_t tuto =
        mgr->ShowPopup(PopupType::TutorialPopup, PopupBtType::kOk,
                       std::make_shared<game::TutorialPopupData>("tuto_dash"), closes.Cb());
    const int32_t desc =
        mgr->ShowPopup(PopupType::TutorialDescPopup, PopupBtType::kOk,
                       std::make_shared<game::TutorialPopupData>("tuto_stamina"), closes.Cb());
    Step();
    EXPECT_EQ(Open(tuto)->baseDepth(), 1000);
    EXPECT_EQ(Open(tuto)->mainPanel()->depth(), 1000);
    auto* d = Open<game::TutorialDescPopup>(desc);
    EXPECT_EQ(d->baseDepth(), 1000);
    // tuto_stamina shows page 1 with its description.
    for (size_t i = 0; i < d->_pages.size(); ++i) {
        // Exactly one page may be active, and the index is zero-based, so page 1 is the second
        // entry.
        EXPECT_EQ(d->_pages[i]->activeSelf(), i == 1) << i;
    }
    EXPECT_EQ(d->_descLb->text(), Capt("tuto_stamina_desc"));

    PressBack();
    // One press closes both tutorials, unlike the settings and cloud popups further down, where a
    // press closes one popup.
    ASSERT_EQ(closes.calls.size(), 2u);
    EXPECT_EQ(closes.calls[0].result, BtResultType::kCancel);
    EXPECT_EQ(closes.calls[1].result, BtResultType::kCancel);
}

TEST_F(PopupTest, TheHandMovesAgainHalfASecondAfterItsTweenEnds) {
    const int32_t idx =
        mgr->ShowPopup(PopupType::TutorialPopup, PopupBtType::kOk, nullptr, nullptr);
    Step();
    auto* p = Open<game::TutorialPopup>(idx);
    // Called directly in place of waiting for the tween to end; it schedules MoveHand.
    p->FinishedTw();
    EXPECT_TRUE(p->IsInvoking("MoveHand"));
    // Forty frames are about 0.67 s, enough for the half-second delay to run out.
    Step(40);
    EXPECT_FALSE(p->IsInvoking("MoveHand"));
    // Schedules the move again, so that the click below has a pending call to cancel.
    p->FinishedTw();
    Click(*p, "OkBt");
    EXPECT_FALSE(p->IsInvoking("MoveHand")) << "closing cancels the pending move";
}

TEST_F(PopupTest, TheLanguagePopupGoesBackToThePauseOptionsAtItsOwnDepth) {
    Closes closes;
    const int32_t idx =
        mgr->ShowPopup(PopupType::LanguagePopup, PopupBtType::kOk, nullptr, closes.Cb());
    Step();
    auto* lang = Open<game::LanguagePopup>(idx);
    ASSERT_EQ(lang->_langLbs.size(), 2u);
    EXPECT_EQ(lang->_langLbs[0]->text(), Capt("lang_0"));
    EXPECT_EQ(lang->_langLbs[1]->text(), Capt("lang_1"));
    EXPECT_EQ(lang->_titleLb->text(), Capt("language"));
    // Copied now, because the language popup is closed before the comparison.
    const int32_t depth = lang->baseDepth();

    PressBack();
    ASSERT_EQ(closes.calls.size(), 1u);
    EXPECT_EQ(closes.calls[0].result, BtResultType::kCancel);
    // Popup indices are handed out consecutively, so the popup opened by closing this one has the
    // next index. Another popup shown in between would shift it.
    auto* options = Open<game::OptionPopup>(idx + 1);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->baseDepth(), depth);
    // The options replace the language popup rather than stack on it.
    EXPECT_EQ(mgr->GetCurPopupCnt(), 1);
}

TEST_F(PopupTest, TheCloudPopupClosesByBackKeyOnlyWhenOnTop) {
    Closes closes;
    const int32_t idx =
        mgr->ShowPopup(PopupType::CloudPopup, PopupBtType::kOk, nullptr, closes.Cb());
    const int32_t other =
        mgr->ShowPopup(PopupType::TutorialPopup, PopupBtType::kOk, nullptr, nullptr);
    Step();
    auto* cloud = Open<game::CloudPopup>(idx);
    // The state on opening: loading is disabled and the `_cloudUi` object is hidden, while the
    // save button already has its caption.
    EXPECT_FALSE(cloud->_loadBt->isEnabled());
    EXPECT_FALSE(cloud->_cloudUi->activeSelf());
    EXPECT_EQ(cloud->_saveBtLb->text(), Capt("cloud_save"));
    PressBack();  // closes the tutorial over it; the cloud popup was not on top
    // GetPopup gives null for the index of a closed popup, which shows that the press went to the
    // tutorial.
    EXPECT_EQ(mgr->GetPopup(other), nullptr);
    EXPECT_TRUE(closes.calls.empty());
    PressBack();
    ASSERT_EQ(closes.calls.size(), 1u);
    EXPECT_EQ(closes.calls[0].result, BtResultType::kCancel);
}

// The settings popup opens the cloud save over itself and waits, by its own rule, while another
// popup is open: the back key closes the cloud save first, then the settings, never neither.
TEST_F(PopupTest, TheBackKeyClosesTheCloudSaveOverTheSettingsThenTheSettings) {
    // Separate records, so each press can be traced to the one popup it closed.
    Closes settingsCloses, cloudCloses;
    const int32_t settings =
        mgr->ShowPopup(PopupType::OptionLobbyPopup, PopupBtType::kOk, nullptr, settingsCloses.Cb());
    Step();
    const int32_t cloud =
        mgr->ShowPopup(PopupType::CloudPopup, PopupBtType::kOk, nullptr, cloudCloses.Cb());
    Step();
    ASSERT_NE(Open<game::OptionLobbyPopup>(settings), nullptr);
    ASSERT_NE(Open<game::CloudPopup>(cloud), nullptr);
    // Opening the cloud popup takes the top place from the settings, though both remain open.
    EXPECT_FALSE(mgr->IsTopPopup(settings));
    EXPECT_TRUE(mgr->IsTopPopup(cloud));
    PressBack();
    ASSERT_EQ(cloudCloses.calls.size(), 1u) << "the cloud save on top closes";
    EXPECT_EQ(cloudCloses.calls[0].result, BtResultType::kCancel);
    EXPECT_TRUE(settingsCloses.calls.empty()) << "one press closes one popup";
    // Half a second passes between the presses, so the second one meets the settings with the
    // cloud popup already gone.
    Step(30);
    PressBack();
    ASSERT_EQ(settingsCloses.calls.size(), 1u) << "then the settings";
    EXPECT_FALSE(mgr->ExistPopup());
}

}  // namespace
}  // namespace popup_test
