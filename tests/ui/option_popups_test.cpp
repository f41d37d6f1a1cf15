// The option popups on their templates: the switches reach the preferences and the sound
// manager, survive a restart, and the back key waits for the popup to be alone.
#include <gtest/gtest.h>

#include "core/event_handler.h"
#include "core/game_mgr.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"
#include "popup_test_env.h"
#include "screens/option_lobby_popup.h"
#include "screens/option_popup.h"
#include "services/sound_mgr.h"
#include "state/etc_info.h"
#include "state/game_info.h"

namespace popup_test {
namespace {

using game::BtResultType;
using game::PopupBtType;
using game::PopupType;

// Drives the two option popups through the popup manager as a player would, by tapping switches,
// clicking buttons and pressing back, and checks both what the popup shows and what changed behind
// it. SetUp adds to the base fixture a UI root that turns a screen position into a widget hit, and
// fetches the game and sound managers. Tap and the base class's Click and PressBack supply the
// input, while Step runs the frames that a popup needs before it can be used. A popup is found
// again by the index ShowPopup returned, and a Closes object records how it answered its opener.
class OptionPopupsTest : public PopupTest {
  public:
  protected:
    void SetUp() override {
        // The base set-up comes first because it builds the world and the ui object that the next
        // line extends.
        PopupTest::SetUp();
        ui->AddComponent<platform::ui::UiRoot>();  // routes the pointer to the popups' widgets
        gameMgr = game::GameMgr::Instance();
        ASSERT_NE(gameMgr, nullptr);
        sound = game::SoundMgr::Instance();
        ASSERT_NE(sound, nullptr);
    }
    game::EtcInfo& prefs() const { return gameMgr->gameInfo().etcInfo(); }
    // A player's tap on the middle of the switch, pressed and released in one frame.
    void Tap(const platform::Ref<platform::ui::Toggle>& toggle) {
        // A failed ASSERT here leaves only Tap, so the calling test goes on to its own checks.
        ASSERT_TRUE(toggle);
        const auto* widget = toggle->GetComponent<platform::ui::Widget>();
        ASSERT_NE(widget, nullptr);
        const platform::ui::UiRoot* root = platform::ui::UiRoot::Of(widget->sceneObject());
        ASSERT_NE(root, nullptr);
        // The switch's rectangle is in canvas units and the input takes screen positions, so the
        // centre is converted by the root that owns the widget.
        const platform::Vector2 at = root->CanvasToScreen(widget->CanvasRect().center());
        platform::Input::BeginFrame();
        platform::Input::AddPress(at);
        platform::Input::AddTap(at);
        // The pointer is left on the switch but not held down, which makes press and release fall
        // in the one frame that Step runs.
        platform::Input::SetPointer(at, false);
        Step();
        // A new input frame is begun so that the caller's next Step does not see the same tap
        // again and flip the switch back.
        platform::Input::BeginFrame();
    }
    bool AllSoundMuted() const {
        if (!sound->bgmSource()->mute()) return false;
        // Idle channels count too, since a channel left unmuted would be heard as soon as a later
        // sound used it.
        for (platform::AudioSource* s : sound->freeChannels())
            if (!s->mute()) return false;
        for (platform::AudioSource* s : sound->busyChannels())
            if (!s->mute()) return false;
        return true;
    }

    game::GameMgr* gameMgr = nullptr;
    game::SoundMgr* sound = nullptr;
    int effectMsgs = 0;
};

TEST_F(OptionPopupsTest, TheSoundSwitchMutesEverythingAndIsShownAgainOnReopening) {
    for (PopupType type : {PopupType::OptionLobbyPopup, PopupType::OptionPopup}) {
        SCOPED_TRACE(std::string(game::PopupManager::PopupTypeName(type)));
        // Both kinds run in one fixture, so the preference and the sound manager are put in the
        // same state before each pass.
        prefs().SetSoundOff(false);
        sound->SetBgm(false);
        sound->SetSe(false);
        const int32_t idx = mgr->ShowPopup(type, PopupBtType::kOk, nullptr, nullptr);
        Step();
        game::Popup* p = Open(idx);
        ASSERT_NE(p, nullptr);
        // Each popup class has its own _soundToggle, so the index is cast to the class that
        // belongs to the kind. Open gives null for a wrong class.
        const auto& toggle = type == PopupType::OptionPopup
                                 ? Open<game::OptionPopup>(idx)->_soundToggle
                                 : Open<game::OptionLobbyPopup>(idx)->_soundToggle;
        EXPECT_TRUE(toggle->value()) << "on means sound on";
        Tap(toggle);
        // The preference is the inverse of the switch: SoundOff true goes with a switch value of
        // false.
        EXPECT_TRUE(prefs().SoundOff());
        EXPECT_FALSE(toggle->value());
        EXPECT_TRUE(AllSoundMuted());

        Click(*p, "CloseBt");
        // This opens a second popup object under a new index, so its switch position has to come
        // from the stored preference and not from the closed popup.
        const int32_t again = mgr->ShowPopup(type, PopupBtType::kOk, nullptr, nullptr);
        Step();
        const auto& shown = type == PopupType::OptionPopup
                                ? Open<game::OptionPopup>(again)->_soundToggle
                                : Open<game::OptionLobbyPopup>(again)->_soundToggle;
        EXPECT_FALSE(shown->value()) << "muted shows as off";
        Tap(shown);
        EXPECT_FALSE(prefs().SoundOff());
        EXPECT_FALSE(sound->bgmSource()->mute());
        Click(*Open(again), "CloseBt");
        // One more frame lets the closed popup be destroyed before the next kind opens.
        Step();
    }
}

TEST_F(OptionPopupsTest, TheEffectSwitchFlipsThePreferenceAndTellsTheBus) {
    const int32_t idx =
        mgr->ShowPopup(PopupType::OptionLobbyPopup, PopupBtType::kOk, nullptr, nullptr);
    Step();
    auto* p = Open<game::OptionLobbyPopup>(idx);
    EXPECT_FALSE(p->_restoreBt->activeSelf()) << "purchase restore stays hidden";
    // The bus delivers a message a frame, so what it told is counted where it arrives.
    game::EventHandler* bus = gameMgr->eventHandler();
    // The listener is a lambda without captures and cannot reach the fixture's member, so it
    // counts through a static pointer that is aimed at this fixture on each run.
    static int* counter;
    counter = &effectMsgs;
    const auto listener = game::EventListener::Function([](const game::EventMsg&) { ++*counter; });
    bus->RegisterEventListener(game::GameEventType::RefreshEffectOnOff, listener);
    Tap(p->_effectToggle);
    EXPECT_TRUE(prefs().EffectOff());
    EXPECT_FALSE(p->_effectToggle->value());
    // The tap only queues the message; these frames give the bus time to deliver it. A total of
    // exactly 1 here and 2 after the second tap shows one message per flip.
    Step(2);
    EXPECT_EQ(effectMsgs, 1);
    Tap(p->_effectToggle);
    EXPECT_FALSE(prefs().EffectOff());
    EXPECT_TRUE(p->_effectToggle->value());
    Step(2);
    EXPECT_EQ(effectMsgs, 2);
    // The counter points into this fixture object, so the listener must be off the bus before the
    // fixture is gone.
    bus->UnregisterEventListener(game::GameEventType::RefreshEffectOnOff, listener);
}

TEST_F(OptionPopupsTest, TheSwitchesSurviveARestart) {
    const int32_t idx =
        mgr->ShowPopup(PopupType::OptionLobbyPopup, PopupBtType::kOk, nullptr, nullptr);
    Step();
    Tap(Open<game::OptionLobbyPopup>(idx)->_soundToggle);
    ASSERT_TRUE(prefs().SoundOff());

    // Resetting first destroys the old world before the new one is built. A plain assignment would
    // construct the new world while the old one still existed.
    world.reset();  // quit: the state is saved
    world = std::make_unique<platform::World>();
    ui = world->CreateObject("UI Root");
    ui->AddComponent<platform::ui::UiRoot>();
    // The manager hangs its popups under the object of this name, so the new world needs one
    // before anything is shown.
    world->CreateObject("PopupParent", &ui->transform());
    mgr = game::PopupManager::Instance();
    // The old pointers belong to the world that was destroyed, and prefs() reads through gameMgr,
    // so it is fetched again before the check.
    gameMgr = game::GameMgr::Instance();
    EXPECT_TRUE(prefs().SoundOff());
    const int32_t again =
        mgr->ShowPopup(PopupType::OptionLobbyPopup, PopupBtType::kOk, nullptr, nullptr);
    Step();
    EXPECT_FALSE(Open<game::OptionLobbyPopup>(again)->_soundToggle->value())
        << "muted shows as off";
}

TEST_F(OptionPopupsTest, TheBackKeyClosesTheOptionsOnlyWhenTheyAreAlone) {
    for (PopupType type : {PopupType::OptionLobbyPopup, PopupType::OptionPopup}) {
        SCOPED_TRACE(std::string(game::PopupManager::PopupTypeName(type)));
        Closes closes;
        // Another popup below, then above: either way the options stay.
        const int32_t below =
            mgr->ShowPopup(PopupType::TimerPopup, PopupBtType::kNoBtn, nullptr, nullptr);
        // Only the options popup gets a recorder, so an entry in closes can come from no other
        // popup.
        mgr->ShowPopup(type, PopupBtType::kOk, nullptr, closes.Cb());
        const int32_t above =
            mgr->ShowPopup(PopupType::TimerPopup, PopupBtType::kNoBtn, nullptr, nullptr);
        Step();
        PressBack();
        EXPECT_TRUE(closes.calls.empty());
        mgr->ForceHidePopup(above);
        PressBack();
        EXPECT_TRUE(closes.calls.empty());
        mgr->ForceHidePopup(below);
        // With both timers gone the options popup is the only one open, and this third press is
        // the first that it answers.
        PressBack();
        ASSERT_EQ(closes.calls.size(), 1u);
        EXPECT_EQ(closes.calls[0].result, BtResultType::kCancel);
        Step();
    }
}

TEST_F(OptionPopupsTest, TheCloseButtonsAnswerAsEachPopupSays) {
    struct Case {
        PopupType type;
        const char* button;
        BtResultType result;
    };
    // The same button name can answer differently: CloseBt gives kOk in the lobby popup and
    // kCancel in the other one.
    const Case cases[] = {
        {PopupType::OptionLobbyPopup, "CloseBt", BtResultType::kOk},
        {PopupType::OptionPopup, "CloseBt", BtResultType::kCancel},
        {PopupType::OptionPopup, "PlayBt", BtResultType::kCancel},
        {PopupType::OptionPopup, "RestartBt", BtResultType::kOk},
        {PopupType::OptionPopup, "HomeBt", BtResultType::kOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The callback keeps a pointer to this object, so it has to live until the popup has
        // closed, which happens at the click below.
        Closes closes;
        const int32_t idx = mgr->ShowPopup(c.type, PopupBtType::kOk, nullptr, closes.Cb());
        Step();
        Click(*Open(idx), c.button);
        ASSERT_EQ(closes.calls.size(), 1u);
        EXPECT_EQ(closes.calls[0].result, c.result);
        Step();
    }
}

}  // namespace
}  // namespace popup_test
