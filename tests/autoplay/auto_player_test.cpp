// The player that plays by itself, on the real game from the first scene: through real taps it
// gets past the tap guide, buys stats, levels up, hires a trainer, races and comes back, and
// never does what a person could not (a tap on something covered or disabled).
#include "autoplay/auto_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/const_helper.h"
#include "core/game_mgr.h"
#include "data/character.h"
#include "data/character_loader.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "platform/sdk/ad_screen.h"
#include "platform/time/time.h"
#include "screens/lobby_ui.h"
#include "screens/screens_env.h"
#include "sim/game_scene.h"
#include "state/game_info.h"
#include "state/res_lookup.h"
#include "ui/game_ui_ctrl.h"
#include "ui/popup_manager.h"

namespace {

using game::AutoPlayer;
using game::AutoPlayPolicy;
using game::GamePageType;

class AutoPlayerTest : public screens_test::ScreenTest {
  protected:
    // Frames as the play loop runs them: input cleared, the player taps, the frame runs.
    void Play(AutoPlayer& player, double seconds) {
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            platform::Input::BeginFrame();
            player.Step(platform::Time::time());
            world->Step(1.0 / 60);
            screens_test::g_nowMicros += 16'667;
        }
        platform::Input::BeginFrame();
    }
    void BootFromTheFirstScene() {
        assets::RegisterAll();
        world = std::make_unique<platform::World>();
        ASSERT_TRUE(world->LoadScene(std::string(game::ConstHelper::kPregameScene)));
    }
    game::GameInfo& Info() { return game::GameMgr::Instance()->gameInfo(); }
    // What the first levels keep locked (the level table, before the boot): the first level-ups
    // come within the test's minutes.
    void SetFirstLevelLocks(const std::string& contents) {
        const auto path = root / "Json" / "level.json";
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(std::ifstream(path));
        for (const char* level : {"1", "2", "3"}) {
            j["level"][level]["lockContents"] = contents;
            // A level that opens the races must not lock them.
            if (contents.find("race") != std::string::npos) j["level"][level]["unlockRace"] = false;
        }
        std::ofstream(path) << j.dump(2);
    }
};

TEST_F(AutoPlayerTest, PlaysANewGameThroughTheLobbyAndARace) {
    SetSetting("raceWaitSec", 5);
    SetFirstLevelLocks(
        "skin,arena");  // races open from level 1, so one comes up within these minutes
    BootFromTheFirstScene();
    AutoPlayPolicy policy;
    policy.watchAds = false;  // no advert is ever ready in a test process
    policy.shop = false;      // the gems stay in hand, so the race's prize shows in the balance
    AutoPlayer player(policy);

    Play(player, 60);
    EXPECT_FALSE(game::PopupManager::Instance()->ExistPopup()) << "the tap guide was answered";
    EXPECT_GT(player.stats().statBuys, 0);
    EXPECT_GT(player.stats().dashes, 0);
    EXPECT_GT(Info().invenInfo().GetBaseStat(game::StatType::MPD), 1) << "the buys were real";

    // Long enough for a race to be offered, run and closed.
    const double gems0 = Info().invenInfo().Gem();
    bool raced = false;
    // ... and for a level-up between the races, which open from the start here.
    for (int minute = 0; minute < 6 && !(raced && Info().invenInfo().Level() >= 2); ++minute) {
        Play(player, 60);
        raced = player.stats().races > 0 && Info().gamePageType() == GamePageType::Lobby;
    }
    ASSERT_TRUE(raced) << "last action: " << player.lastAction();
    Play(player, 5);
    EXPECT_GT(Info().invenInfo().Gem(), gems0) << "the race paid gems";
    EXPECT_FALSE(game::PopupManager::Instance()->ExistPopup()) << "the ranking was closed";
    EXPECT_GE(Info().invenInfo().Level(), 2);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(AutoPlayerTest, ScrollsTheCharacterListToReachARowBelowTheView) {
    // The character collection open from the start, the trainers not (their gem levels would
    // take the gems first).
    SetFirstLevelLocks("trainer,race,arena");
    BootFromTheFirstScene();
    AutoPlayPolicy policy;
    policy.watchAds = false;
    AutoPlayer player(policy);
    // The dearest character is the last row of the list, far below what the view shows. The
    // gems come before the first visit: the first level-up's gems alone buy a cheap character,
    // and a visit that bought one is not repeated at once.
    const auto& characters = game::ResLookup::Characters();
    const game::Res::Character* last = characters.GetData(characters.ids().back());
    ASSERT_NE(last, nullptr);
    Info().invenInfo().AddMoney(game::MoneyType::Gem, last->_cost);
    Play(player, 30);
    ASSERT_FALSE(game::PopupManager::Instance()->ExistPopup()) << "the tap guide was answered";
    Play(player, 20);
    EXPECT_TRUE(Info().storeInfo().ExistCharacter(last->_resIdx))
        << "last action: " << player.lastAction();
    EXPECT_EQ(Info().storeInfo().UsedCharacter(), last->_resIdx) << "and runs with it";
    EXPECT_FALSE(game::PopupManager::Instance()->ExistPopup()) << "the collection was closed";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(AutoPlayerTest, WaitsWhileAnAdvertCoversTheScreenAndNeverTapsThroughAPopup) {
    BootFromTheFirstScene();
    AutoPlayer player;
    // Into the lobby without the player, until the new game's tap guide is up.
    for (int i = 0; i < 600 && !game::PopupManager::Instance()->ExistPopup(); ++i) Step();
    ASSERT_TRUE(game::PopupManager::Instance()->ExistPopup());
    const int64_t taps = player.stats().taps;

    platform::sdk::AdScreen::SetShowingFullscreen(true);
    Play(player, 5);
    platform::sdk::AdScreen::SetShowingFullscreen(false);
    EXPECT_EQ(player.stats().taps, taps) << "nothing is tapped under an advert";
    EXPECT_TRUE(game::PopupManager::Instance()->ExistPopup());

    // With the guide up only the guide is answered: no dash, no purchase beneath it.
    for (int i = 0; i < 120 && player.stats().popupsAnswered == 0; ++i) Play(player, 1.0 / 60);
    EXPECT_EQ(player.stats().popupsAnswered, 1);
    EXPECT_EQ(player.stats().dashes, 0);
    EXPECT_EQ(player.stats().statBuys, 0);
    EXPECT_FALSE(game::PopupManager::Instance()->ExistPopup());
}

}  // namespace
