// The build settings file: what it may say, and that nothing in it stops the game — a bad member
// is one warning and its default, a bad file one warning and every default.
#include "core/dashline_config.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app/debug.h"
#include "platform/resources/resources.h"

namespace {

namespace fs = std::filesystem;
using game::DashlineConfig;

// Gives each test its own resource root with an empty Json directory and gathers the warnings
// logged while it runs. No settings file exists until Read writes one.
class DashlineConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/dashline-config-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "Json");
        platform::Resources::SetRoot(root_);
        // Lines of other levels are dropped, so the counts below are of warnings alone. The sink
        // holds this, which is why TearDown takes it out before the fixture dies.
        platform::Debug::SetSink([this](platform::LogLevel level, std::string_view line) {
            if (level == platform::LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    void TearDown() override {
        platform::Debug::SetSink(nullptr);
        // The root is set through a static call and outlives the fixture; left alone, it would
        // point later tests at a deleted directory.
        platform::Resources::SetRoot(DASHLINE_SOURCE_DIR "/resources");
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // Clearing first makes the warnings after a call belong to that load only. The temporary
    // stream closes at the end of its statement, so the whole text is on disk before Load opens
    // the file.
    DashlineConfig Read(const std::string& text) {
        warnings.clear();
        std::ofstream(root_ / "Json/dashline-config.json", std::ios::binary | std::ios::trunc)
            << text;
        return DashlineConfig::Load();
    }
    fs::path root_;
    std::vector<std::string> warnings;
};

TEST_F(DashlineConfigTest, TheShippedFileReadsWithoutAWord) {
    // SetUp has already moved the root to the temporary directory, so it is turned back to the
    // real resources here.
    platform::Resources::SetRoot(DASHLINE_SOURCE_DIR "/resources");
    const DashlineConfig config = DashlineConfig::Load();
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(config.autosaveSec, 30);
    EXPECT_EQ(config.webApiHost, "https://api.dashline.invalid");
}

TEST_F(DashlineConfigTest, GoodMembersAreTakenAndMissingOnesKeepTheirDefault) {
    const DashlineConfig defaults;
    // 0 and 3600 are the very ends of the ranges for adFillRate and adVideoSec, so this also shows
    // that the limits themselves are accepted.
    const DashlineConfig c =
        Read(R"({"autosaveSec": 2, "adFillRate": 0, "adVideoSec": 3600, "leaderboardId": "b"})");
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(c.autosaveSec, 2);
    EXPECT_EQ(c.adFillRate, 0);
    EXPECT_EQ(c.adVideoSec, 3600);
    EXPECT_EQ(c.leaderboardId, "b");
    EXPECT_EQ(c.adSkipAfterSec, defaults.adSkipAfterSec);
    EXPECT_EQ(c.webApiHost, defaults.webApiHost);
    // autosaveSec is not held to a range as the advert times are: a negative and a huge number
    // both come back as written.
    EXPECT_EQ(Read(R"({"autosaveSec": -1})").autosaveSec, -1);  // off
    EXPECT_EQ(Read(R"({"autosaveSec": 1e300})").autosaveSec, 1e300);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(DashlineConfigTest, BadMembersAndFilesGiveOneWarningAndTheDefault) {
    const DashlineConfig defaults;
    struct Case {
        std::string text;
        const char* warning;  // part of the one warning line
    };
    // Three kinds of trouble: a member of the wrong type, a number out of range, and a file that
    // cannot be used at all. 1e308 still fits a double and so reaches the range check, while 1e400
    // does not and costs the whole file.
    const Case cases[] = {
        {R"({"adVideoSec": "5"})", "adVideoSec is not a number; using 5"},
        {R"({"adVideoSec": true})", "adVideoSec is not a number"},
        {R"({"adVideoSec": 1e308})", "adVideoSec 1e+308 is outside 0.0..3600.0; using 5"},
        {R"({"adVideoSec": -2})", "adVideoSec -2 is outside"},
        {R"({"adFillRate": 1.5})", "adFillRate 1.5 is outside 0.0..1.0; using 1.0"},
        {R"({"adLoadLatencySec": 5000000000})", "adLoadLatencySec 5000000000 is outside"},
        {R"({"adVideoSec": 1e400})",
         "number overflow parsing '1e400'; using defaults"},  // beyond a double
        {R"({"autosaveSec": 99999999999999999999})", "does not fit in 64 bits"},
        {R"({"adBannerId": 7})", "adBannerId is not a text; using the default"},
        {R"({"webApiHost": null})", "webApiHost is not a text"},
        {R"([1, 2])", "is not an object; using defaults"},
        {R"({"adVideoSec": 5)", "using defaults"},
        {"\x1B[2J{", "using defaults"},
        {"", "using defaults"},
    };
    for (const Case& c : cases) {
        const DashlineConfig config = Read(c.text);
        // An assertion that stops the test, because the next lines read warnings[0].
        ASSERT_EQ(warnings.size(), 1u) << c.text;
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos)
            << c.text << " gave: " << warnings[0];
        // A parse error may quote the input, and the case starting with an escape byte would then
        // put a terminal control sequence into the log.
        EXPECT_EQ(warnings[0].find('\x1B'), std::string::npos) << warnings[0];
        // Every case is compared on all these members, so a bad member must not disturb its
        // neighbours either.
        EXPECT_EQ(config.adVideoSec, defaults.adVideoSec) << c.text;
        EXPECT_EQ(config.adFillRate, defaults.adFillRate) << c.text;
        EXPECT_EQ(config.autosaveSec, defaults.autosaveSec) << c.text;
        EXPECT_EQ(config.adBannerId, defaults.adBannerId) << c.text;
        EXPECT_EQ(config.webApiHost, defaults.webApiHost) << c.text;
    }
}

TEST_F(DashlineConfigTest, AMissingFileIsTheDefaultsWithoutAWord) {
    // Load is called directly, since Read would create the file whose absence is tested.
    const DashlineConfig c = DashlineConfig::Load();
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(c.autosaveSec, DashlineConfig{}.autosaveSec);
}

}  // namespace
