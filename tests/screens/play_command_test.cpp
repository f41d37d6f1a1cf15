// The game binary as the README uses it: a balance run prints its milestones, scripted input
// plays on time, a bad script is refused in one line naming the file and the line.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the built game binary as a child process and judges it from outside: by its exit status,
// the text on its two output streams and the files it leaves. A test composes an argument string,
// passes it to Run and checks the returned Ran. Scripts, captured streams and the game's data
// folder live in one temporary folder per test. Runs within a test share it, so each run
// overwrites the captured streams while saved data stays.
struct Ran {
    int status = -1;
    std::string out, err;
};

class PlayCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so the pattern has to be a mutable string; it
        // holds the real path only after the call succeeds.
        std::string pattern = (fs::temp_directory_path() / "dashline-playcmd-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }

    // A file that cannot be opened yields an empty string.
    static std::string Slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    Ran Run(const std::string& args) {
        // The shell splits this line, so arguments and paths must hold no spaces or shell
        // characters.
        const std::string cmd = std::string(DASHLINE_BINARY) + " " + args + " >" +
                                (root / "out").string() + " 2>" + (root / "err").string();
        const int raw = std::system(cmd.c_str());
        Ran r;
        // system() returns a wait status, not an exit code, so it has to be unpacked. A child that
        // did not exit normally gives -1, which matches no status the tests expect.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = Slurp(root / "out");
        r.err = Slurp(root / "err");
        return r;
    }
    fs::path Write(const char* name, const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before a run reads it.
        std::ofstream(root / name, std::ios::binary) << text;
        return root / name;
    }
    std::string DataDir() const { return "--data-dir " + (root / "data").string(); }

    fs::path root;
};

TEST_F(PlayCommandTest, ABalanceRunPrintsWhatThePlayerReachedAndWhen) {
    // 0.05 hours is 180 seconds, hence the end line at 0:03:00 below.
    const Ran r = Run("sim --hours 0.05 --no-ads --log-level error " + DataDir());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("0:00:00  start: level 1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("first upgrade"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("level 2"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("0:03:00  end: level"), std::string::npos) << r.out;
    // The run saved its progress where it was told to.
    EXPECT_TRUE(fs::exists(root / "data" / "settings.json"));
}

TEST_F(PlayCommandTest, ScriptedInputPlaysOnTimeAndQuits) {
    const fs::path script =
        Write("s.txt", "# dash twice, then leave\n0.5 key space\n1 tap 0.5 0.5\n2 quit\n");
    const Ran r = Run("--headless --log-level error --input " + script.string() + " " + DataDir() +
                      " --report -");
    ASSERT_EQ(r.status, 0) << r.err;
    // The parse takes all of standard output, so the report must be the only thing printed there.
    const auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["frames"], 120) << "quit at two seconds of 60 frames each";
    EXPECT_EQ(report["page"], "Lobby");
    // The live objects a long run could pile up, as sampled during the run.
    const auto& live = report["live"];
    EXPECT_GT(live["sceneObjects"]["max"].get<int>(), 0) << live;
    EXPECT_GT(live["trackPieces"]["now"].get<int>(), 0) << live;
    EXPECT_LE(live["trackPieces"]["now"].get<int>(), live["trackPieces"]["max"].get<int>()) << live;
    for (const char* kind : {"clouds", "labels", "trailGhosts"})
        EXPECT_TRUE(live[kind]["max"].is_number()) << kind;
}

TEST_F(PlayCommandTest, AFrameCapFromTenTo240IsTakenAndAnyOtherRefused) {
    // Refused values go first because every run here shares one data folder, and an accepted run
    // could leave a settings.json behind. 9 and 241 sit just outside the range; 30.5 and 60fps
    // begin with a number that would pass alone.
    for (const char* bad : {"9", "241", "0", "30.5", "abc", "60fps", "-30"}) {
        SCOPED_TRACE(bad);
        const Ran r = Run(std::string("--headless --frames 1 --fps ") + bad + " " + DataDir());
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("--fps"), std::string::npos) << r.err;
        if (std::string(bad) != "-30") {
            EXPECT_NE(r.err.find("from 10 to 240 (got " + std::string(bad) + ")"),
                      std::string::npos)
                << r.err;
        }
        EXPECT_FALSE(fs::exists(root / "data" / "settings.json")) << "nothing ran";
    }
    // Headless frames stay 1/60 s, one step each, and the game says the cap does not apply.
    for (const char* good : {"10", "30", "240"}) {
        const Ran r =
            Run(std::string("--headless --log-level error --frames 60 --report - --fps ") + good +
                " " + DataDir());
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(nlohmann::json::parse(r.out)["frames"], 60);
        // Were a cap of 10 applied to the step, 60 frames would last 6 seconds instead of 1.
        EXPECT_NEAR(nlohmann::json::parse(r.out)["gameSeconds"].get<double>(), 1.0, 1e-4);
        EXPECT_NE(r.err.find("headless frames stay 1/60 s"), std::string::npos) << r.err;
    }
}

TEST_F(PlayCommandTest, ABadScriptIsRefusedBeforeTheGameStarts) {
    const fs::path script = Write("bad.txt", "1 back\n0.5 key space\n");
    const Ran r = Run("--headless --input " + script.string() + " " + DataDir());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("bad.txt:2: the time goes back"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(root / "data" / "settings.json")) << "nothing ran";
    const Ran missing = Run("--headless --input " + (root / "none.txt").string() + " " + DataDir());
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot read the input script"), std::string::npos) << missing.err;
    // A folder or a pipe in the script's place is refused before it is read (a pipe would wait).
    fs::create_directory(root / "folder");
    // Nothing opens this pipe for writing, so a game that tried to read it would block, and Run
    // has no timeout.
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
    for (const char* name : {"folder", "pipe"}) {
        const Ran r2 = Run("--headless --input " + (root / name).string() + " " + DataDir());
        EXPECT_EQ(r2.status, 2) << name;
        EXPECT_NE(r2.err.find("cannot read the input script"), std::string::npos) << r2.err;
        EXPECT_NE(r2.err.find(", not a file"), std::string::npos) << r2.err;
    }
}

}  // namespace
