// The real game headless, from the first scene: the lobby opens with its music, the race button
// fades to the race with its music and count, the countdown releases the race, taps dash it to
// the finish, and the ranking asks for the result popup.
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "screens/rank_popup.h"
#include "screens_env.h"
#include "services/sound_mgr.h"
#include "sim/race_scene_module.h"

namespace {

using game::GamePageType;
using game::TimeMgr;

class ScreenScenarioTest : public screens_test::ScreenTest {
  protected:
    std::string MusicPlaying() const {
        game::SoundMgr* sound = game::SoundMgr::InstanceIfExists();
        platform::AudioSource* bgm = sound ? sound->bgmSource() : nullptr;
        if (!bgm || !bgm->isPlaying() || !bgm->clip()) return "";
        return bgm->clip()->name();
    }
    bool EffectPlaying(const std::string& clip) const {
        game::SoundMgr* sound = game::SoundMgr::InstanceIfExists();
        if (!sound) return false;
        for (platform::AudioSource* s : sound->busyChannels())
            if (s->clip() && s->clip()->name().find(clip) != std::string::npos) return true;
        return false;
    }
};

TEST_F(ScreenScenarioTest, FromTheLobbyThroughTheRaceButtonToTheRankingOfARace) {
    SetSetting("raceWaitSec", 1);
    {
        // Races open from level 1 here, so the button comes up without levelling.
        const auto path = root / "Json" / "level.json";
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(std::ifstream(path));
        j["level"]["1"]["lockContents"] = "trainer,skin,arena";
        std::ofstream(path) << j.dump(2);
    }
    assets::RegisterAll();
    world = std::make_unique<platform::World>();
    ASSERT_TRUE(world->LoadScene(std::string(game::ConstHelper::kPregameScene)));
    for (int i = 0; i < 60 && !world->FindObjectOfType<game::GameScene>(); ++i) Step();
    Step(3);
    ui = world->FindObjectOfType<game::GameUiCtrl>();
    ASSERT_NE(ui, nullptr);
    mgr = game::GameMgr::Instance();
    info = &mgr->gameInfo();
    EXPECT_EQ(ui->prevPageType(), GamePageType::Lobby);
    EXPECT_TRUE(lobby()->opened());
    EXPECT_NE(MusicPlaying().find("bgm_1"), std::string::npos) << MusicPlaying();

    // A new game greets with the tap guide; close it as a player would.
    if (auto* popups = game::PopupManager::InstanceIfExists(); popups && popups->ExistPopup()) {
        platform::SceneObject* ok = Find("OkBt");
        ASSERT_NE(ok, nullptr);
        ok->GetComponent<platform::ui::Button>()->Click();
        EXPECT_FALSE(popups->ExistPopup());
    }
    StepSeconds(1.5);
    ASSERT_TRUE(Shown("_racingBt"));
    Shot("scenario_lobby");
    ASSERT_TRUE(TapOn("_racingBt"));
    EXPECT_FALSE(Shown("_racingBt")) << "hidden at once";
    // One second of white, then the scene reloads as a race.
    // The old scene is followed by its handle: the new one may be built at the same address.
    const platform::Ref<game::GameScene> lobbyScene(world->FindObjectOfType<game::GameScene>());
    for (int i = 0;
         i < 240 && (lobbyScene.IsValid() || !world->FindObjectOfType<game::GameScene>()); ++i)
        Step();
    EXPECT_FALSE(lobbyScene.IsValid()) << "the lobby scene went with the reload";
    EXPECT_EQ(info->gamePageType(), GamePageType::Stage);
    Step(3);
    scene = world->FindObjectOfType<game::GameScene>();
    ASSERT_NE(scene, nullptr);
    ui = world->FindObjectOfType<game::GameUiCtrl>();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->prevPageType(), GamePageType::Stage);
    EXPECT_NE(MusicPlaying().find("bgm_2"), std::string::npos) << MusicPlaying();
    StepSeconds(0.6);  // "count" starts after its table delay
    EXPECT_TRUE(EffectPlaying("count"));
    EXPECT_FALSE(TimeMgr::IsPlaying());
    Shot("scenario_countdown");

    StepSeconds(2.5);
    ASSERT_TRUE(TimeMgr::IsPlaying()) << "the countdown released the race";
    auto* race = dynamic_cast<game::RaceSceneModule*>(scene->module());
    ASSERT_NE(race, nullptr);
    for (int f = 0; f < 60 * 120 && !race->IsComplete(); ++f) {
        if (f % 20 == 0)
            TapAtCanvas({0, -150});
        else
            Step();
        if (f == 60 * 4) Shot("scenario_race");
    }
    ASSERT_TRUE(race->IsComplete());
    Step(5);  // ShowRankPopup comes through the bus
    EXPECT_TRUE(errors.empty()) << errors.front();
    const auto ranks = world->FindObjectsOfType<game::RankPopup>();
    ASSERT_EQ(ranks.size(), 1u) << "the ranking is shown";
    game::RankPopup* rank = ranks[0];
    for (int i = 0; i < 60 * 10 && !rank->canClose(); ++i) Step();
    ASSERT_TRUE(rank->canClose()) << "the prize flight ends";
    platform::SceneObject* close = FindIn(rank->sceneObject(), "CloseBt");
    ASSERT_NE(close, nullptr);
    close->GetComponent<platform::ui::Button>()->Click();
    // Closing the ranking takes the game back to the lobby run and its music.
    const platform::Ref<game::GameScene> raceScene(world->FindObjectOfType<game::GameScene>());
    for (int i = 0; i < 240 && (raceScene.IsValid() || !world->FindObjectOfType<game::GameScene>());
         ++i)
        Step();
    EXPECT_FALSE(raceScene.IsValid()) << "the race scene went with the reload";
    Step(3);
    EXPECT_EQ(info->gamePageType(), GamePageType::Lobby);
    ui = world->FindObjectOfType<game::GameUiCtrl>();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(lobby()->opened());
    EXPECT_NE(MusicPlaying().find("bgm_1"), std::string::npos) << MusicPlaying();
}

}  // namespace
