// Records and typed loaders over the small tables of fixtures/data/basic.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/arena_loader.h"
#include "data/base_stat_loader.h"
#include "data/character_loader.h"
#include "data/effect_loader.h"
#include "data/fx_loader.h"
#include "data/item_loader.h"
#include "data/level_loader.h"
#include "data/quest_loader.h"
#include "data/race_loader.h"
#include "data/racer_loader.h"
#include "data/setting_loader.h"
#include "data/sound_loader.h"
#include "data/store_loader.h"
#include "data/track_loader.h"
#include "data/trainer_loader.h"
#include "data/tutorial_loader.h"
#include "data_test_support.h"

namespace {

using namespace game;
using Strings = std::vector<std::string>;
using Doubles = std::vector<double>;

// Points the resources at the basic tables before a test body runs, because the loaders read their
// table while being constructed.
class BasicTables : public testing::Test {
  protected:
    data_test::ScopedRoot root_{data_test::Fixture("basic")};
};

TEST_F(BasicTables, SettingsStrictAndLenient) {
    // Has to exist before the loader, since the lines are logged during its construction.
    data_test::LogCapture log;
    SettingLoader s;
    EXPECT_EQ(s._initBalance, 100.0);
    EXPECT_EQ(s._moneyConst, 1.5);
    EXPECT_EQ(s._commonExpConst, 2.0);
    EXPECT_EQ(s._raceStartCount, 3);
    EXPECT_EQ(s._raceGoldConst, 2.0);  // lenient double takes an integer literal
    EXPECT_TRUE(s._forcedEng);
    EXPECT_FALSE(s._protoType);
    EXPECT_EQ(s._testAosVideo, "aos-video");
    // Written 30.0: a lenient 32-bit read logs and gives 0, so the lobby would not wait.
    EXPECT_EQ(s._raceWaitSec, 0);
    // Comparing the whole list also proves that nothing else was logged, including for the absent
    // keys below.
    EXPECT_EQ(log.lines, Strings{"!! Invalid Cast value:30.0 type:Double"});
    // Absent lenient keys.
    EXPECT_EQ(s._adsCount, 0);
    EXPECT_EQ(s._testIosVideo, "");
}

TEST_F(BasicTables, ArenaListsAndLookups) {
    ArenaLoader arenas;
    // Ids come in file order, and the index lookup further down depends on that order too when two
    // records share an index.
    EXPECT_EQ(arenas.ids(), (Strings{"first", "second", "twin"}));
    const auto* first = arenas.GetData("first");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->_id, "first");
    EXPECT_EQ(first->_resIdx, 1);
    EXPECT_EQ(first->_tracks, (Strings{"t1", " t2"}));  // outer blanks trimmed, inner kept
    EXPECT_EQ(first->_trainers, (Strings{"tr1", "tr2"}));
    const auto* second = arenas.GetData("second");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->_unlockCost, 1000.5);
    EXPECT_TRUE(second->_trainers.empty());  // null list text
    const auto* twin = arenas.GetData("twin");
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->_unlockRace, "");  // missing lenient text
    EXPECT_TRUE(twin->_tracks.empty());
    // Two records share index 2: the one first in the file wins.
    EXPECT_EQ(arenas.GetData(2), second);
    // An unknown id or index gives a null pointer, not an exception, so callers have to test the
    // result.
    EXPECT_EQ(arenas.GetData("nowhere"), nullptr);
    EXPECT_EQ(arenas.GetData(99), nullptr);
}

// Number lists tolerate blanks around an entry, whereas text lists keep them, as " t2" in the
// arena table shows.
TEST_F(BasicTables, BaseStatListsAllowBlanksAroundNumbers) {
    BaseStatLoader stats;
    const auto* b = stats.GetData("bs1");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->_baseBenefits, (Doubles{1, 4, 10, 40, 5}));
    EXPECT_EQ(b->_benefitMultipliers, (Doubles{1, 0.25, 0.3, 0.2, 0.25}));
    EXPECT_EQ(b->_baseCosts, (Doubles{15, 40, 45, 35, 35}));
    EXPECT_EQ(b->_costMultipliers, (Doubles{2.5, 2.7, 2.6, 2.4, 2.4}));
    EXPECT_EQ(b->_racePrice, 10.5);
}

TEST_F(BasicTables, TrainerConversions) {
    data_test::LogCapture log;
    TrainerLoader trainers;
    const auto* mia = trainers.GetData("tr1");
    ASSERT_NE(mia, nullptr);
    // mpd 0 and rp -1 give nothing; v and hp in key order.
    EXPECT_EQ(mia->_benefitTypes, (std::vector<StatType>{StatType::V, StatType::HP}));
    // Types and values correspond by position: V has 2.5 and HP has 1. An entry that gives nothing
    // is left out of both lists, so they stay aligned.
    EXPECT_EQ(mia->_benefits, (Doubles{2.5, 1}));
    // "tapV" (capital V) is not a cost-down name, so HP is paired with the first value.
    EXPECT_EQ(mia->_costdownTypes, std::vector<StatType>{StatType::HP});
    // Both values remain although one name was dropped, so this list has two entries and the type
    // list one. Here the length of one list says nothing about the other.
    EXPECT_EQ(mia->_costdowns, (Doubles{5, 3}));
    EXPECT_EQ(mia->_buyType, MoneyType::Gold);  // "Gem" is not "gem"
    EXPECT_EQ(mia->_category, 1);
    EXPECT_EQ(mia->_maxLv, 10);
    EXPECT_EQ(mia->_pfPath, "Prefabs/Trainers/Mia");

    const auto* leo = trainers.GetData("tr2");
    ASSERT_NE(leo, nullptr);
    EXPECT_EQ(leo->_benefitTypes, (std::vector<StatType>{StatType::TAPV, StatType::RP}));
    EXPECT_EQ(leo->_costdownTypes,
              (std::vector<StatType>{StatType::MPD, StatType::TAPV, StatType::V, StatType::HP}));
    EXPECT_EQ(leo->_buyType, MoneyType::Gem);
    // A negative integer passes through the read unchanged.
    EXPECT_EQ(leo->_maxLv, -1);

    const auto* tr3 = trainers.GetData("tr3");
    ASSERT_NE(tr3, nullptr);
    EXPECT_EQ(tr3->_category, 0);  // 1.0 is no 32-bit integer
    // The single line comes from the category of tr3. The names that were not recognised, "tapV"
    // and "Gem", are passed over without logging.
    EXPECT_EQ(log.lines, Strings{"!! Invalid Cast value:1.0 type:Double"});
}

TEST_F(BasicTables, LevelsInFileOrder) {
    LevelLoader levels;
    // Level ids are text even though they look like numbers, so lookups take "1" and not 1.
    EXPECT_EQ(levels.ids(), (Strings{"1", "2", "3"}));
    EXPECT_EQ(levels.GetData("1")->_lockContents, (Strings{"trainer", "race"}));
    EXPECT_TRUE(levels.GetData("2")->_unlockRace);
    EXPECT_EQ(levels.GetData("2")->_maxExp, 250.5);
    EXPECT_TRUE(levels.GetData("3")->_lockContents.empty());
}

TEST_F(BasicTables, RaceAndRacers) {
    RaceLoader races;
    RacerLoader racers;
    EXPECT_EQ(races.GetData("cup")->_racers, (Strings{"r1", "r2"}));
    // Zero and negative values stay in racer lists, so each value keeps its place. In the trainer
    // table such entries are dropped instead.
    EXPECT_EQ(racers.GetData("r1")->_benefits, (Doubles{0, 0, 10, 0, 0}));
    EXPECT_EQ(racers.GetData("r2")->_benefits, (Doubles{0, 0, -5.5, 3, 4}));
    EXPECT_EQ(racers.GetData("r2")->_pfPath, "Prefabs/Racers/Gus");
}

TEST_F(BasicTables, TrackMinLevelIsA32BitRead) {
    data_test::LogCapture log;
    TrackLoader tracks;
    EXPECT_EQ(tracks.GetData("t1")->_minLv, 1);
    EXPECT_EQ(tracks.GetData("t2")->_minLv, 0);
    // The 5.0 of t2 costs a log line and reads as 0, but the record itself still loads.
    EXPECT_EQ(log.lines, Strings{"!! Invalid Cast value:5.0 type:Double"});
}

TEST_F(BasicTables, CharacterColours) {
    data_test::LogCapture log;
    CharacterLoader chars;
    const auto* jay = chars.GetData("c1");
    ASSERT_NE(jay, nullptr);
    EXPECT_FLOAT_EQ(jay->_color.r, 1);
    EXPECT_FLOAT_EQ(jay->_color.g, 0);
    EXPECT_FLOAT_EQ(jay->_color.b, 0);
    // 128 / 255 is about 0.50196. Neighbouring byte values lie about 0.0039 apart, so the
    // tolerance of 0.001 admits no other byte.
    EXPECT_NEAR(jay->_color.a, 0.502f, 0.001f);
    EXPECT_EQ(jay->_color2, (platform::Color{0, 1, 0, 1}));  // lower-case digits
    // White is the fallback for a colour that is null, empty, missing or of the wrong kind. Text
    // with too few digits is not forgiven in the same way: it fails the whole load.
    const platform::Color white{1, 1, 1, 1};
    EXPECT_EQ(chars.GetData("c2")->_color, white);   // null
    EXPECT_EQ(chars.GetData("c2")->_color2, white);  // empty
    EXPECT_EQ(chars.GetData("c3")->_color2, white);  // missing
    EXPECT_EQ(chars.GetData("c3")->_color, white);   // a number: logged
    EXPECT_EQ(log.lines, Strings{"!! Invalid Cast value:12345678 type:Int32"});
    // The number is the record's own index and not its row, and both lookups return the same
    // object.
    EXPECT_EQ(chars.GetData(3), chars.GetData("c2"));
    EXPECT_EQ(chars.GetData("c2")->_mpdPercent, 2.5);
}

TEST_F(BasicTables, ItemLists) {
    ItemLoader items;
    const auto* coin = items.GetData("i1");
    // Item benefit types stay plain integers; they are not converted to StatType as in the trainer
    // table.
    EXPECT_EQ(coin->_benefitTypes, (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(coin->_benefits, (Doubles{1.5, 2}));
    EXPECT_EQ(coin->_benefitMultipliers, (Doubles{0.1, 0.2}));
}

TEST_F(BasicTables, StoreIdsAndGroups) {
    StoreLoader stores;
    EXPECT_EQ(stores.ids(), (Strings{"s1", "s3"}));  // s2 is inactive
    // Being inactive removes a store from ids() alone. A lookup by id still finds it, so code that
    // must skip inactive stores has to start from ids().
    ASSERT_NE(stores.GetData("s2"), nullptr);
    const auto* s1 = stores.GetData("s1");
    using Groups = std::map<int32_t, std::vector<int32_t>>;
    // Maps a group number to its item numbers: group 1 holds 1001 and 1002, group 2 holds 2001.
    // The map sorts its keys, so the order of groups in the file does not affect the comparison.
    EXPECT_EQ(s1->_seperateItemTbl, (Groups{{1, {1001, 1002}}, {2, {2001}}}));
    EXPECT_EQ(s1->_tabs, (Strings{"0", "1"}));
    const auto* s3 = stores.GetData("s3");
    EXPECT_EQ(s3->_priceType, "");  // strict string may be null
    // Negative numbers are accepted both as group and as item, so a minus sign must be read as
    // part of the number.
    EXPECT_EQ(s3->_seperateItemTbl, (Groups{{-1, {-1500}}, {0, {7}}}));
}

TEST_F(BasicTables, SoundTypesAndDelays) {
    SoundLoader sounds;
    EXPECT_EQ(sounds.GetData("bgm_1")->_type, SoundType::Bgm);
    EXPECT_TRUE(sounds.GetData("bgm_1")->_loop);
    // Volume is stricter than delay: written as an integer it fails the load, while an integer
    // delay is accepted.
    EXPECT_FLOAT_EQ(sounds.GetData("bgm_1")->_volume, 0.5f);
    // Type names are matched with their case, and an unmatched name gives None instead of an
    // error.
    EXPECT_EQ(sounds.GetData("loud")->_type, SoundType::None);  // "BGM" in capitals
    EXPECT_FLOAT_EQ(sounds.GetData("loud")->_delay, 2.0f);      // integer delay accepted
    EXPECT_EQ(sounds.GetData("click")->_type, SoundType::Ui);
    EXPECT_EQ(sounds.GetData("count")->_type, SoundType::Effect);
    EXPECT_EQ(sounds.GetData("count")->_delay, 0.0f);
    EXPECT_EQ(sounds.GetData("count")->_path, "");
}

TEST_F(BasicTables, TutorialPopupConversion) {
    TutorialLoader tutorials;
    EXPECT_EQ(tutorials.GetData("tuto_a")->_callPopup, PopupType::TutorialDescPopup);
    EXPECT_EQ(tutorials.GetData("tuto_a")->_activePage, 1);
    EXPECT_EQ(tutorials.GetData("tuto_a")->_capt, "tuto_a_desc");
    // Invalid is an ordinary result here and not a load failure, so users of the record have to
    // allow for it.
    EXPECT_EQ(tutorials.GetData("tuto_b")->_callPopup, PopupType::Invalid);
    EXPECT_EQ(tutorials.ids().size(), 2u);
}

TEST_F(BasicTables, QuestGoalsAndIndexes) {
    data_test::LogCapture log;
    QuestLoader quests;
    // Above the 32-bit limit of 2147483647, so the goal needs a 64-bit read.
    EXPECT_EQ(quests.GetData("q2")->_conditionValue, 5000000000LL);
    EXPECT_EQ(quests.GetData("q3")->_conditionType, ConditionType::None);
    // The 64-bit read refuses a double literal as well: 3.0 is logged and the goal becomes 0.
    EXPECT_EQ(quests.GetData("q5")->_conditionValue, 0);
    EXPECT_EQ(log.lines, Strings{"!! Invalid Cast value:3.0 type:Double"});
    EXPECT_EQ(quests.indices(), (std::vector<int32_t>{11, 12, 13, 14, 15}));
    using ByCondition = std::map<ConditionType, std::vector<int32_t>>;
    // Groups the quest indexes by condition. The five indexes appear once each, and q3, whose
    // condition is None, is kept under None with index 13 and not left out.
    EXPECT_EQ(quests.indicesByCondition(), (ByCondition{{ConditionType::None, {13}},
                                                        {ConditionType::PlayTime, {11, 14}},
                                                        {ConditionType::AdsCount, {15}},
                                                        {ConditionType::TotalScore, {12}}}));
    // Looks up by the record's index, 14, which is unrelated to the digit in the id.
    EXPECT_EQ(quests.GetData(14)->_id, "q4");
}

TEST_F(BasicTables, EffectAndFx) {
    EffectLoader effects;
    FxLoader fx;
    EXPECT_EQ(effects.GetData("e1")->_name, "Burst");
    // The link to an effect is stored as its id text, so the effect itself has to be fetched from
    // the effect loader, as "e1" is above.
    EXPECT_EQ(fx.GetData("f1")->_effect, "e1");
    EXPECT_EQ(fx.GetData("f1")->_sound, "");
}

}  // namespace
