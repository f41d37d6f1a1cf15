// A player's tour of every screen a flow reaches, through real taps on the real templates, in
// English and in Korean and in windows of several shapes: the first-run guide, the lobby, an
// upgrade, the level-up reward, the trainer, arena and runner shops, the settings and the cloud
// save, the ranking, a rewarded advert and its reward, the away earnings, the quit question, the
// race button, the countdown, the race and its result. Each step checks that its screen opened.
//
// It draws every frame it stops at, so it runs only with DASHLINE_SHOTS=<folder>, which receives
// the frames as tour_<width>x<height>_<lang>_<step>_<screen>.png; scripts/contact-sheets makes
// the contact sheets of docs/screens/ from them.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "core/dashline_config.h"
#include "core/event_msg.h"
#include "core/event_params.h"
#include "platform/sdk/house_ads.h"
#include "platform/sdk/sdk_hub.h"
#include "screens/ads_money_popup.h"
#include "screens/afk_money_popup.h"
#include "screens/game_result_popup.h"
#include "screens/leaderboard_popup.h"
#include "screens/lv_up_money_popup.h"
#include "screens/option_lobby_popup.h"
#include "screens/rank_popup.h"
#include "screens_env.h"
#include "services/ads_ctrl.h"
#include "services/fake_dashline_server.h"
#include "shop/arena_popup.h"
#include "shop/character_info_popup.h"
#include "shop/trainer_popup.h"
#include "state/inven_info.h"
#include "ui/popups/cloud_popup.h"
#include "ui/popups/connecting_popup.h"
#include "ui/popups/msg_popup.h"
#include "util/window_limits.h"

namespace {

using game::GamePageType;

class ScreenTourTest : public screens_test::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        deviceLanguage = platform::Application::systemLanguage();
        // The account and cloud files of the online side go to a folder of this test's own.
        oldDataDir = platform::Application::dataDir();
        std::filesystem::create_directories(root / "data");
        platform::Application::SetDataDir(root / "data");
        // Every button of the lobby open from the start: the tour visits every shop.
        const auto path = root / "Json" / "level.json";
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(std::ifstream(path));
        for (auto& [id, level] : j["level"].items()) level["lockContents"] = "";
        std::ofstream(path) << j.dump(2);
    }
    void TearDown() override {
        banner.reset();
        ScreenTest::TearDown();
        platform::sdk::SdkHub::Reset();
        platform::Application::SetForceOnline(false);
        game::DashlineConfig::SetServerOverride("");
        platform::Application::SetSystemLanguage(deviceLanguage);
        platform::Application::SetDataDir(oldDataDir);
        platform::Screen::SetSize(540, 960);
    }

    // A fresh game on a phone of that language in a window of that size, its first-run guide up,
    // the house adverts and the banner running.
    void Start(int w, int h, const std::string& lang) {
        platform::Screen::SetSize(w, h);
        platform::Application::SetSystemLanguage(lang == "kr" ? "ko_KR" : "en_US");
        platform::Application::SetForceOnline(true);
        // The cloud save and the ranking answer from a server on loopback.
        game::DashlineConfig::SetServerOverride(server.base());
        world.reset();
        store.DeleteAll();  // a new game
        assets::RegisterAll();
        // As the first scene starts a process: the game manager, then the device's language.
        world = std::make_unique<platform::World>();
        mgr = game::GameMgr::Instance();
        ASSERT_NE(mgr, nullptr);
        mgr->SetInitLangType();
        info = &mgr->gameInfo();
        info->SetGamePageType(GamePageType::Lobby);
        ASSERT_TRUE(world->LoadScene(std::string(game::ConstHelper::kGameScene)));
        scene = world->FindObjectOfType<game::GameScene>();
        ASSERT_NE(scene, nullptr);
        platform::sdk::SdkHub::Reset();
        platform::sdk::SdkHub::houseAds().Configure({.loadLatencySec = 0.1,
                                                     .fillRate = 1.0,
                                                     .videoSec = 3,
                                                     .interstitialSec = 1,
                                                     .skipAfterSec = 1});
        mgr->adsCtrl().Init(nullptr);
        banner = platform::sdk::SdkHub::displayAds().CreateBanner(
            "banner", platform::sdk::AdPosition::Bottom);
        banner->LoadAd();
        Step(4);
        ui = world->FindObjectOfType<game::GameUiCtrl>();
        ASSERT_NE(ui, nullptr);
        prefix = "tour_" + std::to_string(w) + "x" + std::to_string(h) + "_" + lang + "_";
        step = 0;
    }
    // Draws the frame (saved under DASHLINE_SHOTS) and, with checkLabels, checks that every
    // label shown in it is drawn at a readable size.
    void Snap(const std::string& name) {
        char n[8];
        std::snprintf(n, sizeof n, "%02d", step++);
        if (!checkLabels) {
            Shot(prefix + n + "_" + name);
            return;
        }
        test_support::RenderFrame(*world, prefix + n + "_" + name);
        int seen = 0;
        for (platform::SceneObject* o : world->RootObjects()) {
            std::vector<platform::ui::Label*> labels;
            o->GetComponentsInChildren<platform::ui::Label>(labels);
            for (const platform::ui::Label* label : labels) {
                const platform::ui::Label::Fit* fit = label->lastFit();
                if (!fit || label->text().empty() || !label->sceneObject().activeInHierarchy())
                    continue;
                ++seen;
                EXPECT_GE(static_cast<float>(fit->size), game::WindowLimits::kMinLabelPixels)
                    << name << ": \"" << label->text() << "\" (" << label->sceneObject().name()
                    << ") is drawn at " << fit->size << " px";
            }
        }
        EXPECT_GT(seen, 3) << name << ": its labels were drawn";
    }
    // Frames until a popup of that kind is up (the server answers on a thread of its own: each
    // frame waits a little real time too), then until its opening tween has ended.
    template <class P>
    bool Opens(int maxFrames = 240) {
        for (int i = 0; i < maxFrames; ++i) {
            if (world->FindObjectOfType<P>()) {
                StepSeconds(0.6);
                return true;
            }
            if (i < 500) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step();
        }
        return false;
    }
    void Press(const std::string& name) { ASSERT_TRUE(TapOn(name)) << name; }
    // Closes the popups as a player does, with the back key, waiting for what a popup is busy
    // with (a reward's flight, a request to the server under its "connecting" cover).
    void CloseAll() {
        for (int i = 0; i < 3000; ++i) {
            const bool busy = world->FindObjectOfType<game::ConnectingPopup>() != nullptr;
            if (!busy && !game::PopupManager::Instance()->ExistPopup()) break;
            if (!busy && i % 60 == 0) PressBack();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step();
        }
        if (game::PopupManager::Instance()->ExistPopup()) Shot(prefix + "stuck");
        ASSERT_EQ(world->FindObjectOfType<game::ConnectingPopup>(), nullptr);
        ASSERT_FALSE(game::PopupManager::Instance()->ExistPopup());
        Step(3);
    }
    void SetGold(double gold) {
        info->invenInfo().AddMoney(game::MoneyType::Gold, gold - info->invenInfo().Balance());
        Step(3);
    }
    void Tour(int w, int h, const std::string& lang);
    std::string deviceLanguage;
    std::filesystem::path oldDataDir;
    services_test::FakeDashlineServer server;
    std::shared_ptr<platform::sdk::BannerView> banner;
    std::string prefix;
    int step = 0;
    bool checkLabels = false;
};

void ScreenTourTest::Tour(int w, int h, const std::string& lang) {
    SCOPED_TRACE(prefix);
    ASSERT_TRUE(Opens<game::MsgPopup>()) << "the first-run guide";
    Snap("guide");
    TapAtCanvas({0, 150});  // a tap anywhere closes it
    Step(30);
    ASSERT_FALSE(game::PopupManager::Instance()->ExistPopup());
    StepSeconds(2);
    Snap("lobby");

    SetGold(5e5);
    Press("_nextCostBt");
    Step(6);
    Snap("upgrade");

    game::InvenInfo& inven = info->invenInfo();
    for (int i = 0; i < 10000 && inven.Exp() < inven.GetMaxExp(); ++i) inven.AddExp();
    SetGold(5e5 + 1);  // the lobby refreshes on a change of gold
    ASSERT_TRUE(Shown("_levelUpBt"));
    Press("_levelUpBt");
    ASSERT_TRUE(Opens<game::LvUpMoneyPopup>()) << "the level-up reward";
    Snap("level_up");
    CloseAll();

    Press("_trainerBt");
    ASSERT_TRUE(Opens<game::TrainerPopup>());
    Snap("trainers");
    CloseAll();
    Press("_arenaBt");
    ASSERT_TRUE(Opens<game::ArenaPopup>());
    Snap("arenas");
    CloseAll();
    Press("_runnerBt");
    ASSERT_TRUE(Opens<game::CharacterInfoPopup>());
    Snap("runners");
    CloseAll();

    Press("_optionBt");
    ASSERT_TRUE(Opens<game::OptionLobbyPopup>());
    Snap("settings");
    ASSERT_TRUE(Shown("_cloudBt"));
    TapOn("_cloudBt");
    ASSERT_TRUE(Opens<game::CloudPopup>());
    StepSeconds(1);
    Snap("cloud");
    CloseAll();
    // Signed in on the server's thread: the button shows once its answer is in.
    for (int i = 0; i < 500 && !Shown("_rankingBt"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Step();
    }
    ASSERT_TRUE(Shown("_rankingBt"));
    Press("_rankingBt");
    ASSERT_TRUE(Opens<game::LeaderboardPopup>());
    StepSeconds(1);
    Snap("ranking");
    CloseAll();

    SetGold(0);
    for (int i = 0; i < 600 && !mgr->adsCtrl().IsRewardAdReady(); ++i) Step();
    ASSERT_TRUE(mgr->adsCtrl().IsRewardAdReady());
    ASSERT_TRUE(Shown("_adsGoldBt"));
    Press("_adsGoldBt");
    StepSeconds(1);
    ASSERT_NE(platform::sdk::SdkHub::houseAds().showing(), platform::sdk::HouseAds::Showing::None)
        << "the advert";
    Snap("advert");
    ASSERT_TRUE(Opens<game::AdsMoneyPopup>(600)) << "the advert's reward";
    Snap("advert_reward");
    CloseAll();

    auto params = std::make_shared<game::EventParams>();
    (*params)["amount"] = 12345.0;
    mgr->PushEventMsg(game::EventMsg(game::GameEventType::ShowAfkPopup, params, 0, 0));
    ASSERT_TRUE(Opens<game::AfkMoneyPopup>()) << "the away earnings";
    Snap("away_earnings");
    CloseAll();

    PressBack();
    ASSERT_TRUE(Opens<game::MsgPopup>()) << "the quit question";
    Snap("quit");
    CloseAll();

    for (int i = 0; i < 60 * 300 && !Shown("_racingBt"); ++i) Step();
    ASSERT_TRUE(Shown("_racingBt")) << "the race button";
    StepSeconds(0.5);
    Snap("race_button");
    Press("_racingBt");
    for (int i = 0; i < 600 && (!world->FindObjectOfType<game::StageUi>() ||
                                info->gamePageType() != GamePageType::Stage || !stage() ||
                                !Shown("_startCountLb"));
         ++i) {
        Step();
        ui = world->FindObjectOfType<game::GameUiCtrl>();
    }
    ASSERT_EQ(info->gamePageType(), GamePageType::Stage);
    ASSERT_TRUE(Shown("_startCountLb")) << "the countdown";
    StepSeconds(0.8);
    Snap("countdown");
    StepSeconds(5);
    Snap("race");
    ASSERT_TRUE(Opens<game::RankPopup>(60 * 300)) << "the race's result";
    StepSeconds(2);
    Snap("result");
    (void)w;
    (void)h;
    (void)lang;
}

// At the smallest window the game allows, every label of every screen, with the texts the game
// puts in them (numbers, names, captions of both languages), is drawn at a readable size.
TEST_F(ScreenTourTest, EveryLabelOfEveryScreenIsReadableAtTheSmallestWindow) {
    checkLabels = true;
    for (const char* lang : {"en", "kr"}) {
        Start(game::WindowLimits::kMinWidth, game::WindowLimits::kMinHeight, lang);
        Tour(game::WindowLimits::kMinWidth, game::WindowLimits::kMinHeight, lang);
    }
}

TEST_F(ScreenTourTest, EveryScreenAFlowReachesInBothLanguagesAndEveryWindowShape) {
    if (test_support::ShotsDir().empty())
        GTEST_SKIP() << "DASHLINE_SHOTS=<folder> draws the tour's frames there";
    const std::pair<int, int> sizes[] = {{540, 960}, {450, 1000}, {420, 1010}, {1270, 700}};
    for (const auto& [w, h] : sizes)
        for (const char* lang : {"en", "kr"}) {
            Start(w, h, lang);
            Tour(w, h, lang);
        }
}

}  // namespace
