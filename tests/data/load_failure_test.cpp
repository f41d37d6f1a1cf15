// Every malformed table is a load failure of that table, naming table, record and key.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/arena_loader.h"
#include "data/caption_loader.h"
#include "data/character_loader.h"
#include "data/item_loader.h"
#include "data/level_loader.h"
#include "data/setting_loader.h"
#include "data/sound_loader.h"
#include "data/table_load_error.h"
#include "data_test_support.h"

namespace {

using game::TableLoadError;

// One broken folder and the error it must raise. An empty record or key means the failure lies
// above that level, for example in the table as a whole.
struct FailureCase {
    const char* dir;  // under fixtures/data/broken
    // Builds a loader and discards it; construction is what performs the load.
    std::function<void()> load;
    const char* table;
    const char* record;
    const char* key;
    const char* reason;  // a part of the reason
};

// Wraps a loader type in a callable, so loaders of different types fit one table of cases. Nothing
// is loaded until the callable runs, after the test has switched the root.
template <class L>
std::function<void()> Make() {
    return [] { L loader; };
}

// Captions need a language source, so Make does not fit. The fixed En is why the expected table is
// "caption-en".
std::function<void()> MakeCaptions() {
    return [] { game::CaptionLoader loader([] { return game::LangType::En; }); };
}

class LoadFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(LoadFailure, NamesTableRecordAndKey) {
    const auto& c = GetParam();
    // Must come before c.load(), which reads from whatever root is set at that moment.
    data_test::ScopedRoot root(data_test::Fixture(std::string("broken/") + c.dir));
    try {
        c.load();
        // Reached when nothing was thrown. An exception of another type is not caught below, so it
        // fails the test as well.
        FAIL() << c.dir << " loaded";
    } catch (const TableLoadError& e) {
        EXPECT_EQ(e.table(), c.table) << c.dir;
        EXPECT_EQ(e.recordId(), c.record) << c.dir;
        EXPECT_EQ(e.key(), c.key) << c.dir;
        EXPECT_NE(e.reason().find(c.reason), std::string::npos) << c.dir << ": " << e.reason();
        const std::string what = e.what();
        EXPECT_NE(what.find("Json/" + std::string(c.table)), std::string::npos) << what;
        // Empty text is found in any string, so the check would prove nothing without a record;
        // the same holds for the key below.
        if (*c.record) {
            EXPECT_NE(what.find(c.record), std::string::npos) << what;
        }
        if (*c.key) {
            EXPECT_NE(what.find(c.key), std::string::npos) << what;
        }
    }
}

// Strict reads turn a wrong kind into a load failure: initBalance written as the integer 100 is
// refused where a double is required. Settings and captions have no records, so their cases name a
// key alone, while arena_record_array names a record and no key. The folder name doubles as the
// test name, so it must be unique and consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Broken, LoadFailure,
    testing::Values(
        FailureCase{"setting_int_balance", Make<game::SettingLoader>(), "setting", "",
                    "initBalance", "found Int32 100"},
        FailureCase{"setting_missing_strict", Make<game::SettingLoader>(), "setting", "",
                    "protoType", "missing"},
        FailureCase{"level_no_unlock_race", Make<game::LevelLoader>(), "level", "2", "unlockRace",
                    "missing"},
        FailureCase{"item_empty_int", Make<game::ItemLoader>(), "item", "i1", "benefitTypes",
                    "whole number"},
        FailureCase{"item_list_number", Make<game::ItemLoader>(), "item", "i1", "benefitTypes",
                    "list text"},
        FailureCase{"item_list_missing", Make<game::ItemLoader>(), "item", "i1", "benefits",
                    "missing"},
        FailureCase{"sound_int_volume", Make<game::SoundLoader>(), "sound", "click", "volume",
                    "double"},
        FailureCase{"character_short_colour", Make<game::CharacterLoader>(), "character", "c1",
                    "color", "FF00"},
        FailureCase{"arena_index_double", Make<game::ArenaLoader>(), "arena", "b", "index",
                    "32-bit integer"},
        FailureCase{"arena_no_index", Make<game::ArenaLoader>(), "arena", "a", "index", "missing"},
        FailureCase{"arena_null_number", Make<game::ArenaLoader>(), "arena", "a", "unlockCost",
                    "null"},
        FailureCase{"arena_record_array", Make<game::ArenaLoader>(), "arena", "a", "",
                    "not a JSON object"},
        FailureCase{"arena_table_array", Make<game::ArenaLoader>(), "arena", "", "",
                    "not a JSON object"},
        FailureCase{"arena_no_member", Make<game::ArenaLoader>(), "arena", "", "",
                    "no member 'arena'"},
        FailureCase{"arena_root_array", Make<game::ArenaLoader>(), "arena", "", "", "root is not"},
        FailureCase{"arena_syntax", Make<game::ArenaLoader>(), "arena", "", "", "line 2"},
        FailureCase{"missing", Make<game::ArenaLoader>(), "arena", "", "", "missing"},
        FailureCase{"caption_number", MakeCaptions(), "caption-en", "", "five", "caption text"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.dir); });

}  // namespace
