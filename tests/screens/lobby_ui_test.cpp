// The lobby on the real game: labels through the number formatter, the race button's locks and
// unlocks, the first arena's stat locks, the ad offers, the level-up button, and taps that dash
// only where no button is.
#include <cmath>

#include "core/event_msg.h"
#include "data/arena.h"
#include "data/base_stat.h"
#include "data/resource_mgr.h"
#include "platform/sdk/house_ads.h"
#include "platform/sdk/sdk_hub.h"
#include "platform/text/number_formatter.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/position_tween.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/ui_root.h"
#include "screens/ads_money_popup.h"
#include "screens/base_stat_list_ui.h"
#include "screens_env.h"
#include "services/ads_ctrl.h"
#include "sim/character_controller.h"
#include "state/res_lookup.h"
#include "ui/popup_manager.h"
#include "ui/ui_root_ctrl.h"

namespace {

using game::EventMsg;
using game::GameEventType;
using game::GamePageType;
using game::MoneyType;
using game::StatType;

// Online with live house adverts for one test; the world goes before the adverts do.
struct OnlineWithAdverts {
    std::unique_ptr<platform::World>& world;
    explicit OnlineWithAdverts(std::unique_ptr<platform::World>& w) : world(w) {
        platform::Application::SetForceOnline(true);
    }
    ~OnlineWithAdverts() {
        world.reset();
        platform::Application::SetForceOnline(false);
        platform::sdk::SdkHub::Reset();
    }
};

class LobbyTest : public screens_test::ScreenTest {
  protected:
    // House adverts that load in 0.1 s, always fill and last half a second (after Boot).
    void StartHouseAdverts() {
        platform::sdk::SdkHub::Reset();
        platform::sdk::SdkHub::houseAds().Configure({.loadLatencySec = 0.1,
                                                     .fillRate = 1.0,
                                                     .videoSec = 0.5,
                                                     .interstitialSec = 0.5,
                                                     .skipAfterSec = 0.1});
        mgr->adsCtrl().Init(nullptr);
    }
    // Level 1 of the shipped table locks trainer, race, skin and arena; tests pick their own.
    void SetLevelOneLocks(const std::string& locks) {
        const auto path = root / "Json" / "level.json";
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(std::ifstream(path));
        j["level"]["1"]["lockContents"] = locks;
        std::ofstream(path) << j.dump(2);
    }
    void SetGold(double gold) {
        info->invenInfo().AddMoney(MoneyType::Gold, gold - info->invenInfo().Balance());
        Step(3);  // UpdateUi comes through the bus, one message a frame
    }
    void SetGems(double gems) {
        info->invenInfo().AddMoney(MoneyType::Gem, gems - info->invenInfo().Gem());
        Step(3);
    }
    void Push(GameEventType type) {
        mgr->PushEventMsg(EventMsg(type, 0, 0));
        Step(3);
    }
    platform::ui::Rect CostButtonRect(int i) const {
        return Row(i)->_nextCostBt.Get()->GetComponent<platform::ui::SpriteWidget>()->CanvasRect();
    }
    game::BaseStatListUi* Row(int i) const {
        return lobby()->_runnerUis[static_cast<size_t>(i)].Get();
    }
};

TEST_F(LobbyTest, BalancesGoThroughTheFormatterThatShowsFractionsAsZero) {
    Boot(GamePageType::Lobby);
    struct Case {
        double gold, gems;
        const char* goldText;
        const char* gemText;
    };
    for (const Case c : {Case{1500, 0.4, "1.50K", "0"}, Case{0.4, 1050, "0", "1.05K"},
                         Case{999999, 12, "999K", "12"}, Case{2.5e9, 7, "2.50B", "7"}}) {
        SetGold(c.gold);
        SetGems(c.gems);
        EXPECT_EQ(TextOf("_moneyLb"), c.goldText) << c.gold;
        EXPECT_EQ(TextOf("_gemLb"), c.gemText) << c.gems;
    }
    EXPECT_EQ(TextOf("_levelLb"), "LEVEL 1");
    // The race button's caption is resolved when the button first shows.
    Find("_racingBt")->SetActive(true);
    Step();
    EXPECT_EQ(TextOf("_racingBtLb"), game::ResourceMgr::GetCapt("lobby_race"));
    EXPECT_FALSE(TextOf("_racingBtLb").empty());
}

TEST_F(LobbyTest, ALevelThatLocksRacesKeepsTheRaceButtonHiddenUntilUnlockRace) {
    SetSetting("raceWaitSec", 2);
    Boot(GamePageType::Lobby);
    StepSeconds(7);  // three race-button checks
    EXPECT_FALSE(Shown("_racingBt"));
    EXPECT_FALSE(lobby()->canRacingTime());

    // Reaching a level that opens races says so at once.
    Push(GameEventType::UnlockRace);
    EXPECT_TRUE(Shown("_racingBt"));
    EXPECT_TRUE(lobby()->canRacingTime());
    EXPECT_FALSE(lobby()->IsInvoking(game::LobbyUi::kActivateRacingBt))
        << "the pending check is cancelled";
}

TEST_F(LobbyTest, ALevelWithoutTheRaceLockShowsTheRaceButtonAtTheNextCheck) {
    SetSetting("raceWaitSec", 2);
    SetLevelOneLocks("trainer,skin,arena");
    Boot(GamePageType::Lobby);
    EXPECT_TRUE(lobby()->canRacingTime());
    StepSeconds(1.5);
    EXPECT_FALSE(Shown("_racingBt")) << "not before raceWaitSec";
    StepSeconds(1);
    EXPECT_TRUE(Shown("_racingBt"));
}

TEST_F(LobbyTest, InTheFirstArenaOnlyGoldPerDistanceCanBeBoughtUntilItIsUpgraded) {
    Boot(GamePageType::Lobby);
    SetGold(100000);
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(Row(i)->locked()) << i;
        EXPECT_FALSE(Row(i)->_upgradeLb.Get()->activeSelf())
            << "no upgrade marker on a locked row " << i;
    }
    // A real tap on a locked row's buy button buys nothing.
    const double tapv = info->invenInfo().GetBaseStat(StatType::TAPV);
    EXPECT_TRUE(TapAtCanvas(CostButtonRect(1).center()));
    Step(3);
    EXPECT_EQ(info->invenInfo().GetBaseStat(StatType::TAPV), tapv);
    EXPECT_EQ(info->invenInfo().Balance(), 100000);

    // Gold per distance is open: its marker shows, a tap buys, and the other rows open.
    EXPECT_FALSE(Row(0)->locked());
    EXPECT_TRUE(Row(0)->_upgradeLb.Get()->activeSelf());
    const double cost = info->invenInfo().NextCost(StatType::MPD);
    EXPECT_TRUE(TapAtCanvas(CostButtonRect(0).center()));
    Step(3);
    EXPECT_EQ(info->invenInfo().GetBaseStat(StatType::MPD), 2);
    EXPECT_DOUBLE_EQ(info->invenInfo().Balance(), 100000 - cost);
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(Row(i)->locked()) << i;
    EXPECT_TRUE(Row(1)->_upgradeLb.Get()->activeSelf());
}

TEST_F(LobbyTest, AStatRowThatCannotBePaidGreysItsButtonAndCoin) {
    Boot(GamePageType::Lobby);
    SetGold(0);
    game::BaseStatListUi* row = Row(0);
    EXPECT_FALSE(row->_nextCostBt.Get()->isEnabled());
    EXPECT_EQ(row->_costIconSp.Get()->spriteName(), "icon_gold_disabled");
    EXPECT_FALSE(row->_upgradeLb.Get()->activeSelf());
    SetGold(info->invenInfo().NextCost(StatType::MPD));
    EXPECT_TRUE(row->_nextCostBt.Get()->isEnabled());
    EXPECT_EQ(row->_costIconSp.Get()->spriteName(), "icon_gold");
}

TEST_F(LobbyTest, TheGoldOfferWaitsUntilNoRowIsAffordableAndStaysOnceShown) {
    Boot(GamePageType::Lobby);
    SetGold(100000);
    // The offer may have come up before the saved state arrived; start from a clean screen.
    Find("_adsGoldBt")->SetActive(false);
    SetGold(100001);
    EXPECT_FALSE(Shown("_adsGoldBt")) << "a row is affordable";
    SetGold(0);
    EXPECT_TRUE(Shown("_adsGoldBt"));
    EXPECT_EQ(lobby()->_adsGoldLb.Get()->text(),
              platform::NumberFormatter::Format(info->GetBalanceByAfk(1200)));  // 20 minutes away
    SetGold(100000);
    EXPECT_TRUE(Shown("_adsGoldBt")) << "a refresh never hides an offer";
}

// The gold offer stays up while upgrades are bought; its amount follows them, and the reward
// popup after a watched advert shows (and the lobby pays) exactly the amount the offer read.
TEST_F(LobbyTest, TheGoldOfferReadsTheAmountItPaysAfterUpgrades) {
    OnlineWithAdverts online(world);
    Boot(GamePageType::Lobby);
    StartHouseAdverts();
    SetGold(0);
    ASSERT_TRUE(Shown("_adsGoldBt"));
    const std::string first = lobby()->_adsGoldLb.Get()->text();
    SetGold(1e9);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(TapOn("_nextCostBt"));  // the gold-per-distance row, the first one
        Step(3);
    }
    ASSERT_TRUE(Shown("_adsGoldBt")) << "a refresh never hides an offer";
    const std::string shown = lobby()->_adsGoldLb.Get()->text();
    EXPECT_NE(shown, first) << "three upgrades later the offer still read the old amount";
    EXPECT_EQ(shown, platform::NumberFormatter::Format(info->GetBalanceByAfk(1200)));

    for (int i = 0; i < 600 && !mgr->adsCtrl().IsRewardAdReady(); ++i) Step();
    ASSERT_TRUE(mgr->adsCtrl().IsRewardAdReady());
    ASSERT_TRUE(TapOn("_adsGoldBt"));
    game::AdsMoneyPopup* reward = nullptr;
    for (int i = 0; i < 600 && !reward; ++i) {
        Step();
        if (platform::sdk::SdkHub::houseAds().showing() == platform::sdk::HouseAds::Showing::None)
            reward = world->FindObjectOfType<game::AdsMoneyPopup>();
    }
    ASSERT_NE(reward, nullptr) << "no reward popup after the watched advert";
    Step();  // it sets itself up in its first frame
    EXPECT_EQ(reward->_moneyLb.Get()->text(), "+" + shown);
}

TEST_F(LobbyTest, OfflineNeitherOfferShows) {
    SetLevelOneLocks("race,skin,arena");
    platform::Application::SetForceOffline(true);
    Boot(GamePageType::Lobby);
    SetGold(0);
    SetGems(0);
    EXPECT_FALSE(Shown("_adsGoldBt"));
    EXPECT_FALSE(Shown("_adsGemBt"));
    platform::Application::SetForceOffline(false);
    SetGold(1);
    EXPECT_TRUE(Shown("_adsGoldBt"));
    EXPECT_TRUE(Shown("_adsGemBt"));
}

TEST_F(LobbyTest, TheGemOfferNeedsTheTrainerButtonAndNoTrainerAlarm) {
    Boot(GamePageType::Lobby);
    SetGems(0);
    EXPECT_FALSE(Shown("_trainerBt")) << "level 1 locks trainers";
    EXPECT_FALSE(Shown("_adsGemBt"));
}

TEST_F(LobbyTest, TheGemOfferShowsTwiceTheRacePriceWhenNoTrainerIsAffordable) {
    SetLevelOneLocks("race,skin,arena");
    Boot(GamePageType::Lobby);
    SetGems(0);
    ASSERT_TRUE(Shown("_trainerBt"));
    EXPECT_FALSE(lobby()->_trainerAlarmSp.Get()->sceneObject().activeInHierarchy());
    EXPECT_TRUE(Shown("_adsGemBt"));
    const auto* bs = game::ResLookup::BaseStatOf(info->invenInfo().UsedArena());
    ASSERT_NE(bs, nullptr);
    EXPECT_EQ(lobby()->_adsGemLb.Get()->text(),
              platform::NumberFormatter::Format(2 * bs->_racePrice));
    // The lobby with its shops open, both offers and a payout in the air.
    game::InvenInfo& inven = info->invenInfo();
    for (int i = 0; i < 10000 && inven.Exp() < inven.GetMaxExp(); ++i) inven.AddExp();
    SetGold(1234);
    auto params = std::make_shared<game::EventParams>();
    (*params)["amount"] = 12.0;
    mgr->PushEventMsg(EventMsg(GameEventType::UpdateEarnedMoneyUi, params, 0, 0));
    Step(20);
    Shot("lobby_open");
}

TEST_F(LobbyTest, AnAffordableTrainerRaisesItsAlarmAndHoldsBackTheGemOffer) {
    SetLevelOneLocks("race,skin,arena");
    Boot(GamePageType::Lobby);
    Find("_adsGemBt")->SetActive(false);
    SetGems(1e9);
    EXPECT_TRUE(lobby()->_trainerAlarmSp.Get()->sceneObject().activeInHierarchy());
    EXPECT_FALSE(Shown("_adsGemBt"));
}

TEST_F(LobbyTest, TheTrainerAlarmCountsEachTrainersOwnCurrency) {
    SetLevelOneLocks("race,skin,arena");
    Boot(GamePageType::Lobby);
    // The first arena's first trainers are paid in gold: gold alone raises the marker...
    SetGems(0);
    SetGold(1e9);
    EXPECT_TRUE(lobby()->_trainerAlarmSp.Get()->sceneObject().activeInHierarchy());
    // ...and gems do not pay for them.
    SetGold(0);
    SetGems(1);
    EXPECT_FALSE(lobby()->_trainerAlarmSp.Get()->sceneObject().activeInHierarchy());
}

TEST_F(LobbyTest, ClickingAnOfferHidesItAndAnAdThatDoesNotRewardBringsItBackAtTheNextRefresh) {
    Boot(GamePageType::Lobby);
    SetGold(0);
    ASSERT_TRUE(Shown("_adsGoldBt"));
    // No advert service was started in this boot: the video ends at once, unwatched.
    ASSERT_FALSE(mgr->adsCtrl().IsRewardAdReady());
    const double gold = info->invenInfo().Balance();
    EXPECT_TRUE(TapOn("_adsGoldBt"));
    EXPECT_FALSE(Shown("_adsGoldBt"));
    StepSeconds(0.5);
    EXPECT_EQ(info->invenInfo().Balance(), gold) << "no reward without a watched ad";
    EXPECT_FALSE(lobby()->procAdsGold()) << "the ad ended without a reward";
    SetGold(0.5);
    EXPECT_TRUE(Shown("_adsGoldBt"));
}

TEST_F(LobbyTest, TheLevelUpButtonShowsOnlyOnceTheExperienceIsFull) {
    Boot(GamePageType::Lobby);
    SetGold(1);
    EXPECT_FALSE(Shown("_levelUpBt"));
    game::InvenInfo& inven = info->invenInfo();
    for (int i = 0; i < 10000 && inven.Exp() < inven.GetMaxExp(); ++i) inven.AddExp();
    ASSERT_GE(inven.Exp(), inven.GetMaxExp());
    SetGold(2);
    EXPECT_TRUE(Shown("_levelUpBt"));
}

TEST_F(LobbyTest, ATapDashesOnlyWhereNoButtonIs) {
    Boot(GamePageType::Lobby);
    ASSERT_TRUE(game::TimeMgr::IsPlaying());
    // A button takes the tap: no dash beneath it.
    EXPECT_TRUE(TapOn("_optionBt"));
    EXPECT_FALSE(scene->isDash());
    Step(60);
    game::PopupManager::Instance()->ForceHidePopup();  // the options it opened
    Step();
    // Open track: the tap area takes it and the runner dashes.
    EXPECT_TRUE(TapAtCanvas({0, 150}));
    EXPECT_TRUE(scene->isDash());
}

TEST_F(LobbyTest, ATapOnAnyWidgetEnabledOrNotNeverDashes) {
    SetLevelOneLocks("race,skin,arena,trainer");
    Boot(GamePageType::Lobby);
    SetGold(0);  // every buy button greyed out
    ASSERT_FALSE(Row(0)->_nextCostBt.Get()->isEnabled());
    struct Case {
        const char* what;
        platform::Vector2 at;
    };
    const platform::ui::Rect rowBack =
        Find("StatRow0")->GetComponentInChildren<platform::ui::SpriteWidget>()->CanvasRect();
    const Case cases[] = {
        {"the greyed-out buy button", CostButtonRect(0).center()},
        {"the price on it", CostButtonRect(0).center() + platform::Vector2(20, 0)},
        {"a locked row", CostButtonRect(2).center()},
        {"the stat row's name", {rowBack.xMin() + 200, rowBack.center().y}},
        {"the stat panel's edge", {0, rowBack.yMax() + 6}},
        {"the gold counter",
         Find("_moneyLb")->GetComponent<platform::ui::Widget>()->CanvasRect().center()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(TapAtCanvas(c.at)) << "the tap stops on the widget";
        EXPECT_FALSE(scene->isDash());
        EXPECT_FALSE(game::PopupManager::Instance()->ExistPopup());
    }
    EXPECT_TRUE(TapAtCanvas({0, 150}));
    EXPECT_TRUE(scene->isDash()) << "the open track still dashes";
}

TEST_F(LobbyTest, TheTapThatClosesAnAdvertDoesNotDash) {
    SetLevelOneLocks("race,skin,arena");
    Boot(GamePageType::Lobby);
    platform::sdk::SdkHub::Reset();
    platform::sdk::HouseAds& ads = platform::sdk::SdkHub::houseAds();
    ads.Configure({.loadLatencySec = 0.1,
                   .fillRate = 1.0,
                   .videoSec = 30,
                   .interstitialSec = 1,
                   .skipAfterSec = 0.1});
    mgr->adsCtrl().Init(nullptr);
    SetGold(0);
    for (int i = 0; i < 600 && !mgr->adsCtrl().IsRewardAdReady(); ++i) Step();
    ASSERT_TRUE(TapOn("_adsGoldBt"));
    StepSeconds(2);  // let the dash of nothing end, the advert plays
    ASSERT_NE(ads.showing(), platform::sdk::HouseAds::Showing::None);
    ASSERT_FALSE(scene->isDash());
    // Press its Close control, which lies over the lobby's open track.
    const SDL_FRect close = ads.closeRect();
    const platform::Vector2 px{close.x + close.w / 2, close.y + close.h / 2};
    platform::Input::AddPress(px);
    platform::Input::AddTap(px);
    platform::Input::SetPointer(px, false);
    Step();
    EXPECT_EQ(ads.showing(), platform::sdk::HouseAds::Showing::None) << "Close closed it";
    EXPECT_FALSE(scene->isDash()) << "the Close tap reached the run";
    Step(5);
    EXPECT_FALSE(game::PopupManager::Instance()->ExistPopup()) << "left early: no reward";
}

// The first-run guide says "tap to start": a tap anywhere closes it (and only closes it); the
// next tap on the track dashes. A question waits for its answer.
TEST_F(LobbyTest, TheTapGuideClosesOnATapAnywhereAndTheNextTapDashes) {
    Boot(GamePageType::Lobby);
    game::PopupManager* popups = game::PopupManager::Instance();
    popups->ShowMsgPopup(game::PopupBtType::kOk, "tap_guide", "", nullptr);
    Step(2);
    ASSERT_TRUE(popups->ExistPopup());
    TapAtCanvas({0, 150});
    EXPECT_FALSE(popups->ExistPopup()) << "the tap closed the guide";
    EXPECT_FALSE(scene->isDash()) << "and went no further";
    Step();
    TapAtCanvas({0, 150});
    EXPECT_TRUE(scene->isDash());

    popups->ShowMsgPopup(game::PopupBtType::kOkCancel, "confirm_exit", "", nullptr);
    Step(2);
    TapAtCanvas({0, 420});
    EXPECT_TRUE(popups->ExistPopup()) << "a question is answered with its buttons";
    popups->ForceHidePopup();
}

// The player's runner carries its tag in the lobby (among trainers) and in a race (among
// rivals): over its head, nearer it than any other figure, and a tap on it still dashes.
TEST_F(LobbyTest, ThePlayersRunnerCarriesItsTagInTheLobbyAndInARace) {
    for (GamePageType page : {GamePageType::Lobby, GamePageType::Stage}) {
        SCOPED_TRACE(page == GamePageType::Lobby ? "lobby" : "race");
        SetLevelOneLocks("skin,arena");
        Boot(page);
        if (page == GamePageType::Lobby) {
            info->invenInfo().AddMoney(MoneyType::Gold, 1e9);
            info->invenInfo().AddMoney(MoneyType::Gem, 1e9);
            const auto* arena = game::ResLookup::Arena(info->invenInfo().UsedArena());
            ASSERT_NE(arena, nullptr);
            for (const std::string& id : arena->_trainers) info->invenInfo().BuyTrainer(id);
            // The hired trainers run with the runner from the next scene on.
            mgr->MoveScene(std::string(game::ConstHelper::kGameScene), false);
            Step(8);
            scene = world->FindObjectOfType<game::GameScene>();
            ui = world->FindObjectOfType<game::GameUiCtrl>();
            ASSERT_NE(ui, nullptr);
        }
        StepSeconds(page == GamePageType::Stage ? 3.5 : 0.5);
        platform::SceneObject* pageObj = &ui->GetPage(page)->sceneObject();
        platform::SceneObject* tag = FindIn(*pageObj, "_tagUi");
        ASSERT_NE(tag, nullptr);
        ASSERT_TRUE(tag->activeInHierarchy());
        const std::string tagText =
            FindIn(*tag, "_tagLb")->GetComponent<platform::ui::Label>()->text();
        EXPECT_EQ(tagText, game::ResourceMgr::GetCapt("player_tag"));
        EXPECT_FALSE(tagText.empty());
        game::UiRootCtrl* uiCtrl = mgr->gameUi();
        ASSERT_NE(uiCtrl, nullptr);
        // Where each figure's head is on the screen, against where the tag points.
        auto head = [&](const platform::Transform& t) {
            const platform::Vector3 p =
                uiCtrl->WorldToLumoPoint(t.position() + platform::Vector3(0, 2.15f, 0));
            return platform::Vector2(p.x, p.y);
        };
        const platform::Vector2 tagAt(tag->transform().position().x, tag->transform().position().y);
        const float mine = glm::length(tagAt - head(scene->_characterController->transform()));
        EXPECT_LT(mine, 4.0f);
        ASSERT_FALSE(scene->npcCtrls().empty()) << "no other figure to tell apart";
        for (const auto& npc : scene->npcCtrls())
            if (npc.Get()) {
                EXPECT_GT(glm::length(tagAt - head(npc->transform())), 20.0f)
                    << "the tag is as near a rival's head";
            }
        ASSERT_TRUE(game::TimeMgr::IsPlaying());
        const platform::Vector3 at = tag->transform().position();
        EXPECT_TRUE(TapAtCanvas({at.x, at.y + 40}));
        EXPECT_TRUE(scene->isDash()) << "a tap on the tag dashes";
        Shot(std::string("player_tag_") + (page == GamePageType::Lobby ? "lobby" : "race"));
    }
}

// The coin that flies to the gold counter sets off beside the "+N" and never covers its "+".
TEST_F(LobbyTest, TheFlyingCoinNeverCoversThePlusOfTheEarnings) {
    Boot(GamePageType::Lobby);
    auto params = std::make_shared<game::EventParams>();
    (*params)["amount"] = 1234.0;
    mgr->PushEventMsg(EventMsg(GameEventType::UpdateEarnedMoneyUi, params, 0, 0));
    Step(2);
    ASSERT_TRUE(Shown("_earnedMoneyUi"));
    auto* coin = Find("_earnedMoneySp")->GetComponent<platform::ui::SpriteWidget>();
    auto* label = Find("_earnMoneyLb")->GetComponent<platform::ui::Label>();
    int frames = 0;
    for (; frames < 120 && Shown("_earnedMoneyUi"); ++frames) {
        const platform::ui::Rect text = label->CanvasRect();
        // The "+": the first glyph of the left-aligned text, about half its size wide.
        const float scale = label->transform().localScale().x;
        const platform::ui::Rect plus{text.xMin(), text.y, label->fontSize() * 0.6f * scale,
                                      text.height};
        EXPECT_TRUE(coin->CanvasRect().Intersect(plus).empty()) << "frame " << frames;
        Step();
    }
    EXPECT_GT(frames, 20);
}

TEST_F(LobbyTest, TheDashKeyDashesAsATapDoes) {
    Boot(GamePageType::Lobby);
    platform::Input::AddKeyDown(platform::Key::Space);
    Step();
    EXPECT_TRUE(scene->isDash());
}

TEST_F(LobbyTest, TheFloatingGoldShowsEachPayoutAndFliesToTheGoldCounter) {
    Boot(GamePageType::Lobby);
    auto params = std::make_shared<game::EventParams>();
    (*params)["amount"] = 1234.0;
    mgr->PushEventMsg(EventMsg(GameEventType::UpdateEarnedMoneyUi, params, 0, 0));
    Step(3);
    EXPECT_TRUE(Shown("_earnedMoneyUi"));
    EXPECT_EQ(TextOf("_earnMoneyLb"), "+1.23K");
    EXPECT_EQ(lobby()->_earnedMoneySp.Get()->to,
              lobby()->_goldSp.Get()->transform().localPosition());
    StepSeconds(1.5);
    EXPECT_FALSE(Shown("_earnedMoneyUi")) << "the flight's end hides it";
}

// The gem offer pays gems: twice the used arena's race price, through its reward popup, once.
TEST_F(LobbyTest, TheGemOfferPaysTwiceTheRacePriceInGemsOnce) {
    SetLevelOneLocks("race,skin,arena");
    OnlineWithAdverts online(world);
    Boot(GamePageType::Lobby);
    StartHouseAdverts();
    SetGold(0);
    SetGems(0);
    ASSERT_TRUE(Shown("_adsGemBt"));
    const auto* bs = game::ResLookup::BaseStatOf(info->invenInfo().UsedArena());
    ASSERT_NE(bs, nullptr);
    ASSERT_GT(bs->_racePrice, 0);
    for (int i = 0; i < 600 && !mgr->adsCtrl().IsRewardAdReady(); ++i) Step();
    ASSERT_TRUE(mgr->adsCtrl().IsRewardAdReady());
    ASSERT_TRUE(TapOn("_adsGemBt"));
    game::AdsMoneyPopup* reward = nullptr;
    for (int i = 0; i < 600 && !reward; ++i) {
        Step();
        if (platform::sdk::SdkHub::houseAds().showing() == platform::sdk::HouseAds::Showing::None)
            reward = world->FindObjectOfType<game::AdsMoneyPopup>();
    }
    ASSERT_NE(reward, nullptr) << "no reward popup after the watched advert";
    for (int i = 0; i < 600 && info->invenInfo().Gem() == 0; ++i) Step();
    StepSeconds(2);
    EXPECT_EQ(info->invenInfo().Gem(), 2 * bs->_racePrice) << "paid once, in gems";
    EXPECT_EQ(world->FindObjectOfType<game::AdsMoneyPopup>(), nullptr);
}

// Pressing the race button covers the screen in white before the race scene loads.
TEST_F(LobbyTest, TheRaceButtonFadesToWhite) {
    SetLevelOneLocks("trainer,skin,arena");
    Boot(GamePageType::Lobby);
    StepSeconds(1);  // the scene's own fade-in is over
    Find("_racingBt")->SetActive(true);
    Step();
    ASSERT_TRUE(TapOn("_racingBt"));
    StepSeconds(0.95);  // the fade out takes 1 s: nearly covered, the scene not yet replaced
    ASSERT_NE(ui->fadeUi(), nullptr);
    EXPECT_TRUE(ui->fadeUi()->Fading());
    EXPECT_GT(ui->fadeUi()->alpha(), 0.9f);
    const platform::render::Image frame = test_support::RenderFrame(*world, "race_button_fade");
    ASSERT_FALSE(frame.empty());
    for (const auto& [x, y] : {std::pair{10, 10}, std::pair{frame.width() / 2, frame.height() / 2},
                               std::pair{frame.width() - 10, frame.height() - 10}}) {
        const glm::u8vec4 px = frame.At(x, y);
        EXPECT_GE(px.r, 235) << x << "," << y;
        EXPECT_GE(px.g, 235) << x << "," << y;
        EXPECT_GE(px.b, 235) << x << "," << y;
    }
}

}  // namespace
