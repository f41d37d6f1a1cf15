// Hostile and damaged inputs, one case each, as a player or a script could give them: files in
// the data folder, values in a save, tables, arguments, a second game, signals. Each case says
// what the game must do instead of crashing, hanging or losing the save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/data_dir_lock.h"
#include "platform/store/settings_store.h"
#include "state/game_info.h"
#include "state/save_mgr.h"
#include "state_test_env.h"

// Sections: the settings file · one game per folder · tables · arguments · signals · values inside
//   a save.

namespace {

namespace fs = std::filesystem;
using game::SaveMgr;

// A file that can't be opened gives an empty string, not an error, so tests that depend on a
// file's content check first that the run which wrote it succeeded.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every file of a folder with its bytes: what "nothing was written" compares. (The lock file
// names the last process that held it.)
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    // Keyed by name, so two snapshots compare equal whatever order the directory iterator returns
    // the entries in. Subfolders are not entered.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name == platform::DataDirLock::kFileName) continue;
        // is_regular_file follows links, so a link to /dev/zero counts as no regular file. Reading
        // it would not end, and opening a FIFO with no writer would block, hence the fixed text in
        // place of bytes.
        files[name] = entry.is_regular_file() ? Slurp(entry.path()) : "<not a file>";
    }
    return files;
}

// The lines of an error output that are not warnings (the fixture tables warn of missing
// captions at every start).
int ErrorLines(const std::string& err) {
    std::istringstream in(err);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.rfind("warning: ", 0) != 0;
    return n;
}

// What one run of the binary left behind. A status of -1 means that no exit code could be had from
// the shell, so it matches none of the codes the tests expect.
struct Ran {
    int status = -1;
    std::string out;
    std::string err;
};

class HostileInputsTest : public state_test::StateTest {
  protected:
    void SetUp() override {
        StateTest::SetUp();
        char pattern[] = "/tmp/dashline-hostile-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        data = root / "data";
        fs::create_directories(data);
    }
    void TearDown() override {
        StateTest::TearDown();
        fs::remove_all(root);
    }
    // Runs the game binary with `args` (already quoted), under a time limit so a hang fails.
    // `binary` false: `args` is the whole command (a prefix that runs the game as another user).
    Ran Run(const std::string& args, bool binary = true) {
        const std::string cmd =
            "timeout 60 " + (binary ? std::string(DASHLINE_BINARY) + " " : std::string()) + args +
            " >" + (root / "out").string() + " 2>" + (root / "err").string() + " </dev/null";
        Ran r;
        const int raw = std::system(cmd.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = Slurp(root / "out");
        r.err = Slurp(root / "err");
        return r;
    }
    std::string Play(int frames = 5) const {
        return "--headless --frames " + std::to_string(frames) + " --data-dir " + data.string() +
               " --resources " + std::string(DASHLINE_FIXTURES_DIR) + "/state";
    }
    // A good save in the folder (the game's own), as the main file and its newest copy.
    void GoodSave() {
        ASSERT_EQ(Run(Play(30)).status, 0);
        fs::copy_file(data / "settings.json", data / "settings.json.1",
                      fs::copy_options::overwrite_existing);
    }

    fs::path root;
    fs::path data;
};

// ---- the settings file ----------------------------------------------------------------------

struct FileCase {
    const char* name;
    // Must create `main` itself. The path is free when this is called, which mkfifo,
    // create_symlink and create_directory need.
    std::function<void(const fs::path& main)> make;
};

TEST_F(HostileInputsTest, AMainFileThatCannotBeUsedIsSetAsideAndTheGoodCopyLoaded) {
    const FileCase cases[] = {
        {"a number too large for a double",
         [](const fs::path& f) {
             std::ofstream(f) << R"({"version":1,"values":{"x":{"f":2e3111}}})";
         }},
        {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }},
        {"a file of 16 MB of brackets",
         [](const fs::path& f) { std::ofstream(f) << std::string((16u << 20) - 1, '['); }},
        {"a valid file over 16 MB",
         [](const fs::path& f) {
             std::ofstream(f) << R"({"version":1,"values":{"x":{"s":")"
                              << std::string(17u << 20, 'a') << R"("}}})";
         }},
    };
    GoodSave();
    const std::string good = Slurp(data / "settings.json.1");
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data / "settings.json");
        c.make(data / "settings.json");

        // `save show` reports it, says what the game would do, and changes nothing.
        const auto before = Snapshot(data);
        const Ran shown = Run("save show --data-dir " + data.string());
        EXPECT_EQ(shown.status, 0) << shown.err;
        EXPECT_NE(shown.err.find("the game would move it aside and load settings.json.1"),
                  std::string::npos)
            << shown.err;
        EXPECT_EQ(Snapshot(data), before) << "show writes nothing";

        const Ran played = Run(Play());
        EXPECT_EQ(played.status, 0) << played.err;
        EXPECT_NE(played.err.find("loaded settings.json.1"), std::string::npos) << played.err;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / "settings.json")));
        EXPECT_LT(fs::file_size(data / "settings.json"), 1u << 20);
        for (const auto& entry : fs::directory_iterator(data))
            if (entry.path().filename().string().rfind("settings.json.damaged-", 0) == 0)
                fs::remove_all(entry.path());
        fs::copy_file(data / "settings.json", data / "settings.json.1",
                      fs::copy_options::overwrite_existing);
    }
    (void)good;
}

// A part damaged in the main file comes back from the newest copy that holds it readably; the
// others parts of the main file stay as they are.
TEST_F(HostileInputsTest, ADamagedPartIsRepairedFromTheNewestGoodCopyHoldingIt) {
    GoodSave();
    const auto levelIn = [](const fs::path& dir) {
        platform::SettingsStore disk;
        disk.Read(dir);
        std::string why;
        const auto inven = game::InvenInfo::Decode(disk.GetString(SaveMgr::kInventory), why);
        return inven ? inven->_level : -1.0;
    };
    // Level 4 in every copy; the main file's inventory text damaged, its other parts good.
    {
        platform::SettingsStore disk;
        disk.Open(data);
        std::string why;
        auto inven = game::InvenInfo::Decode(disk.GetString(SaveMgr::kInventory), why);
        ASSERT_TRUE(inven) << why;
        inven->_level = 4;
        disk.SetString(SaveMgr::kInventory, SaveMgr::EncodeClassData(*inven));
        ASSERT_TRUE(disk.Flush());
    }
    for (int i = 1; i <= 3; ++i)
        fs::copy_file(data / "settings.json", data / ("settings.json." + std::to_string(i)),
                      fs::copy_options::overwrite_existing);
    {
        platform::SettingsStore disk;
        disk.Open(data);
        disk.SetString(SaveMgr::kInventory, "AAEAAAD/////damaged");
        ASSERT_TRUE(disk.Flush());
    }
    // The newest copy holds the same damage: the next one is taken.
    fs::copy_file(data / "settings.json", data / "settings.json.1",
                  fs::copy_options::overwrite_existing);
    const Ran shown = Run("save show --data-dir " + data.string() + " --resources " +
                          DASHLINE_FIXTURES_DIR + "/state");
    EXPECT_NE(shown.err.find("the game would keep it aside and repair it from settings.json.2"),
              std::string::npos)
        << shown.err;
    const Ran played = Run(Play(30));
    EXPECT_EQ(played.status, 0) << played.err;
    EXPECT_NE(played.err.find("inventory is damaged"), std::string::npos) << played.err;
    EXPECT_NE(played.err.find("repaired it from settings.json.2"), std::string::npos) << played.err;
    EXPECT_EQ(levelIn(data), 4);
    EXPECT_EQ(Run(Play(30)).err.find("damaged"), std::string::npos) << "repaired for good";
    EXPECT_EQ(levelIn(data), 4);
}

TEST_F(HostileInputsTest, ShowAndExportBesideARunningGameLeaveItsFilesAlone) {
    GoodSave();
    // No game runs here; this file stands for one caught in the middle of a write. A command that
    // tidied up leftovers would delete it and so break the running game's save.
    std::ofstream(data / "settings.json.tmp") << "a write in progress";
    // With the main file damaged too, the commands have to cope with it without doing the repair
    // that a game start would do, and still succeed.
    std::ofstream(data / "settings.json") << "damaged";
    const auto before = Snapshot(data);
    EXPECT_EQ(Run("save show --data-dir " + data.string()).status, 0);
    EXPECT_EQ(Run("save show --raw --data-dir " + data.string()).status, 0);
    // Exporting is given the tables through --resources, while `save show` above works from the
    // data folder alone.
    const Ran exported = Run("save export --data-dir " + data.string() + " --resources " +
                             DASHLINE_FIXTURES_DIR + "/state");
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(Snapshot(data), before) << "no file moved, rewritten or deleted";
}

TEST_F(HostileInputsTest, ShowOnAFolderWithoutASaveSaysSo) {
    const Ran missing = Run("save show --data-dir " + (root / "nowhere").string());
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("no save in"), std::string::npos) << missing.err;
    // Asking about a folder must not create it.
    EXPECT_FALSE(fs::exists(root / "nowhere"));
    EXPECT_EQ(Run("save show --data-dir " + data.string()).status, 1) << "an empty folder";
}

TEST_F(HostileInputsTest, TheFolderAndItsFilesAreThePlayersAlone) {
    const fs::path fresh = root / "new" / "dashline";
    ASSERT_EQ(Run("--headless --frames 30 --data-dir " + fresh.string() + " --resources " +
                  DASHLINE_FIXTURES_DIR + "/state")
                  .status,
              0);
    EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::all, fs::perms::owner_all);
    for (const auto& entry : fs::directory_iterator(fresh))
        EXPECT_EQ(entry.status().permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << entry.path();

    // An existing folder open to all, with the game's files open to all: tightened at start; a
    // file of the player's own and what a link names stay as they were.
    const auto open = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                      fs::perms::others_read;
    for (const char* name :
         {"analytics.jsonl", "profile.json", "leaderboard.json", "notes.txt", "target"}) {
        std::ofstream(fresh / name) << "x\n";
        fs::permissions(fresh / name, open);
    }
    fs::create_symlink(fresh / "target", fresh / "settings.json.3");
    fs::permissions(fresh, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    ASSERT_EQ(Run("--headless --frames 5 --data-dir " + fresh.string() + " --resources " +
                  DASHLINE_FIXTURES_DIR + "/state")
                  .status,
              0);
    EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::all, fs::perms::owner_all);
    for (const char* name :
         {"analytics.jsonl", "profile.json", "leaderboard.json", "settings.json"})
        EXPECT_EQ(fs::status(fresh / name).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << name;
    EXPECT_EQ(fs::status(fresh / "notes.txt").permissions() & fs::perms::all, open);
    EXPECT_EQ(fs::status(fresh / "target").permissions() & fs::perms::all, open);
}

// Files the game writes in its folder are never written through a link put in their place.
TEST_F(HostileInputsTest, ALinkInPlaceOfAGameFileIsNeverWrittenThrough) {
    GoodSave();
    std::ofstream(root / "players-file") << "precious\n";
    // (The events file is covered where analytics writes it: the lobby writes none this early.)
    for (const char* name : {".dashline-write-check", "settings.json.tmp", "settings.json.1.tmp"}) {
        SCOPED_TRACE(name);
        fs::remove(data / name);
        fs::create_symlink(root / "players-file", data / name);
        const Ran r = Run(Play(30) + " --autoplay");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Slurp(root / "players-file"), "precious\n");
        fs::remove(data / name);
    }
}

// A main file the system will not let be read is no damage: one line, status 1, nothing moved.
TEST_F(HostileInputsTest, AMainFileThatCannotBeReadStopsTheGameAndMovesNothing) {
    GoodSave();
    const std::string saved = Slurp(data / "settings.json");
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string prefix;  // runs the game as another user where that is what it takes
        const char* says;
    };
    // Reading /proc/<pid>/mem from its start fails with EIO, for root too.
    const Case cases[] = {
        {"an I/O error",
         [&] {
             fs::remove(data / "settings.json");
             fs::create_symlink("/proc/self/mem", data / "settings.json");
         },
         "", "Input/output error"},
        {"no permission",
         [&] {
             fs::remove(data / "settings.json");
             std::ofstream(data / "settings.json") << saved;
             fs::permissions(data / "settings.json", fs::perms::none);
             // Root reads any file: play as nobody, in a folder that is nobody's.
             if (::geteuid() == 0) {
                 ASSERT_EQ(::chown(root.c_str(), 65534, 65534), 0);
                 for (const auto& e : fs::directory_iterator(data))
                     if (e.path().filename() != "settings.json") {
                         ASSERT_EQ(::lchown(e.path().c_str(), 65534, 65534), 0);
                     }
                 ASSERT_EQ(::chown(data.c_str(), 65534, 65534), 0);
             }
         },
         ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "",
         "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        const auto before = Snapshot(data);
        const Ran shown =
            Run(c.prefix + DASHLINE_BINARY + " save show --data-dir " + data.string(), false);
        EXPECT_EQ(shown.status, 1) << shown.err;
        EXPECT_NE(shown.err.find(c.says), std::string::npos) << shown.err;
        const Ran played = Run(c.prefix + DASHLINE_BINARY + " " + Play(), false);
        EXPECT_EQ(played.status, 1) << played.err;
        EXPECT_EQ(ErrorLines(played.err), 1) << played.err;
        EXPECT_NE(
            played.err.find("cannot read " + (data / "settings.json").string() + ": " + c.says),
            std::string::npos)
            << played.err;
        EXPECT_NE(played.err.find("nothing was moved"), std::string::npos) << played.err;
        EXPECT_EQ(Snapshot(data), before) << "nothing moved, written or loaded";
    }
    fs::permissions(data / "settings.json", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Slurp(data / "settings.json"), saved);
}

// A folder the player may write and enter but not list (mode 0300) cannot be opened to sync a
// rename into it: the save is in place and intact all the same, so it is reported saved, and
// its copies are kept as in any folder.
TEST_F(HostileInputsTest, AFolderThatCannotBeListedSavesAsAnyOther) {
    fs::permissions(data, fs::perms::owner_write | fs::perms::owner_exec);
    // Root lists any folder: play as nobody, in a folder that is nobody's.
    std::string prefix;
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(root.c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chown(data.c_str(), 65534, 65534), 0);
        prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    }
    const Ran first = Run(prefix + DASHLINE_BINARY + " " + Play(300) + " --autoplay", false);
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err.find("error: "), std::string::npos) << first.err;
    platform::SettingsStore disk;
    ASSERT_EQ(disk.Read(data), platform::SettingsStore::OpenResult::Loaded);
    EXPECT_TRUE(disk.HasKey(SaveMgr::kInventory));
    EXPECT_TRUE(fs::is_regular_file(data / "settings.json.1")) << "the copy was kept";
    const std::string saved = Slurp(data / "settings.json");

    const Ran second = Run(prefix + DASHLINE_BINARY + " " + Play(300) + " --autoplay", false);
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.err.find("error: "), std::string::npos) << second.err;
    EXPECT_NE(Slurp(data / "settings.json"), saved)
        << "the second game loaded the save and played on";
    EXPECT_EQ(disk.Read(data), platform::SettingsStore::OpenResult::Loaded);
}

// A closed pipe or a failed write to the terminal never costs the final save.
TEST_F(HostileInputsTest, AClosedPipeDoesNotStopTheFinalSave) {
    const std::string cmd = "bash -c '" + std::string(DASHLINE_BINARY) + " " + Play(120) +
                            " --autoplay --report - 2>&1 | true; exit ${PIPESTATUS[0]}'";
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_NE(WEXITSTATUS(raw), 141) << "not killed by SIGPIPE";
    EXPECT_EQ(WEXITSTATUS(raw), 1) << "the report could not be written";
    platform::SettingsStore disk;
    ASSERT_EQ(disk.Read(data), platform::SettingsStore::OpenResult::Loaded);
    EXPECT_TRUE(disk.HasKey(SaveMgr::kInventory)) << "the final save is on disk";
    const Ran full = Run(Play(10) + " --report /dev/full");
    EXPECT_EQ(full.status, 1) << full.err;
    EXPECT_NE(full.err.find("report: cannot write /dev/full"), std::string::npos) << full.err;
}

// Every file argument the game writes at the end must be writable, and saying so is an error.
TEST_F(HostileInputsTest, AnOutputFileThatCannotBeWrittenIsAnError) {
    const struct {
        const char* args;
        int status;
        const char* says;
    } cases[] = {
        {"--screenshot /dev/full", 1, "render: cannot write /dev/full: No space left on device"},
        {"--screenshot ''", 2, "--screenshot: must not be empty"},
        {"--report ''", 2, "--report: must not be empty"},
        {"--screenshot /nonexistent-dashline/x.png", 2, "names a folder that does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Ran r = Run(Play(5) + " " + c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    EXPECT_FALSE(fs::exists("/nonexistent-dashline"));
}

// Bytes from outside reach the terminal escaped and capped.
TEST_F(HostileInputsTest, OutsideBytesReachTheTerminalEscapedAndCapped) {
    // A key that decodes to ESC and BEL (the file's JSON escapes them), with a value of a kind
    // the store does not know; a 15 MB unterminated string; an argument with ESC, BEL and a line
    // break.
    std::ofstream(data / "settings.json")
        << R"({"version":1,"values":{"\u001b]0;PWNED\u0007\u001b[2J":{"q":1}}})";
    std::ofstream(root / "long.json")
        << "{\"version\":1,\"values\":{\"x\":{\"s\":\"" << std::string(15u << 20, 'a');
    const Ran shown = Run("save show --data-dir " + data.string());
    const Ran damaged = Run(Play());
    fs::copy_file(root / "long.json", data / "settings.json", fs::copy_options::overwrite_existing);
    const Ran longLine = Run(Play());
    const Ran argument =
        Run("--headless --frames 5 --data-dir \"$(printf '" + root.string() +
            "/out/\\033]0;x\\007\\nz')\" --resources " + DASHLINE_FIXTURES_DIR + "/state");
    for (const Ran* r : {&damaged, &shown, &longLine, &argument}) {
        const std::string all = r->out + r->err;
        EXPECT_EQ(all.find('\x1b'), std::string::npos) << all.substr(0, 2000);
        EXPECT_EQ(all.find('\x07'), std::string::npos) << all.substr(0, 2000);
        std::istringstream lines(r->err);
        for (std::string line; std::getline(lines, line);)
            EXPECT_LE(line.size(), 4200u) << line.substr(0, 300);
    }
    EXPECT_NE(damaged.err.find("\\x1B]0;PWNED"), std::string::npos) << damaged.err;
    EXPECT_NE(argument.err.find("\\x1B]0;x\\x07\\n"), std::string::npos) << argument.err;
}

// ---- one game per folder --------------------------------------------------------------------

TEST_F(HostileInputsTest, ASecondGameOnTheFolderSaysWhoHasItAndLeavesTheSave) {
    GoodSave();
    const std::string saved = Slurp(data / "settings.json");
    platform::DataDirLock held;
    std::string why;
    // The test process itself plays the first game. The lock is held here while the binary runs as
    // a separate process, which is why the message below must name this process's id.
    ASSERT_TRUE(held.Acquire(data, why)) << why;
    const Ran second = Run(Play());
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("in use by process " + std::to_string(::getpid())), std::string::npos)
        << second.err;
    // Compares the main file's bytes, so even a rewrite with different content by the refused game
    // would show.
    EXPECT_EQ(Slurp(data / "settings.json"), saved);

    const Ran imported = Run("save import - --data-dir " + data.string());
    EXPECT_NE(imported.status, 0) << "an import takes the lock too";
    // Released by hand, not by the destructor, because the run after it needs the folder free
    // while `held` is still in scope.
    held.Release();
    EXPECT_EQ(Run(Play()).status, 0) << "free again once released";
}

// A game started in the background on the test's folder, with no end but a signal; its error
// output goes to `err`.
pid_t StartGame(const fs::path& data, const fs::path& err, const fs::path& resources,
                bool autoplay) {
    const pid_t child = ::fork();
    if (child == 0) {
        const std::string dir = data.string();
        const std::string res = resources.string();
        const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(errFd, 2);
        const int devNull = ::open("/dev/null", O_RDWR);
        ::dup2(devNull, 0);
        ::dup2(devNull, 1);
        ::execl(DASHLINE_BINARY, DASHLINE_BINARY, "--headless",
                autoplay ? "--autoplay" : "--headless", "--data-dir", dir.c_str(), "--resources",
                res.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

// Waits up to 30 s for `done`.
bool WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 600; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

// Stops every thread of `game` and waits until the kernel says they all are.
bool HoldStill(pid_t game) {
    if (::kill(game, SIGSTOP) != 0) return false;
    const fs::path tasks = fs::path("/proc") / std::to_string(game) / "task";
    return WaitFor([&] {
        for (const auto& task : fs::directory_iterator(tasks)) {
            const std::string stat = Slurp(task.path() / "stat");
            const auto close = stat.rfind(')');
            if (close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] != 'T')
                return false;
        }
        return true;
    });
}

// The exit status after SIGTERM, or -1 when the game did not exit by itself.
int StopGame(pid_t game) {
    ::kill(game, SIGCONT);
    ::kill(game, SIGTERM);
    int raw = 0;
    if (::waitpid(game, &raw, 0) != game || !WIFEXITED(raw)) return -1;
    return WEXITSTATUS(raw);
}

int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Deleting the data folder under a running game takes its lock file along. The game makes the
// folder again and takes the lock again before it writes, so a second game started then is
// refused; when a second game got there first, the first saves nothing more and says so once.
TEST_F(HostileInputsTest, AFolderDeletedUnderAGameIsLockedAgainOrLeftToTheGameThatTookIt) {
    const fs::path save = data / "settings.json";
    const fs::path fixtures = fs::path(DASHLINE_FIXTURES_DIR) / "state";
    {
        SCOPED_TRACE("locked again");
        // Autoplay and the autosave write all the time: a write may be cut by the deletion (and
        // is then tried again), which is what a player deleting the folder would meet.
        const pid_t first = StartGame(data, root / "first.err", fixtures, true);
        ASSERT_GT(first, 0);
        ASSERT_TRUE(WaitFor([&] { return fs::exists(save); })) << Slurp(root / "first.err");
        ASSERT_TRUE(HoldStill(first));
        fs::remove_all(data);
        ::kill(first, SIGCONT);
        // Its next autosave makes the folder again, lock first.
        EXPECT_TRUE(WaitFor([&] { return fs::exists(save); })) << Slurp(root / "first.err");
        EXPECT_TRUE(fs::exists(data / platform::DataDirLock::kFileName));
        const Ran second = Run(Play());
        EXPECT_EQ(second.status, 1) << second.err;
        EXPECT_NE(second.err.find("in use by process " + std::to_string(first)), std::string::npos)
            << second.err;
        EXPECT_EQ(StopGame(first), 0) << "its final save went to the folder made again";
        const std::string err = Slurp(root / "first.err");
        EXPECT_EQ(CountOf(err, "locked it again"), 1) << err;
        platform::SettingsStore disk;
        EXPECT_EQ(disk.Read(data), platform::SettingsStore::OpenResult::Loaded);
        EXPECT_TRUE(disk.HasKey(SaveMgr::kInventory));
    }
    {
        SCOPED_TRACE("taken by another game");
        // Without autoplay or autosave a game writes its save when the lobby opens and at quit
        // only, so neither is held still inside a write.
        const fs::path quiet = root / "quiet";
        fs::copy(fixtures, quiet, fs::copy_options::recursive);
        std::ofstream(quiet / "Json" / "dashline-config.json") << R"({"autosaveSec": 0})";
        fs::remove_all(data);
        const pid_t first = StartGame(data, root / "first.err", quiet, false);
        ASSERT_GT(first, 0);
        ASSERT_TRUE(WaitFor([&] { return fs::exists(save); })) << Slurp(root / "first.err");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_TRUE(HoldStill(first));
        fs::remove_all(data);
        const pid_t second = StartGame(data, root / "second.err", quiet, false);
        ASSERT_GT(second, 0);
        ASSERT_TRUE(WaitFor([&] { return fs::exists(save); })) << Slurp(root / "second.err");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_TRUE(HoldStill(second));
        const std::string secondsSave = Slurp(save);
        ASSERT_EQ(::kill(first, SIGCONT), 0);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        // It played on; its final save finds the folder taken, leaves it and says so.
        EXPECT_EQ(StopGame(first), 1) << "its play since then is not saved";
        const std::string err = Slurp(root / "first.err");
        EXPECT_EQ(CountOf(err, "has taken it since"), 1) << err;
        EXPECT_NE(err.find("process " + std::to_string(second) + " (another game?)"),
                  std::string::npos)
            << err;
        EXPECT_EQ(CountOf(err, "error: "), 1) << "said once, nothing else failed: " << err;
        EXPECT_EQ(Slurp(save), secondsSave)
            << "the first game wrote nothing in the second's folder";
        EXPECT_EQ(StopGame(second), 0) << Slurp(root / "second.err");
        platform::SettingsStore disk;
        EXPECT_EQ(disk.Read(data), platform::SettingsStore::OpenResult::Loaded);
    }
}

TEST_F(HostileInputsTest, AnImportKeepsTheSaveItReplaces) {
    GoodSave();
    const std::string before = Slurp(data / "settings.json");
    const Ran exported = Run("save export --data-dir " + data.string() + " --resources " +
                             DASHLINE_FIXTURES_DIR + "/state");
    ASSERT_EQ(exported.status, 0) << exported.err;
    std::ofstream(root / "line") << exported.out;
    const std::string cmd = std::string(DASHLINE_BINARY) + " save import - --data-dir " +
                            data.string() + " --resources " + DASHLINE_FIXTURES_DIR + "/state <" +
                            (root / "line").string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int backups = 0;
    for (const auto& entry : fs::directory_iterator(data)) {
        if (entry.path().filename().string().rfind("settings.json.before-import-", 0) != 0)
            continue;
        ++backups;
        EXPECT_EQ(Slurp(entry.path()), before);
    }
    EXPECT_EQ(backups, 1);
}

// ---- tables ---------------------------------------------------------------------------------

struct TableCase {
    const char* name;
    const char* file;
    std::string text;  // empty: the file is removed
    // A part of stderr that must appear: which table failed, or which key in it.
    const char* says;
};

TEST_F(HostileInputsTest, ABrokenTableStopsTheGameAtStartWithItsLineAndTheSaveUntouched) {
    const fs::path shipped = fs::path(DASHLINE_FIXTURES_DIR) / "state" / "Json";
    // The table with every `from` replaced by `to`.
    auto edited = [&](const char* file, const std::string& from, const std::string& to) {
        std::string text = Slurp(shipped / file);
        EXPECT_NE(text.find(from), std::string::npos) << from;
        for (auto at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        return text;
    };
    const TableCase cases[] = {
        {"an empty level table", "level.json", " ", "fail level: Json/level"},
        {"a broken arena table", "arena.json", "{\"arena\": {", "fail arena: Json/arena"},
        {"a missing trainer table", "trainer.json", "",
         "fail trainer: Json/trainer: the table file is missing"},
        {"no free arena", "arena.json",
         edited("arena.json", "\"unlockCost\": 0", "\"unlockCost\": 7"),
         "key 'unlockCost': no arena is free"},
        {"a short stat list", "base-stat.json",
         edited("base-stat.json", "\"baseCost\": \"50,20,10,200,30\"", "\"baseCost\": \"50,20\""),
         "key 'baseCost'"},
        // Values that load but would make gold infinite or negative: the save written from them
        // would be thrown away by the next start.
        {"a gold constant of 1e308", "setting.json",
         edited("setting.json", "\"moneyConst\": 0.5", "\"moneyConst\": 1e308"),
         "key 'moneyConst': 1e+308 is beyond"},
        {"a negative gold constant", "setting.json",
         edited("setting.json", "\"moneyConst\": 0.5", "\"moneyConst\": -1.0"),
         "key 'moneyConst': -1 is negative"},
        // What `tables check` fails, the game refuses too.
        {"an unknown trainer", "arena.json",
         edited("arena.json", "\"trainers\": \"coach\"}", "\"trainers\": \"coach,nobody\"}"),
         "no trainer record 'nobody'"},
        {"a FIFO", "level.json", "<fifo>", "level.json is a pipe, not a file"},
    };
    GoodSave();
    const auto saved = Snapshot(data);
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path copy = root / "res";
        fs::remove_all(copy);
        fs::create_directories(copy);
        fs::copy(shipped, copy / "Json");
        if (c.text.empty() || c.text == "<fifo>") fs::remove(copy / "Json" / c.file);
        if (c.text == "<fifo>")
            ASSERT_EQ(::mkfifo((copy / "Json" / c.file).c_str(), 0600), 0);
        else if (!c.text.empty())
            std::ofstream(copy / "Json" / c.file, std::ios::trunc) << c.text;
        const Ran checked = Run("tables check --resources " + copy.string());
        EXPECT_EQ(checked.status, 1) << "the same verdict as the game's";
        EXPECT_NE(checked.out.find(c.says), std::string::npos) << checked.out;
        const Ran r = Run("--headless --frames 5 --data-dir " + data.string() + " --resources " +
                          copy.string());
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(Snapshot(data), saved) << "the save is untouched";
    }
}

TEST_F(HostileInputsTest, AWarningOfTheTablesIsAWarningForTheGameToo) {
    // A missing caption shows an empty text: `tables check` passes with a warning, the game plays.
    const fs::path copy = root / "res";
    fs::create_directories(copy);
    fs::copy(fs::path(DASHLINE_FIXTURES_DIR) / "state" / "Json", copy / "Json");
    const Ran checked = Run("tables check --resources " + copy.string());
    EXPECT_EQ(checked.status, 0) << checked.out;
    EXPECT_NE(checked.out.find("warn caption-en"), std::string::npos) << checked.out;
    const Ran played =
        Run("--headless --frames 5 --data-dir " + data.string() + " --resources " + copy.string());
    EXPECT_EQ(played.status, 0) << played.err;
    EXPECT_NE(played.err.find("warning: tables: warn caption-en"), std::string::npos) << played.err;
}

// ---- arguments ------------------------------------------------------------------------------

TEST_F(HostileInputsTest, ArgumentsThatWouldMeanNoLimitOrTheRealSaveAreRefused) {
    const char* cases[] = {"--seconds nan",
                           "--seconds inf",
                           "--seconds 1e308",
                           "--seconds -1",
                           "--frames 99999999999999999999",
                           "--frames 1.5x",
                           "--data-dir ''",
                           "save show --data-dir ''",
                           "save frobnicate"};
    for (const char* args : cases) {
        SCOPED_TRACE(args);
        const Ran r = Run(std::string("--headless ") + args);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // sim takes the same range checks as play; a seed must fit in 64 bits.
    for (const char* args :
         {"sim --hours nan", "sim --hours 1e308", "sim --idle-days 1e9", "sim --visit-minutes inf",
          "--seed 18446744073709551616", "--seed -1", "sim --seed 99999999999999999999"}) {
        SCOPED_TRACE(args);
        const Ran r = Run(args);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    EXPECT_NE(Run("save frobnicate").err.find("unknown command 'save frobnicate'"),
              std::string::npos);
    const Ran help = Run("play --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--data-dir"), std::string::npos) << help.out;
}

TEST_F(HostileInputsTest, StandardInputIsReadUpToItsCap) {
    const std::string import = "save import - --data-dir " + data.string() + " --resources " +
                               DASHLINE_FIXTURES_DIR + "/state";
    for (const std::string& command : {std::string("save decode -"), import}) {
        SCOPED_TRACE(command);
        const Ran r = Run(
            "sh -c 'exec " + std::string(DASHLINE_BINARY) + " " + command + " </dev/zero'", false);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find("standard input holds more than 16777216 bytes"), std::string::npos)
            << r.err;
        EXPECT_EQ(ErrorLines(r.err), 1) << r.err;
    }
}

// ---- signals --------------------------------------------------------------------------------

TEST_F(HostileInputsTest, ASignalQuitsLikeTheWindowAndTheFinalSaveIsWritten) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        fs::remove_all(data);
        fs::create_directories(data);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const std::string dir = data.string();
            const std::string res = std::string(DASHLINE_FIXTURES_DIR) + "/state";
            const int devNull = ::open("/dev/null", O_WRONLY);
            ::dup2(devNull, 2);
            ::execl(DASHLINE_BINARY, DASHLINE_BINARY, "--headless", "--log-level", "none",
                    "--data-dir", dir.c_str(), "--resources", res.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // No limit: only the signal ends it. Wait for the lock file, which it writes at start.
        for (int i = 0; i < 600 && !fs::exists(data / "dashline.lock"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ASSERT_EQ(::kill(child, signal), 0);
        int raw = 0;
        ASSERT_EQ(::waitpid(child, &raw, 0), child);
        ASSERT_TRUE(WIFEXITED(raw)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(raw), 0);
        // A first run writes nothing until it saves: the store on disk is the final save.
        platform::SettingsStore disk;
        ASSERT_EQ(disk.Read(data), platform::SettingsStore::OpenResult::Loaded);
        EXPECT_TRUE(disk.HasKey(SaveMgr::kAccountData));
        EXPECT_TRUE(disk.HasKey(SaveMgr::kInventory));
    }
}

// ---- values inside a save -------------------------------------------------------------------

struct ValueCase {
    const char* name;
    std::string_view key;
    // Called inside the loop, so each text is encoded when its case runs.
    std::function<std::string()> text;
    const char* field;  // named in the error line
};

// Builds a save text that decodes well and is wrong in one value alone: take the base data, apply
// the edit, encode it with the game's own encoder. Callers name Data, since it can't be deduced
// from lambdas passed as std::function.
template <class Data>
std::string With(std::function<void(Data&)> edit, std::function<Data()> base) {
    Data d = base();
    edit(d);
    return SaveMgr::EncodeClassData(d);
}

TEST_F(HostileInputsTest, AbsurdValuesInASaveAreDamagedLikeAnUndecodableText) {
    game::InvenData good;
    {
        game::GameInfo info;
        info.FirstSetting();
        good = info.invenInfo().data();
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto inven = [&](std::function<void(game::InvenData&)> edit) {
        return [=] { return With<game::InvenData>(edit, [=] { return good; }); };
    };
    const ValueCase cases[] = {
        {"NaN gold", SaveMgr::kInventory, inven([=](auto& d) { d._currBalance = nan; }),
         "_currBalance"},
        {"infinite gems", SaveMgr::kInventory, inven([](auto& d) { d._gem = HUGE_VAL; }), "_gem"},
        {"negative gems", SaveMgr::kInventory, inven([](auto& d) { d._gem = -5; }), "_gem"},
        {"level -5", SaveMgr::kInventory, inven([](auto& d) { d._level = -5; }), "_level"},
        {"level 0", SaveMgr::kInventory, inven([](auto& d) { d._level = 0; }), "_level"},
        {"level 0.5", SaveMgr::kInventory, inven([](auto& d) { d._level = 0.5; }), "_level"},
        {"level 1e300", SaveMgr::kInventory, inven([](auto& d) { d._level = 1e300; }), "_level"},
        {"NaN experience", SaveMgr::kInventory, inven([=](auto& d) { d._exp = nan; }), "_exp"},
        {"a NaN stat", SaveMgr::kInventory,
         inven([=](auto& d) { d._arenas[0]._baseStat._stats[game::StatType::V] = nan; }),
         "stat 2 level"},
        {"a stat at level 0", SaveMgr::kInventory,
         inven([](auto& d) { d._arenas[0]._baseStat._stats[game::StatType::HP] = 0; }),
         "stat 3 level"},
        {"a trainer at level 1e9", SaveMgr::kInventory,
         inven([](auto& d) { d._arenas[0]._trainers[0]._level = 1e9; }), "above the table maximum"},
        {"a trainer at level -3", SaveMgr::kInventory,
         inven([](auto& d) { d._arenas[0]._trainers[0]._level = -3; }), "trainer 'coach' level"},
        // Ids are checked against the tables like values.
        {"an arena the tables lack", SaveMgr::kInventory,
         inven([](auto& d) { d._arenas[0]._arena = "meadoX"; }),
         "arena 'meadoX' is not in the arena table"},
        {"a trainer the tables lack", SaveMgr::kInventory,
         inven([](auto& d) { d._arenas[0]._trainers[0]._id = "nobody"; }),
         "trainer 'nobody' is not in the trainer table"},
        {"a character the tables lack", SaveMgr::kStore,
         [] {
             return With<game::StoreData>(
                 [](auto& d) {
                     d._charList = {1, 777};
                     d._useChar = 1;
                 },
                 [] { return game::StoreData{}; });
         },
         "character 777, which the character table lacks"},
        {"a character in use that is not owned", SaveMgr::kStore,
         [] {
             return With<game::StoreData>(
                 [](auto& d) {
                     d._charList = {1};
                     d._useChar = -1;
                 },
                 [] { return game::StoreData{}; });
         },
         "_useChar -1 is not an owned character"},
        {"negative play time", SaveMgr::kAccountData,
         [] {
             return With<game::AccountData>([](auto& d) { d._totalPlaySec = -60; },
                                            [] { return game::AccountData{}; });
         },
         "_totalPlaySec"},
        {"a negative quest count", SaveMgr::kQuest,
         [] {
             return With<game::QuestsData>(
                 [](auto& d) {
                     d._list.push_back({1, -4, false});
                 },
                 [] { return game::QuestsData{}; });
         },
         "_count of quest 1"},
    };
    ASSERT_EQ(good._arenas[0]._trainers[0]._id, "coach");
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::SettingsStore store;  // a fresh one per case, texts kept aside included
        platform::SettingsStore::SetCurrent(&store);
        errors.clear();
        const std::string text = c.text();
        SaveMgr::SaveString(c.key, text);
        game::GameInfo info;
        info.FirstSetting();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.field), std::string::npos) << errors[0];
        EXPECT_FALSE(SaveMgr::ExistValue(c.key)) << "a new one starts";
        EXPECT_EQ(store.KeptAside(c.key).back().text, text) << "the text is kept";
        EXPECT_TRUE(std::isfinite(info.invenInfo().Balance()));
        EXPECT_EQ(info.invenInfo().Level(), 1);

        // The text copy (what `save import` stores) refuses the same.
        bool synced = true;
        if (c.key == SaveMgr::kInventory) synced = info.invenInfo().SyncClouadData(text);
        if (c.key == SaveMgr::kAccountData) synced = info.accountInfo().SyncClouadData(text);
        if (c.key == SaveMgr::kQuest) synced = info.questInfo().SyncClouadData(text);
        if (c.key == SaveMgr::kStore) synced = info.storeInfo().SyncClouadData(text);
        EXPECT_FALSE(synced);
        platform::SettingsStore::SetCurrent(&this->store);
    }
}

TEST_F(HostileInputsTest, EveryDamagedTextIsKeptInAFileOfItsOwnUpToTheCap) {
    platform::SettingsStore disk;
    disk.Open(data);
    platform::SettingsStore::SetCurrent(&disk);
    const int tries = platform::SettingsStore::kMaxKeptPerName + 2;
    for (int i = 0; i < tries; ++i) {
        disk.SetString(SaveMgr::kStore, "damage number " + std::to_string(i));
        game::GameInfo info;
        info.FirstSetting();
        EXPECT_FALSE(disk.HasKey(SaveMgr::kStore));
    }
    const auto kept = disk.KeptAside(SaveMgr::kStore);
    ASSERT_EQ(kept.size(), static_cast<size_t>(platform::SettingsStore::kMaxKeptPerName));
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[i].text, "damage number " + std::to_string(i));
    // A huge damaged text is cut to the cap, and the store itself never holds it.
    disk.SetString(SaveMgr::kEtc, std::string(3u << 20, 'x'));
    {
        game::GameInfo info;
        info.FirstSetting();
    }
    ASSERT_EQ(disk.KeptAside(SaveMgr::kEtc).size(), 1u);
    EXPECT_EQ(disk.KeptAside(SaveMgr::kEtc)[0].text.size(), platform::SettingsStore::kMaxKeptBytes);
    ASSERT_TRUE(disk.Flush());
    EXPECT_LT(fs::file_size(data / "settings.json"), 64u << 10);
    // An older version's "<key>.damaged" value moves out of the store into a file.
    disk.SetString("quest.damaged", "from an older version");
    {
        game::GameInfo info;
        info.FirstSetting();
    }
    EXPECT_FALSE(disk.HasKey("quest.damaged"));
    ASSERT_EQ(disk.KeptAside(SaveMgr::kQuest).size(), 1u);
    EXPECT_EQ(disk.KeptAside(SaveMgr::kQuest)[0].text, "from an older version");
    platform::SettingsStore::SetCurrent(&store);
}

}  // namespace
