// What the player reads on the screens and popups, through the real game in both languages:
// the welcome-back popup's time away, the settings switches, the player's race result row.
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/event_msg.h"
#include "core/game_mgr.h"
#include "data/resource_mgr.h"
#include "platform/app/application.h"
#include "platform/render/overlay.h"
#include "platform/sdk/house_ads.h"
#include "platform/sdk/sdk_hub.h"
#include "platform/ui/label.h"
#include "platform/ui/recycled_list.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/toggle.h"
#include "screens/afk_money_popup.h"
#include "screens/option_lobby_popup.h"
#include "screens/rank_list_ui.h"
#include "screens/rank_popup.h"
#include "screens_env.h"
#include "services/ads_ctrl.h"
#include "state/etc_info.h"
#include "state/game_info.h"
#include "ui/popup_data.h"
#include "ui/popup_manager.h"

namespace {

using game::GamePageType;
using game::LangType;

class ScreenTextsTest : public screens_test::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        deviceLanguage = platform::Application::systemLanguage();
    }
    void TearDown() override {
        ScreenTest::TearDown();
        platform::Application::SetSystemLanguage(deviceLanguage);
    }
    // The game in that language, as the game changes it: the language is set, then the scene
    // reloads, so every label, the templates' captions included, is built in it.
    void BootIn(LangType lang, GamePageType page = GamePageType::Lobby) {
        Boot(page);
        mgr->SetLangType(lang);
        info->SetGamePageType(page);
        mgr->MoveScene(std::string(game::ConstHelper::kGameScene), false);
        Step(8);
        scene = world->FindObjectOfType<game::GameScene>();
        ui = world->FindObjectOfType<game::GameUiCtrl>();
        ASSERT_NE(ui, nullptr);
        if (auto* popups = game::PopupManager::InstanceIfExists(); popups && popups->ExistPopup()) {
            popups->ForceHidePopup();
            Step();
        }
        ASSERT_EQ(mgr->langType(), lang);
    }
    std::string deviceLanguage;
    // A popup's widget takes the tap on the popups' own root, which the screen root's
    // tapConsumed does not report: what the tap did is checked instead.
    void TapPopup(const std::string& name) {
        ASSERT_NE(Find(name), nullptr) << name;
        TapOn(name);
    }
    template <class P>
    P* OpenPopup() const {
        return world->FindObjectOfType<P>();
    }
};

// The player comes back: the lobby's away-earnings popup says how long the player was away,
// and past the counted limit how much of it was counted.
TEST_F(ScreenTextsTest, TheWelcomeBackPopupSaysHowLongThePlayerWasAway) {
    struct Case {
        LangType lang;
        double awaySec;
        const char* text;
    };
    const Case cases[] = {
        {LangType::En, 3 * 3600 + 12 * 60 + 40, "Away 3 h 12 m"},
        {LangType::Kr, 3 * 3600 + 12 * 60 + 40, "자리 비운 시간 3시간 12분"},
        {LangType::En, 200, "Away 3 m"},
        {LangType::Kr, 200, "자리 비운 시간 3분"},
        {LangType::En, 9 * 3600 + 5 * 60, "Away 9 h 5 m · earnings for 6 h 0 m"},
        {LangType::Kr, 9 * 3600 + 5 * 60, "자리 비운 시간 9시간 5분 · 6시간 0분만큼 적립"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BootIn(c.lang);
        info->EnterAfk();
        screens_test::g_nowMicros += static_cast<int64_t>(c.awaySec * 1e6);
        info->ExitAfk();
        Step(5);  // the message comes through the bus; the popup sets itself up
        auto* popup = OpenPopup<game::AfkMoneyPopup>();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->_awayLb);
        EXPECT_TRUE(popup->_awayLb->sceneObject().activeInHierarchy());
        EXPECT_EQ(popup->_awayLb->text(), c.text);
        Shot(std::string("welcome_back_") + (c.lang == LangType::Kr ? "kr_" : "en_") +
             std::to_string(static_cast<int>(c.awaySec)));
    }
}

// The settings switches are labelled, show on as on, and in a race the popup says the race
// goes on; all through the real buttons in both languages.
TEST_F(ScreenTextsTest, TheSettingsSwitchesAreLabelledAndShowOnAsOn) {
    struct Case {
        LangType lang;
        GamePageType page;
        const char* sound;
        const char* effects;
        const char* raceNote;  // empty: no note
        const char* on;
        const char* off;
    };
    const Case cases[] = {
        {LangType::En, GamePageType::Lobby, "Sound", "Effects", "", "ON", "OFF"},
        {LangType::Kr, GamePageType::Lobby, "사운드", "효과", "", "켬", "끔"},
        {LangType::En, GamePageType::Stage, "Sound", "Effects",
         "The race goes on while this is open.", "ON", "OFF"},
        {LangType::Kr, GamePageType::Stage, "사운드", "효과",
         "이 창이 열려 있어도 레이스는 계속됩니다.", "켬", "끔"},
    };
    // What a switch shows: the word of its state, and on which side the knob sits.
    auto looksOn = [this](const char* toggle, const char* word) {
        platform::SceneObject* t = Find(toggle);
        platform::SceneObject* knob = t ? FindIn(*t, "Knob") : nullptr;
        platform::SceneObject* lb = t ? FindIn(*t, "StateLb") : nullptr;
        if (!knob || !lb || !knob->activeInHierarchy()) return std::string("no switch parts");
        const std::string text = lb->GetComponent<platform::ui::Label>()->text();
        const float x = knob->transform().localPosition().x;
        if (text != word) return "reads \"" + text + "\"";
        return std::string(x > 0 ? "right" : x < 0 ? "left" : "centre");
    };
    for (const Case& c : cases) {
        const bool race = c.page == GamePageType::Stage;
        const std::string shot = std::string("settings_") + (race ? "race_" : "lobby_") +
                                 (c.lang == LangType::Kr ? "kr" : "en");
        SCOPED_TRACE(shot);
        BootIn(c.lang, c.page);
        game::EtcInfo& prefs = info->etcInfo();
        ASSERT_FALSE(prefs.SoundOff());
        ASSERT_FALSE(prefs.EffectOff());
        ASSERT_TRUE(TapOn(race ? "_pauseBt" : "_optionBt"));
        Step(2);
        auto* popup = OpenPopup<game::OptionLobbyPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(TextOf("_soundToggleLb"), c.sound);
        EXPECT_EQ(TextOf("_effectToggleLb"), c.effects);
        EXPECT_TRUE(popup->_soundToggle->value()) << "sound on shows as on";
        EXPECT_TRUE(popup->_effectToggle->value()) << "effects on show as on";
        EXPECT_EQ(looksOn("_soundToggle", c.on), "right");
        EXPECT_EQ(looksOn("_effectToggle", c.on), "right");
        EXPECT_EQ(Shown("_raceNoteLb"), race);
        if (race) {
            EXPECT_EQ(TextOf("_raceNoteLb"), c.raceNote);
        }
        Shot(shot);

        TapPopup("_soundToggle");
        EXPECT_TRUE(prefs.SoundOff());
        EXPECT_FALSE(popup->_soundToggle->value()) << "sound off shows as off";
        EXPECT_EQ(looksOn("_soundToggle", c.off), "left");
        EXPECT_EQ(looksOn("_effectToggle", c.on), "right");
        TapPopup("_effectToggle");
        EXPECT_TRUE(prefs.EffectOff());
        EXPECT_FALSE(popup->_effectToggle->value());
        EXPECT_EQ(looksOn("_effectToggle", c.off), "left");
        Shot(shot + "_off");
        TapPopup("_soundToggle");
        TapPopup("_effectToggle");
        EXPECT_FALSE(prefs.SoundOff());
        EXPECT_FALSE(prefs.EffectOff());
        EXPECT_TRUE(popup->_soundToggle->value());
        EXPECT_EQ(looksOn("_soundToggle", c.on), "right");
    }
}

// The race result the race screen opens: the player's row in fourth place carries the fixed
// highlight and the outline; the title is the language's own.
TEST_F(ScreenTextsTest, TheRaceResultMarksThePlayersRowAtAnyPlace) {
    for (LangType lang : {LangType::En, LangType::Kr}) {
        SCOPED_TRACE(lang == LangType::Kr ? "kr" : "en");
        BootIn(lang, GamePageType::Stage);
        auto params = std::make_shared<game::EventParams>();
        (*params)["rankings"] =
            std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{0, 2, 1, -1, 3});
        (*params)["firstPrice"] = 100.0;
        (*params)["myPrice"] = 40.0;
        mgr->PushEventMsg(
            game::EventMsg(game::GameEventType::ShowRankPopup, std::move(params), 0, 0));
        Step(4);
        auto* popup = OpenPopup<game::RankPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->_titleLb->text(), game::ResourceMgr::GetCapt("race_results"));
        EXPECT_EQ(popup->_titleLb->text(), lang == LangType::Kr ? "레이스 결과" : "Race Results");
        int marked = 0;
        for (platform::SceneObject* row : popup->_uiWrap->rows()) {
            auto* ui =
                row->activeSelf() ? row->GetComponentInChildren<game::RankListUi>() : nullptr;
            if (!ui) continue;
            const bool player = ui->_nameLb->text() == "User";
            EXPECT_EQ(ui->_playerMarkUi->activeInHierarchy(), player) << ui->_nameLb->text();
            EXPECT_EQ(ui->_bgSp->color() == game::RankListUi::kPlayerHighlight, player);
            if (player) {
                EXPECT_EQ(ui->_rankLb->text(), "4th");
                EXPECT_EQ(ui->_scoreLb->text(), "40");
                ++marked;
            }
        }
        EXPECT_EQ(marked, 1);
        StepSeconds(1.5);
        Shot(std::string("race_result_") + (lang == LangType::Kr ? "kr" : "en"));
    }
}

// The adverts speak the player's language: the banner on every screen, and a rewarded advert's
// title, line, countdown and Close, as drawn.
TEST_F(ScreenTextsTest, TheAdvertsSpeakThePlayersLanguage) {
    struct Case {
        LangType lang;
        const char* close;
        const char* countdownStart;  // the countdown as its caption begins
    };
    const Case cases[] = {{LangType::En, "Close", "Reward in "}, {LangType::Kr, "닫기", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang == LangType::Kr ? "kr" : "en");
        BootIn(c.lang);
        platform::sdk::HouseAds& ads = platform::sdk::SdkHub::houseAds();
        auto drawnTexts = [&ads] {
            platform::render::Overlay overlay;
            ads.Draw(overlay);
            std::vector<std::string> texts;
            for (const auto& cmd : overlay.commands())
                if (const auto* t = std::get_if<platform::render::Overlay::TextCommand>(&cmd))
                    texts.emplace_back(t->text);
            return texts;
        };
        auto has = [](const std::vector<std::string>& texts, const std::string& text) {
            return std::find(texts.begin(), texts.end(), text) != texts.end();
        };
        // What the first scene sets up (this boot starts at the game scene): the adverts and
        // their banner.
        mgr->adsCtrl().Init(nullptr);
        ads.Configure({.loadLatencySec = 0.1,
                       .fillRate = 1.0,
                       .videoSec = 5,
                       .interstitialSec = 1,
                       .skipAfterSec = 0.1});
        auto banner = platform::sdk::SdkHub::displayAds().CreateBanner(
            "banner", platform::sdk::AdPosition::Bottom);
        banner->LoadAd();
        for (int i = 0; i < 120 && !ads.bannerShown(); ++i) Step();
        ASSERT_TRUE(ads.bannerShown());
        EXPECT_TRUE(has(drawnTexts(), game::ResourceMgr::GetCapt("ad_banner"))) << "the banner";
        for (int i = 0; i < 600 && !mgr->adsCtrl().IsRewardAdReady(); ++i) Step();
        ASSERT_TRUE(mgr->adsCtrl().IsRewardAdReady());
        mgr->adsCtrl().ShowVideo([](bool) {});
        Step(2);
        ASSERT_TRUE(ads.canClose());
        const std::vector<std::string> texts = drawnTexts();
        EXPECT_TRUE(has(texts, c.close));
        EXPECT_TRUE(has(texts, game::ResourceMgr::GetCapt("ad_tagline")));
        const int left = static_cast<int>(std::ceil(ads.remainingSec()));
        std::string countdown = game::ResourceMgr::GetCapt("ad_reward_in");
        countdown.replace(countdown.find("{0}"), 3, std::to_string(left));
        EXPECT_TRUE(has(texts, countdown)) << countdown;
        EXPECT_EQ(countdown.rfind(c.countdownStart, 0), 0u);
        if (c.lang == LangType::Kr) {
            const std::regex latin("[A-Za-z]");
            for (const std::string& t : texts) {
                if (t == "DASHLINE") continue;  // the title is the game's logo in both languages
                EXPECT_FALSE(std::regex_search(t, latin)) << "English in a Korean advert: " << t;
            }
        }
        Shot(std::string("advert_") + (c.lang == LangType::Kr ? "kr" : "en"));
        ads.Close();
        Step(2);
    }
}

// Korean shows no English but the texts the game fixes in English ("LEVEL n", "Level n",
// "User", places like "1st", "MAX", "GO"), amounts ("1.50K", "x2") and the names the tables give
// as written (trainers, runners, racers): every popup kind and both screens, as shown.
TEST_F(ScreenTextsTest, KoreanShowsNoEnglishButTheFixedTexts) {
    std::set<std::string> names = {"English"};  // the language list names each language in itself
    for (const char* table : {"trainer", "character", "racer"}) {
        const nlohmann::json j =
            nlohmann::json::parse(std::ifstream(root / "Json" / (std::string(table) + ".json")));
        for (const auto& [id, rec] : j[table].items())
            if (rec.contains("name") && rec["name"].is_string())
                names.insert(rec["name"].get<std::string>());
    }
    const std::regex fixed(
        R"(^(LEVEL [0-9]+|Level .*|User|MAX|GO|[0-9]+(st|nd|rd|th)|[+xX×]?[0-9.]+[A-Za-z]{0,2})$)");
    const std::regex latin("[A-Za-z]");
    std::vector<std::string> english;
    auto check = [&](platform::SceneObject& top, const std::string& where) {
        std::vector<platform::ui::Label*> labels;
        top.GetComponentsInChildren<platform::ui::Label>(labels, false);
        for (platform::ui::Label* lb : labels) {
            const std::string& t = lb->text();
            if (!lb->sceneObject().activeInHierarchy() || !std::regex_search(t, latin)) continue;
            if (names.count(t) || std::regex_match(t, fixed)) continue;
            english.push_back(where + " " + lb->sceneObject().name() + ": \"" + t + "\"");
        }
    };
    for (GamePageType page : {GamePageType::Lobby, GamePageType::Stage}) {
        BootIn(LangType::Kr, page);
        Step(3);
        check(ui->sceneObject(), page == GamePageType::Lobby ? "lobby" : "stage");
    }
    BootIn(LangType::Kr);
    game::PopupManager* popups = game::PopupManager::Instance();
    for (int t = 0; t <= static_cast<int>(game::PopupType::TutorialPopup); ++t) {
        const auto type = static_cast<game::PopupType>(t);
        if (type == game::PopupType::ConnectingPopup || type == game::PopupType::FormationPopup)
            continue;
        std::shared_ptr<game::PopupData> data;
        if (type == game::PopupType::MsgPopup)
            data = std::make_shared<game::MsgPopupData>(game::ResourceMgr::GetCapt("confirm_exit"),
                                                        "title", false);
        if (type == game::PopupType::AdsMoneyPopup || type == game::PopupType::AfkMoneyPopup)
            data = std::make_shared<game::AdsMoneyPopupData>(1500, game::MoneyType::Gold,
                                                             platform::Vector3(0, 0, 0), 4000);
        if (type == game::PopupType::LvUpMoneyPopup)
            data = std::make_shared<game::LvUpPopupData>(1500, 20, platform::Vector3(0, 0, 0),
                                                         platform::Vector3(0, 0, 0));
        if (type == game::PopupType::RankPopup)
            data = std::make_shared<game::RankPopupData>(std::vector<int32_t>{0, -1, 1}, 30, 24,
                                                         platform::Vector3(0, 0, 0));
        const std::string kind(game::PopupManager::PopupTypeName(type));
        const int32_t idx = popups->ShowPopup(type, game::PopupBtType::kOkCancel, data, nullptr);
        Step(2);
        if (game::Popup* p = popups->GetPopup(idx))
            check(p->sceneObject(), kind);
        else
            ADD_FAILURE() << kind << " did not open";
        popups->ForceHidePopup();
        Step();
    }
    for (const std::string& e : english) ADD_FAILURE() << "English in Korean: " << e;
}

}  // namespace
