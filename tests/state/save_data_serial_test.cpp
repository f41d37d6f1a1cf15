// The saved data classes through the object serializer: what the settings store keeps.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>

#include "platform/serial/record_parser.h"
#include "platform/serial/serializer.h"
#include "state/account_data.h"
#include "state/etc_data.h"
#include "state/inven_data.h"
#include "state/quests_data.h"
#include "state/store_data.h"

namespace {

using namespace game;
using platform::DateTime;
using platform::DateTimeKind;
using platform::serial::Decode;
using platform::serial::DecodeToJson;
using platform::serial::Encode;
using platform::serial::SerialErrorCode;

// Each stat gets base plus its own enum number, so two stats of one call never hold the same value
// and a swapped pair shows up as a difference. Stats(1) gives 5.0 to the stat numbered 4, and
// StreamUsesTheRuntimeLayout checks exactly that pair, so a new formula here needs new numbers
// there.
StatData Stats(double base) {
    StatData s;
    for (auto t : {StatType::MPD, StatType::TAPV, StatType::V, StatType::HP, StatType::RP})
        s._stats[t] = base + static_cast<int>(t);
    return s;
}

// Several tests depend on this exact shape: three arenas in this order, the first two with filled
// stats and the last with none, and the name "arena_01" and the trainer "t_01" each used twice.
// Change it together with the layout and repeated string tests.
InvenData SampleInventory() {
    InvenData inv;
    inv._currBalance = 1.5e300;
    inv._level = 37;
    inv._exp = -0.25;
    // The smallest positive double, which survives only if the bits travel unchanged; a rounded or
    // flushed value would come back as something else.
    inv._gem = std::numeric_limits<double>::denorm_min();
    inv._arenas.push_back(
        ArenaData{"arena_01", Stats(1), {{"t_01", 3}, {"t_02", 0}, {"트레이너", -1}}});
    // A second filled dictionary, without which the shared comparer could not be checked.
    inv._arenas.push_back(ArenaData{"사막 경기장", Stats(100), {}});
    // The default stats give the dictionary that was never filled, and the repeated name and
    // trainer give the strings that must be stored once.
    inv._arenas.push_back(ArenaData{"arena_01", StatData{}, {{"t_01", 1e15}}});
    inv._useArenaIdx = 2;
    return inv;
}

// Encodes and decodes in one go. A refused text is reported here and T{} is handed back, so the
// caller's comparison still runs; a test that compares with a default object still fails through
// the expectation inside.
template <class T>
T RoundTrip(const T& value) {
    const auto back = Decode<T>(Encode(value));
    // The message after << is built only when the expectation fails, so error() is not asked of a
    // good result.
    EXPECT_TRUE(back.ok()) << back.error().ToString();
    return back.ok() ? back.value() : T{};
}

TEST(SaveDataSerialTest, EveryDataClassRoundTrips) {
    EXPECT_EQ(RoundTrip(SampleInventory()), SampleInventory());
    EXPECT_EQ(RoundTrip(InvenData{}), InvenData{});

    AccountData fresh;
    EXPECT_EQ(RoundTrip(fresh), fresh);
    // Equality with itself would also hold if both sides had the same wrong default, so the start
    // value is pinned down separately.
    EXPECT_EQ(RoundTrip(fresh)._afkTime, DateTime::MinValue());
    // A leap day in its last second, with both ends of the 64-bit range in neighbouring fields: a
    // field narrowed to 32 bits or read in the wrong order cannot compare equal.
    AccountData busy{DateTime::FromParts(2024, 2, 29, 23, 59, 59, DateTimeKind::Local),
                     std::numeric_limits<int64_t>::max(),
                     std::numeric_limits<int64_t>::min(),
                     -1,
                     true,
                     true};
    EXPECT_EQ(RoundTrip(busy), busy);

    EXPECT_EQ(RoundTrip(StoreData{}), StoreData{});
    StoreData store{
        -7, {0, 3, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}};
    EXPECT_EQ(RoundTrip(store), store);

    EtcData etc;  // both lists never created
    EXPECT_EQ(RoundTrip(etc), etc);
    // A list that was never created and a list with no items are two different states. The first
    // must come back without a value, the second (set below) with one, so the serializer may not
    // fold one into the other.
    EXPECT_FALSE(RoundTrip(etc)._purchaseNonConsumeList.has_value());
    etc._purchaseNonConsumeList = std::vector<std::string>{};
    etc._playedTutorialList = std::vector<std::string>{"tutorial_1", "튜토리얼", ""};
    etc._soundOff = true;
    EXPECT_EQ(RoundTrip(etc), etc);
    EXPECT_TRUE(RoundTrip(etc)._purchaseNonConsumeList.has_value());

    // The ids in the second list are not in the order of the first, so sorting on the way through
    // would be noticed.
    QuestsData quests{
        {{1, 0, false}, {2, std::numeric_limits<int64_t>::max(), true}, {-3, -4, false}}, {2, 1}};
    EXPECT_EQ(RoundTrip(quests), quests);
    EXPECT_EQ(RoundTrip(QuestsData{}), QuestsData{});
}

TEST(SaveDataSerialTest, LongListsKeepEveryItem) {
    // Past 256 unused slots the padding is one ObjectNullMultiple record.
    QuestsData quests;
    EtcData etc;
    etc._playedTutorialList.emplace();
    // 513 is one past a power of two. A capacity that doubles from 4 goes 512, then 1024, which
    // leaves 1024 - 513 = 511 unused slots, well past 256. With 512 items there would be no
    // padding at all.
    for (int i = 0; i < 513; ++i) {
        quests._list.push_back({i, i * 1000LL, i % 2 == 0});
        quests._unlockQuests.push_back(-i);
        // The names start over at i = 300, so 300 strings are new and the last 213 (t0 to t212)
        // repeat earlier ones: the long list mixes first uses with repeats.
        etc._playedTutorialList->push_back("t" + std::to_string(i % 300));
    }
    EXPECT_EQ(RoundTrip(quests), quests);
    EXPECT_EQ(RoundTrip(etc), etc);
}

// The fixtures tests/fixtures/nrbf/save_*.b64 were written by this serializer: a change that
// cannot read them (or writes these objects differently) breaks the players' saves.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(DASHLINE_FIXTURES_DIR) + "/nrbf/" + name + ".b64");
    std::string text;
    std::getline(in, text);
    return text;
}

TEST(SaveDataSerialTest, StoredSavesStillReadAndWriteTheSame) {
    // The values from here to quests describe what the fixtures hold. Changing a field means the
    // stored file no longer matches, in both directions.
    InvenData inv{12345.5, 3, 7.25, 40, {}, 1};
    inv._arenas.push_back(ArenaData{"arena_01", Stats(1), {{"trainer_01", 2}, {"trainer_02", 0}}});
    inv._arenas.push_back(ArenaData{"arena_02", Stats(1), {{"trainer_03", 1}}});
    const AccountData account{
        DateTime::FromParts(2024, 3, 5, 7, 8, 9, DateTimeKind::Local), 3600, 2, 98765, true, true};
    const StoreData store{2, {0, 2}};
    EtcData etc;
    etc._purchaseNonConsumeList = std::vector<std::string>{};
    etc._playedTutorialList = std::vector<std::string>{"tutorial_01", "튜토리얼"};
    etc._effectOff = true;
    const QuestsData quests{{{1, 30, true}, {2, 5, false}}, {1}};

    // Compares both ways: the stored text must decode to the expected object, and encoding that
    // object must give the stored text character for character. A failed ASSERT leaves only this
    // lambda, so the other fixtures are still checked.
    const auto check = [](const auto& expected, const std::string& name) {
        using T = std::decay_t<decltype(expected)>;
        const std::string text = Fixture(name);
        ASSERT_FALSE(text.empty()) << name;
        const auto back = Decode<T>(text);
        ASSERT_TRUE(back.ok()) << name << ": " << back.error().ToString();
        EXPECT_EQ(*back, expected) << name;
        EXPECT_EQ(Encode(expected), text) << name;
    };
    check(inv, "save_inventory");
    check(account, "save_account");
    check(store, "save_store");
    check(etc, "save_etc");
    check(quests, "save_quest");
}

// The two inventories are built separately, so the text may depend on their values but not on
// addresses or on anything left over from an earlier call.
TEST(SaveDataSerialTest, SameObjectGivesTheSameText) {
    EXPECT_EQ(Encode(SampleInventory()), Encode(SampleInventory()));
}

TEST(SaveDataSerialTest, StreamUsesTheRuntimeLayout) {
    const auto json = DecodeToJson(Encode(SampleInventory()));
    ASSERT_TRUE(json.ok()) << json.error().ToString();
    const std::string lib = "Dashline, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    EXPECT_EQ((*json)["libraries"][0]["name"], lib);
    const auto& root = (*json)["root"];
    EXPECT_EQ(root["class"], "InvenData");
    EXPECT_EQ(root["members"]["_gem"]["type"], "Double");
    EXPECT_EQ(root["members"]["_useArenaIdx"]["type"], "Int32");
    const auto& arenas = root["members"]["_arenas"];
    EXPECT_EQ(arenas["type"], "System.Collections.Generic.List`1[[ArenaData, " + lib + "]]");
    EXPECT_EQ(arenas["value"]["members"]["_size"]["value"], 3);
    EXPECT_EQ(arenas["value"]["members"]["_items"]["type"], "ArenaData[]");
    // Capacity 4 as the runtime grows it: three arenas and one null slot.
    const auto& items = arenas["value"]["members"]["_items"]["value"]["items"];
    // An ASSERT, because the lines below index into items, and indexing a const json array past
    // its end is undefined.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[3], nullptr);

    const auto& stats = items[0]["members"]["_baseStat"]["value"]["members"]["_stats"];
    const std::string mscorlib =
        "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
    EXPECT_EQ(stats["type"], "System.Collections.Generic.Dictionary`2[[StatType, " + lib +
                                 "],[System.Double, " + mscorlib + "]]");
    const auto& dict = stats["value"]["members"];
    // The runtime raises this number with every insert, and Stats makes five.
    EXPECT_EQ(dict["Version"]["value"], 5);
    // The runtime's bucket counts are primes: the first is 3, which five entries outgrow, and the
    // next is 7.
    EXPECT_EQ(dict["HashSize"]["value"], 7);
    EXPECT_EQ(dict["Comparer"]["value"]["class"],
              "System.Collections.Generic.EnumEqualityComparer`1[[StatType, " + lib + "]]");
    const auto& pairs = dict["KeyValuePairs"]["value"]["items"];
    ASSERT_EQ(pairs.size(), 5u);
    EXPECT_EQ(pairs[4]["members"]["key"]["value"]["class"], "StatType");
    EXPECT_EQ(pairs[4]["members"]["key"]["value"]["members"]["value__"]["value"], 4);
    // Stats(1) gives the stat numbered 4 the value 1 + 4.
    EXPECT_EQ(pairs[4]["members"]["value"]["value"], 5.0);
    // The default comparer is one object, shared by every dictionary of the stream.
    const auto& second =
        items[1]["members"]["_baseStat"]["value"]["members"]["_stats"]["value"]["members"];
    // The second dictionary must hold only a reference to the id the first one's comparer was
    // given, not another copy of the comparer.
    EXPECT_EQ(second["Comparer"]["value"],
              nlohmann::ordered_json({{"$ref", dict["Comparer"]["value"]["$id"]}}));
    // A never-filled dictionary carries no KeyValuePairs.
    const auto& empty =
        items[2]["members"]["_baseStat"]["value"]["members"]["_stats"]["value"]["members"];
    EXPECT_FALSE(empty.contains("KeyValuePairs"));
    EXPECT_EQ(empty["HashSize"]["value"], 0);

    const auto account = DecodeToJson(Encode(AccountData{}));
    ASSERT_TRUE(account.ok());
    EXPECT_EQ((*account)["root"]["members"]["_afkTime"]["type"], "DateTime");
    const auto etc = DecodeToJson(Encode(EtcData{}));
    ASSERT_TRUE(etc.ok());
    // A list that was never created is still a member of the stream, with null as its value.
    EXPECT_EQ((*etc)["root"]["members"]["_playedTutorialList"]["value"], nullptr);
}

TEST(SaveDataSerialTest, RepeatedStringsAreWrittenOnce) {
    const auto bytes = platform::serial::EncodeBytes(SampleInventory());
    const auto graph = platform::serial::RecordParser::Parse(bytes);
    ASSERT_TRUE(graph.ok());
    int arena01 = 0, t01 = 0;
    // Counts the string objects themselves, not the places that use them. SampleInventory uses
    // both texts twice, so a count of 2 would mean the second use was written out again instead of
    // referring to the first.
    for (const auto& o : graph->objects) {
        if (o.kind != platform::serial::ObjectKind::String) continue;
        arena01 += graph->Text(o) == "arena_01";
        t01 += graph->Text(o) == "t_01";
    }
    EXPECT_EQ(arena01, 1);
    EXPECT_EQ(t01, 1);
}

// Only the library name differs from the default options, so reading must go by the class and not
// by the library it claims to come from.
TEST(SaveDataSerialTest, ReadsSavesOfAnotherLibrary) {
    const platform::serial::EncodeOptions other{
        .libraryName = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"};
    const auto back = Decode<InvenData>(Encode(SampleInventory(), other));
    ASSERT_TRUE(back.ok()) << back.error().ToString();
    EXPECT_EQ(*back, SampleInventory());
}

TEST(SaveDataSerialTest, RefusesTextsOfAnotherKey) {
    const std::string store = Encode(StoreData{1, {1}});
    const auto asInventory = Decode<InvenData>(store);
    ASSERT_FALSE(asInventory.ok());
    EXPECT_EQ(asInventory.error().code, SerialErrorCode::WrongRootClass);
    // A class that is only known nested is no root either.
    const auto asQuest = Decode<QuestData>(Encode(QuestsData{{{1, 2, true}}, {}}));
    ASSERT_FALSE(asQuest.ok());
    EXPECT_EQ(asQuest.error().code, SerialErrorCode::WrongRootClass);
    EXPECT_EQ(Decode<EtcData>("not base64!").error().code, SerialErrorCode::BadBase64);
    EXPECT_EQ(Decode<EtcData>("").error().code, SerialErrorCode::Truncated);
}

TEST(SaveDataSerialTest, RefusesADateTimeOutOfRange) {
    AccountData account;
    // The value is written lowest byte first, so the stream holds it as 88 77 66 and so on up to
    // 11, the order of the marker array below. It must stay a pattern that occurs nowhere earlier
    // in the stream.
    account._totalPlaySec = 0x1122334455667788;  // a marker right after the date-time
    auto bytes = platform::serial::EncodeBytes(account);
    const uint8_t marker[] = {0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11};
    const auto at = std::search(bytes.begin(), bytes.end(), std::begin(marker), std::end(marker));
    // Without this stop a marker that was not found would leave at on the end, and the write below
    // would change the stream's last byte instead. When it is found, at - 1 is the highest byte of
    // the date-time, and 0xC0 sets its top two bits, which read as 3.
    ASSERT_NE(at, bytes.end());
    *(at - 1) = 0xC0;  // kind 3 in the date-time's top bits: no such kind
    const auto result = platform::serial::DecodeBytes<AccountData>(bytes);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().code, SerialErrorCode::BadValue);
}

TEST(SaveDataSerialTest, DamagedStreamsFailWithoutCrashing) {
    const auto bytes = platform::serial::EncodeBytes(SampleInventory());
    // Runs from the empty prefix to one byte short of the whole stream. The full length is left
    // out because that one must decode.
    for (size_t n = 0; n < bytes.size(); ++n) {
        const std::span<const uint8_t> prefix(bytes.data(), n);
        ASSERT_FALSE(platform::serial::DecodeBytes<InvenData>(prefix).ok()) << n;
        ASSERT_FALSE(platform::serial::DecodeBytesToJson(prefix).ok()) << n;
    }
    // Any single byte changed: read or refused, never a crash (the sanitizers watch). Small
    // objects keep the sweep quick; the fuzz target goes further.
    InvenData inventory;
    // The same trainer twice with different levels, so the sweep also covers a stream with
    // repeated strings.
    inventory._arenas.push_back(ArenaData{"아레나", Stats(2), {{"t_01", 1}, {"t_01", 2}}});
    const auto small = platform::serial::EncodeBytes(inventory);
    const auto store = platform::serial::EncodeBytes(StoreData{1, {4, 5}});
    // Two kinds of damage for each byte: 0x01 flips the lowest bit, turning a count of 4 into 5,
    // and 0xFF flips all eight, turning 0 into 255.
    for (uint8_t x : {uint8_t{0x01}, uint8_t{0xFF}}) {
        for (size_t i = 0; i < small.size(); ++i) {
            // A fresh copy each time keeps the damage to one byte. The results below are dropped
            // because a changed byte inside a plain number can still give a readable stream.
            auto damaged = small;
            damaged[i] ^= x;
            (void)platform::serial::DecodeBytes<InvenData>(damaged);
        }
        for (size_t i = 0; i < store.size(); ++i) {
            auto damaged = store;
            damaged[i] ^= x;
            (void)platform::serial::DecodeBytes<StoreData>(damaged);
            (void)platform::serial::DecodeBytesToJson(damaged);
        }
    }
}

}  // namespace
