/*
 * Checks a dictionary that keeps insertion order and makes its map only when first needed. To be
 * saved, it copies its entries into two optional arrays, keys and values, and rebuilds the map
 * from them afterwards. The tests set absent arrays, which leave the map alone, against arrays
 * that are present but empty, which clear it.
 */
#include "fx/serializable_dictionary.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Dict = game::SerializableDictionary<std::string, int>;

TEST(SerializableDictionaryTest, NeverWrittenReadsAsEmptyButTheGetterFails) {
    Dict d;
    EXPECT_EQ(d.Count(), 0u);
    EXPECT_FALSE(d.ContainsKey("A"));
    EXPECT_FALSE(d.Remove("A"));
    // Starts at 7 so that the reset to 0 by a failed lookup can be seen.
    int v = 7;
    EXPECT_FALSE(d.TryGetValue("A", v));
    EXPECT_EQ(v, 0) << "a failed lookup hands back the default value";
    EXPECT_THROW(d.At("A"), std::out_of_range);
    EXPECT_EQ(d.begin(), d.end());
    d.Clear();
    EXPECT_FALSE(d.hasMap()) << "reads and Clear make no map";

    d.Add("A", 1);
    EXPECT_TRUE(d.hasMap());
    EXPECT_EQ(d.At("A"), 1);
    EXPECT_THROW(d.Add("A", 2), std::invalid_argument);
    EXPECT_EQ(d.At("A"), 1);
    // Writing through the brackets adds a missing key, where Add refuses one that exists.
    d["B"] = 5;
    EXPECT_TRUE(d.ContainsPair({"B", 5}));
    EXPECT_FALSE(d.RemovePair({"B", 4})) << "a pair matches only with its value";
    EXPECT_TRUE(d.RemovePair({"B", 5}));
    EXPECT_EQ(d.Count(), 1u);
}

TEST(SerializableDictionaryTest, KeysAndValuesMakeTheMap) {
    Dict d;
    // Unlike Count or ContainsKey, asking for the keys creates the map even though nothing was
    // added.
    EXPECT_TRUE(d.Keys().empty());
    EXPECT_TRUE(d.hasMap());
}

TEST(SerializableDictionaryTest, StoreAndRestoreRoundTrip) {
    Dict d;
    d.Add("Lobby", 0);
    d.Add("Stage", 1);
    d.OnBeforeSerialize();
    ASSERT_TRUE(d.storedKeys() && d.storedValues());
    EXPECT_EQ(*d.storedKeys(), (std::vector<std::string>{"Lobby", "Stage"}));
    EXPECT_EQ(*d.storedValues(), (std::vector<int>{0, 1}));

    Dict restored;
    // Both steps are needed: SetStored only hands over the arrays, and OnAfterDeserialize turns
    // them into entries.
    restored.SetStored(d.storedKeys(), d.storedValues());
    restored.OnAfterDeserialize();
    EXPECT_EQ(restored.Count(), 2u);
    EXPECT_EQ(restored.At("Lobby"), 0);
    EXPECT_EQ(restored.At("Stage"), 1);
    EXPECT_FALSE(restored.storedKeys()) << "the arrays are dropped once read";
}

TEST(SerializableDictionaryTest, RestoringRepeatedKeysAndShortValues) {
    struct Case {
        std::vector<std::string> keys;
        std::vector<int> values;
        std::vector<std::pair<std::string, int>> expected;
    };
    // In the first case "A" is set to 1, "B" to 2, then "A" to 3: the last value wins but "A"
    // keeps its first place. In the second, "B" has no value and gets 0. In the third, the empty
    // arrays still clear "old".
    const Case cases[] = {
        {{"A", "B", "A"}, {1, 2, 3}, {{"A", 3}, {"B", 2}}},
        {{"A", "B"}, {1}, {{"A", 1}, {"B", 0}}},
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        Dict d;
        d.Add("old", 9);  // an existing map is cleared first
        d.SetStored(c.keys, c.values);
        d.OnAfterDeserialize();
        std::vector<std::pair<std::string, int>> got(d.begin(), d.end());
        EXPECT_EQ(got, c.expected) << c.keys.size() << " keys";
    }
}

TEST(SerializableDictionaryTest, EmptyMapStoresNoArraysAndRestoreKeepsTheMapAsItWas) {
    Dict empty;
    // Adding and removing leaves a map that exists but is empty, which is stored as no arrays at
    // all.
    empty.Add("x", 1);
    empty.Remove("x");
    empty.OnBeforeSerialize();
    EXPECT_FALSE(empty.storedKeys());
    EXPECT_FALSE(empty.storedValues());

    Dict existing;
    existing.Add("kept", 4);
    // Absent arrays mean there is nothing to restore, so the entry already here must survive.
    existing.SetStored(empty.storedKeys(), empty.storedValues());
    existing.OnAfterDeserialize();
    EXPECT_EQ(existing.At("kept"), 4);

    Dict missing;
    missing.SetStored(std::nullopt, std::nullopt);
    missing.OnAfterDeserialize();
    EXPECT_FALSE(missing.hasMap());

    Dict keysOnly;
    keysOnly.SetStored(std::vector<std::string>{"A"}, std::nullopt);
    keysOnly.OnAfterDeserialize();
    EXPECT_FALSE(keysOnly.hasMap()) << "both arrays are needed to rebuild";
}

TEST(SerializableDictionaryTest, CopyToChecksRoomBeforeWriting) {
    Dict d;
    d.Add("A", 1);
    d.Add("B", 2);
    // From index 2 there is room for one of the two pairs, so the copy throws and leaves slot 2 as
    // it was. From index 1 they fit exactly, in slots 1 and 2.
    std::vector<std::pair<std::string, int>> out(3, {"-", -1});
    EXPECT_THROW(d.CopyTo(out, 2), std::out_of_range);
    EXPECT_EQ(out[2].first, "-");
    d.CopyTo(out, 1);
    EXPECT_EQ(out[1], (std::pair<std::string, int>{"A", 1}));
    EXPECT_EQ(out[2], (std::pair<std::string, int>{"B", 2}));
}

}  // namespace
