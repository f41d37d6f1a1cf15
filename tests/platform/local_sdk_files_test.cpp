// The local services' files in the data folder: analytics lines are whole or absent even when
// the disk fills, and what is read back (profile, leaderboard, remote settings) is checked for
// kind and size before it is read.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/json/json.h"
#include "platform/sdk/local_analytics.h"
#include "platform/sdk/local_game_services.h"

namespace {

namespace fs = std::filesystem;
using platform::sdk::LocalAnalytics;
using platform::sdk::LocalGameServices;

// Gives each test an empty data folder of its own and collects the log lines above plain Log
// level, so a test can check both what is on disk and how often the services complained.
class LocalSdkFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/dashline-sdk-files-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        platform::Application::SetDataDir(dir_);
        // The sink holds this fixture's address, so TearDown has to remove it before the fixture
        // is gone.
        platform::Debug::SetSink([this](platform::LogLevel level, std::string_view line) {
            if (level != platform::LogLevel::Log) problems.emplace_back(line);
        });
    }
    void TearDown() override {
        platform::Debug::SetSink(nullptr);
        platform::Application::SetDataDir({});
        // With an error code, a failed removal does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Every line of the events file parses as one JSON object.
    void ExpectWholeLines(const std::string& text, size_t expected) {
        // A last line without its line break counts as torn even if it parses; getline alone would
        // not tell the difference.
        ASSERT_TRUE(text.empty() || text.back() == '\n') << text;
        std::istringstream lines(text);
        size_t n = 0;
        for (std::string line; std::getline(lines, line); ++n)
            EXPECT_NO_THROW(EXPECT_TRUE(platform::Json::Parse(line).is_object())) << line;
        EXPECT_EQ(n, expected);
    }
    fs::path dir_;
    std::vector<std::string> problems;
};

TEST_F(LocalSdkFilesTest, AnEventLineCutShortByAFullDiskIsTakenBackOut) {
    LocalAnalytics analytics;
    analytics.CustomEvent("ad_start", {{"ad_type", std::string("Video")}});
    const fs::path file = dir_ / LocalAnalytics::kEventsFile;
    // The size of one whole line, used below both to place the limit and as the size the file must
    // return to.
    const auto one = fs::file_size(file);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // A file size limit stands in for a full disk: the kernel writes what fits, then refuses.
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit tight = old;
    tight.rlim_cur = one + 20;  // room for a part of the next line only
    // With SIGXFSZ ignored, a write at the limit fails with an error instead of ending the
    // process. Only the soft limit is lowered, so the process may raise it again afterwards.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    // The first of these gets at most 20 bytes onto the disk, and that piece must be cut off
    // again; the second meets the same limit and must add neither bytes nor another warning.
    analytics.CustomEvent("ad_start", {{"ad_type", std::string("Interstitial")}});
    analytics.CustomEvent("ad_start", {{"ad_type", std::string("Interstitial")}});
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &old), 0);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(fs::file_size(file), one);
    ASSERT_EQ(problems.size(), 1u);  // one warning, not one per event
    EXPECT_NE(problems[0].find("events are dropped"), std::string::npos) << problems[0];
    analytics.CustomEvent("ad_start", {{"ad_type", std::string("Video")}});  // room again
    // Two lines are the first event and this last one. The two dropped in between leave no trace,
    // and the failure did not switch logging off for good.
    ExpectWholeLines(Read(file), 2);
}

TEST_F(LocalSdkFilesTest, ALineTornByAnEarlierCrashIsClosedBeforeTheNextOne) {
    const fs::path file = dir_ / LocalAnalytics::kEventsFile;
    // Neither the object nor the line is closed, as after a crash in mid-write. The temporary
    // stream closes at the end of the statement, so the bytes are in the file before the analytics
    // write to it.
    std::ofstream(file, std::ios::binary) << R"({"time":"2024-05-01T12:00:00Z","event":"ad_st)";
    LocalAnalytics analytics;
    analytics.CustomEvent("ad_start", {});
    const std::string text = Read(file);
    const auto cut = text.find('\n');
    // The torn bytes are kept as they were, with a line break straight after them; the new event
    // does not run on from them.
    EXPECT_EQ(text.rfind(R"({"time":"2024-05-01T12:00:00Z","event":"ad_st)"
                         "\n",
                         0),
              0u)
        << text;
    // Must stop the test here: npos + 1 wraps to 0, and the check below would then take the whole
    // text for the part after the cut.
    ASSERT_NE(cut, std::string::npos);
    ExpectWholeLines(text.substr(cut + 1), 1);  // the torn line stays alone on its line
}

TEST_F(LocalSdkFilesTest, AnEventsFileThatIsNotAFileIsNeverWaitedOn) {
    ASSERT_EQ(::mkfifo((dir_ / LocalAnalytics::kEventsFile).c_str(), 0600), 0);
    LocalAnalytics analytics;
    analytics.CustomEvent("ad_start", {});  // would block for good on an open FIFO
    analytics.CustomEvent("ad_start", {});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("events are dropped"), std::string::npos) << problems[0];
}

TEST_F(LocalSdkFilesTest, AnEventsFileThatIsALinkIsNotAppendedThrough) {
    const fs::path victim = dir_ / "players-notes.txt";
    std::ofstream(victim) << "mine\n";
    // The link sits under the events file's name, so an append that followed it would land in the
    // player's notes.
    fs::create_symlink(victim, dir_ / LocalAnalytics::kEventsFile);
    LocalAnalytics analytics;
    analytics.CustomEvent("ad_start", {});
    EXPECT_EQ(Read(victim), "mine\n");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("events are dropped"), std::string::npos) << problems[0];
}

TEST_F(LocalSdkFilesTest, FilesReadBackAreCheckedForKindAndSize) {
    struct Case {
        const char* file;
        std::string content;  // empty: a folder in its place
        const char* logged;
    };
    // One byte over the limit is the smallest file that must be refused for its size. The remote
    // settings key is written as a JSON escape, so the file itself is plain ASCII: the control
    // character appears only after parsing and has to be escaped again for the log.
    const Case cases[] = {
        {LocalAnalytics::kRemoteSettingsFile, "", "is a folder, not a file"},
        {LocalAnalytics::kRemoteSettingsFile,
         std::string(LocalAnalytics::kMaxRemoteSettingsBytes + 1, ' '), "is larger than"},
        {LocalAnalytics::kRemoteSettingsFile, R"({"\u001B[2J": 1})", "\"\\x1B[2J\" is not a text"},
        {LocalGameServices::kProfileFile, "", "is a folder, not a file; sign-in failed"},
        {LocalGameServices::kProfileFile, std::string(LocalGameServices::kMaxProfileBytes + 1, ' '),
         "is larger than"},
        {LocalGameServices::kProfileFile, "{\"userId\": 7}", "no \"userId\" text; sign-in failed"},
        {LocalGameServices::kLeaderboardFile, "", "is a folder, not a file"},
        {LocalGameServices::kLeaderboardFile, "{\"b\": 1}", "board \"b\" is not a list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.content.substr(0, 20));
        std::error_code ec;
        // Starts each case from an empty folder; a bad file left by the case before could log a
        // second problem.
        fs::remove_all(dir_, ec);
        fs::create_directories(dir_);
        if (c.content.empty())
            fs::create_directory(dir_ / c.file);
        else
            std::ofstream(dir_ / c.file, std::ios::binary) << c.content;
        // Cases about other files need a good profile, or the failed sign-in would add a problem
        // line of its own.
        if (std::string(c.file) != LocalGameServices::kProfileFile)
            std::ofstream(dir_ / LocalGameServices::kProfileFile) << R"({"userId": "local-1"})";
        problems.clear();
        LocalAnalytics analytics;
        auto services = std::make_shared<LocalGameServices>();
        // read starts as true, so finding it false later proves that the LoadScores callback ran.
        // Both flags are looked at right after the calls, which relies on the callbacks running
        // before those return.
        bool signedIn = false, read = true;
        services->Authenticate([&](bool ok) { signedIn = ok; });
        if (std::string(c.file) == LocalAnalytics::kRemoteSettingsFile) {
            // Refused settings count as absent ones: the caller gets its own fallback, and no
            // exception reaches it.
            EXPECT_EQ(analytics.RemoteString("k", "fallback"), "fallback");
        }
        if (std::string(c.file) == LocalGameServices::kProfileFile) {
            EXPECT_FALSE(signedIn);
        }
        if (std::string(c.file) == LocalGameServices::kLeaderboardFile) {
            ASSERT_TRUE(signedIn);
            services->CreateLeaderboard({.id = "b"})->LoadScores([&](bool ok) { read = ok; });
            EXPECT_FALSE(read);
        }
        // One bad file gives exactly one line, however many calls ran into it.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.logged), std::string::npos) << problems[0];
    }
}

}  // namespace
