/*
 * Drives a SettingsStore against real files in a temporary folder, then checks what it returns,
 * what it logs and what is left on disk. Def() ties a store to the fixture: a clock that moves
 * when a test moves it, and a hook that sees the write steps and can fail one or change the folder
 * in the middle of it. Log lines collect in problems_, and GoldIn() reads a file back through a
 * separate store, so a test compares memory, log and disk after each stage. Tests about a second
 * game take another DataDirLock inside this same process. The derived fixtures add a folder that
 * already has copies, and environment variables that are put back afterwards.
 */
#include "platform/store/settings_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/app/debug.h"
#include "platform/store/data_dir_lock.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::Debug;
using platform::LogLevel;
using platform::SettingsCodec;
using platform::SettingsStore;
using platform::SettingsStoreDef;
using platform::WriteStep;
using OpenResult = SettingsStore::OpenResult;

// Returns the raw bytes, so a test can compare whole files. A file that cannot be opened reads as
// an empty string, the same as an empty file.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole content. The stream is a temporary that closes at the end of the statement,
// so the bytes can be read by the time this returns. It does not create a missing folder.
void WriteFile(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Names of everything in `dir`, to prove what a step left behind.
std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // A directory iterator gives names in no set order. Sorting lets two listings, or a listing
    // and a literal, be compared directly.
    std::sort(names.begin(), names.end());
    return names;
}

// Owns the temporary root, the hand-moved clock and the records of steps and problems. Stores made
// from Def() call back into this object, so they must be gone before it is.
class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/dashline-store-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        // The data folder is named here but not created, so a store's first Open() in a test meets
        // a path that does not exist yet.
        dir_ = root_ / "data";
        oldLevel_ = Debug::Level();
        // The level is process-wide, so TearDown() restores the old one. The tests count on the
        // sink below still getting warnings and errors at this level.
        Debug::SetLevel(LogLevel::None);
        Debug::SetSink([this](LogLevel level, std::string_view text) {
            // Plain log lines are dropped, so a test can demand an exact number of problems
            // without counting routine messages.
            if (level != LogLevel::Log) problems_.emplace_back(text);
        });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it is taken out before the fixture goes
        // away.
        Debug::SetSink({});
        Debug::SetLevel(oldLevel_);
        fs::remove_all(root_);
    }

    // Both callbacks look up now_ and hook_ when they are called, so a test may change either one
    // after the store has been built and opened.
    SettingsStoreDef Def() {
        return {.clock = [this] { return now_; },
                .faultHook =
                    [this](WriteStep step, const fs::path& file) {
                        // The step is noted before the hook decides, so a step that is made to
                        // fail is recorded too.
                        steps_.emplace_back(step, file.filename().string());
                        // Returning false makes the step fail. With no hook set, each step goes
                        // ahead.
                        return hook_ ? hook_(step, file) : true;
                    }};
    }
    int CountSteps(WriteStep step) const {
        return static_cast<int>(std::count_if(steps_.begin(), steps_.end(),
                                              [&](const auto& s) { return s.first == step; }));
    }
    // Writes `gold` through a store at the current clock and closes it.
    void SaveGold(int32_t gold) {
        SettingsStore store(Def());
        store.Open(dir_);
        store.SetInt("gold", gold);
        ASSERT_TRUE(store.Flush());
    }
    // Copies the file to a folder of its own under the name of a main file, so that a numbered
    // copy such as settings.json.1 can be loaded the same way and opening it cannot alter the
    // folder under test. The probe store does not use Def(), so its work stays out of steps_. A
    // result of -1 means the file has no int under "gold".
    int32_t GoldIn(const fs::path& file) {
        SettingsStore probe;
        fs::path copyDir = root_ / "probe";
        fs::create_directories(copyDir);
        fs::copy_file(file, copyDir / "settings.json", fs::copy_options::overwrite_existing);
        EXPECT_EQ(probe.Open(copyDir), OpenResult::Loaded) << file;
        return probe.GetInt("gold", -1);
    }

    fs::path root_, dir_;
    LogLevel oldLevel_{};
    std::vector<std::string> problems_;  // warning and error lines
    // A fixed start, 18:45 UTC on 22 December 2026. Time stands still unless a test adds to it,
    // which makes the copy minute, the retry delay and the time stamps in file names exact.
    std::chrono::system_clock::time_point now_ =
        std::chrono::sys_days{std::chrono::year{2026} / 12 / 22} + 18h + 45min;
    std::function<bool(WriteStep, const fs::path&)> hook_;
    // Each step with the bare file name it was for, in the order the steps were reached.
    std::vector<std::pair<WriteStep, std::string>> steps_;
};

TEST_F(SettingsStoreTest, AllKindsSurviveAReopen) {
    std::string longText;
    // Builds 200,000 characters by cycling through 14, with '+', '/' and '=' among them, to show
    // that a long value comes back uncut.
    for (int i = 0; i < 200'000; ++i) longText += "QUJDREVGR0g+/="[i % 14];
    const std::string hangul = "달리기 골드 🏃 é";
    // The length is given because the text has a NUL as its second character, and a string built
    // from the bare literal would stop there after "a". The 8 characters also include a newline,
    // quotes and a backslash, which JSON must escape.
    const std::string withNul("a\0b\n\"q\"\\", 8);
    {
        SettingsStore store(Def());
        EXPECT_EQ(store.Open(dir_), OpenResult::Fresh);
        store.SetInt("min", INT32_MIN);
        store.SetInt("max", INT32_MAX);
        store.SetFloat("tenth", 0.1f);
        // Below the smallest normal float, about 1.18e-38, so the text form must keep a subnormal
        // value exactly.
        store.SetFloat("tiny", 1e-38f);
        store.SetFloat("negzero", -0.0f);
        store.SetString(hangul, hangul);
        store.SetString("long", longText);
        store.SetString("nul", withNul);
        store.SetString("empty", "");
        ASSERT_TRUE(store.Flush());
    }
    SettingsStore store(Def());
    ASSERT_EQ(store.Open(dir_), OpenResult::Loaded);
    // Nine keys were set above, one of them named with non-ASCII text.
    EXPECT_EQ(store.Count(), 9u);
    EXPECT_EQ(store.GetInt("min"), INT32_MIN);
    EXPECT_EQ(store.GetInt("max"), INT32_MAX);
    EXPECT_EQ(store.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(store.GetFloat("tiny"), 1e-38f);
    // -0.0f == 0.0f is true, so an equality check would pass even if the sign had been lost.
    EXPECT_TRUE(std::signbit(store.GetFloat("negzero")));
    EXPECT_EQ(store.GetString(hangul), hangul);
    EXPECT_EQ(store.GetString("long"), longText);
    EXPECT_EQ(store.GetString("nul"), withNul);
    // GetString() gives "" for an absent key as well, so only HasKey() can show that the empty
    // value was stored.
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_FALSE(store.dirty());
    EXPECT_TRUE(problems_.empty());
}

// The lock lives on the lock file: a folder deleted under the game (or only its lock file) would
// leave the next write unguarded. The write takes the lock again first, so another game is then
// refused as at start.
TEST_F(SettingsStoreTest, AFolderDeletedUnderTheStoreIsLockedAgainBeforeTheNextWrite) {
    // The lock check has to hold whether the write runs in the calling thread or on the store's
    // own, so the whole scenario runs once for each.
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "written in the background" : "written inline");
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        problems_.clear();
        platform::DataDirLock lock;
        std::string why;
        ASSERT_TRUE(lock.Acquire(dir_, why)) << why;
        SettingsStoreDef def = Def();
        def.backgroundWrites = background;
        SettingsStore store(std::move(def));
        store.Open(dir_);
        store.SetInt("gold", 1);
        ASSERT_TRUE(store.Flush());

        // The first removal takes the saves and the lock file together, the second takes the lock
        // file alone. The store has to notice both before it writes.
        const std::function<void()> removals[] = {
            [&] { fs::remove_all(dir_); },
            [&] { fs::remove(dir_ / platform::DataDirLock::kFileName); },
        };
        int32_t gold = 1;
        for (const auto& remove : removals) {
            remove();
            // A new value makes the store dirty, so Flush() has something to write: 2 after the
            // first removal, 3 after the second.
            store.SetInt("gold", ++gold);
            ASSERT_TRUE(store.Flush()) << (problems_.empty() ? "" : problems_.back());
            EXPECT_EQ(GoldIn(dir_ / "settings.json"), gold);
            // A second lock object in this process stands in for another game. It must be refused,
            // and the reason must name this process as the holder.
            platform::DataDirLock other;
            EXPECT_FALSE(other.Acquire(dir_, why)) << "the folder is locked again";
            EXPECT_NE(why.find("in use by process " + std::to_string(::getpid())),
                      std::string::npos)
                << why;
            ASSERT_FALSE(problems_.empty());
            EXPECT_NE(problems_.back().find("locked it again"), std::string::npos)
                << problems_.back();
        }
        EXPECT_EQ(problems_.size(), 2u) << "one warning each time, no error";
        EXPECT_FALSE(platform::DataDirLock::Lost());
        // The folder seen here is the one the store made again after the first removal, since the
        // second removed only the lock file. It must be open to its owner and to nobody else.
        EXPECT_EQ(fs::status(dir_).permissions() & fs::perms::all, fs::perms::owner_all);
    }
}

// When another game took the folder made again before this one wrote, this one leaves it alone:
// no write, no kept text, one error line, and the changes stay in memory.
TEST_F(SettingsStoreTest, AFolderTakenByAnotherGameStopsTheSavingWithOneLine) {
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "written in the background" : "written inline");
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        problems_.clear();
        platform::DataDirLock lock;
        std::string why;
        ASSERT_TRUE(lock.Acquire(dir_, why)) << why;
        SettingsStoreDef def = Def();
        def.backgroundWrites = background;
        SettingsStore store(std::move(def));
        store.Open(dir_);
        store.SetInt("gold", 1);
        ASSERT_TRUE(store.Flush());

        // The old lock object now refers to a lock file that is gone. The folder made in its place
        // has no lock yet, so otherGame can take it.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        platform::DataDirLock otherGame;
        ASSERT_TRUE(otherGame.Acquire(dir_, why)) << why;
        // 99 is a value this store never sets, so finding it later proves that the file was not
        // overwritten.
        WriteFile(dir_ / "settings.json", SettingsCodec::Encode({{"gold", int32_t{99}}}));
        // Taken after the other game has its lock and its save in place, so any file added or
        // removed by our store would show up as a difference.
        const std::vector<std::string> before = Listing(dir_);

        store.SetInt("gold", 2);
        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(store.savingStopped());
        EXPECT_TRUE(platform::DataDirLock::Lost());
        ASSERT_EQ(problems_.size(), 1u);
        EXPECT_NE(problems_[0].find("another game?) has taken it since"), std::string::npos)
            << problems_[0];
        EXPECT_NE(problems_[0].find("process " + std::to_string(::getpid())), std::string::npos)
            << problems_[0];
        now_ += 1h;  // past any retry delay
        store.SetInt("gold", 3);
        // With the clock an hour on, a refusal here comes from the stopped saving and not from
        // waiting to retry.
        EXPECT_FALSE(store.FlushIfDirty());
        EXPECT_FALSE(store.Flush());
        std::string where;
        // Keeping a damaged text aside would also put a file in the folder, so it has to be
        // refused like a save.
        EXPECT_FALSE(store.KeepAside("inventory", "damaged", where, why));
        EXPECT_EQ(problems_.size(), 1u) << "said once: " << problems_.back();
        EXPECT_EQ(Listing(dir_), before);
        EXPECT_EQ(GoldIn(dir_ / "settings.json"), 99) << "the other game's save stays";
        EXPECT_EQ(store.GetInt("gold"), 3) << "the game goes on in memory";
        // Lost() is asked of the class and not of one lock, so the state must be cleared by the
        // release, or it would carry over into the next round.
        lock.Release();
        EXPECT_FALSE(platform::DataDirLock::Lost());
    }
}

// A write that stalls after its first look at the folder (a stopped process, a slow disk) while
// the folder is deleted and another game takes it: its renames go by name, so the folder is
// looked at again before each one, and the other game's save is left alone.
TEST_F(SettingsStoreTest, AWriteThatStallsWhileAnotherGameTakesTheFolderLandsNowhere) {
    // Three moments for the takeover: before the temporary file is written, before it is synced,
    // and when the main file's rename is done but its copy is still to come.
    for (const WriteStep stall : {WriteStep::WriteTemp, WriteStep::SyncTemp, WriteStep::SyncDir}) {
        SCOPED_TRACE(static_cast<int>(stall));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        problems_.clear();
        platform::DataDirLock lock;
        std::string why;
        ASSERT_TRUE(lock.Acquire(dir_, why)) << why;
        platform::DataDirLock otherGame;
        bool stalled = false;
        SettingsStoreDef def = Def();
        // Runs inside Flush(), so the folder changes hands between two steps of one write. It
        // returns true so that the store itself has to detect the change and stop.
        hook_ = [&](WriteStep step, const fs::path&) {
            // The first such step is the main file's: with SyncDir, after its rename.
            if (step == stall && !stalled) {
                stalled = true;
                fs::remove_all(dir_);
                fs::create_directories(dir_);
                EXPECT_TRUE(otherGame.Acquire(dir_, why)) << why;
                WriteFile(dir_ / "settings.json", SettingsCodec::Encode({{"gold", int32_t{99}}}));
            }
            return true;
        };
        SettingsStore store(std::move(def));
        store.Open(dir_);
        store.SetInt("gold", 1);
        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(stalled);
        EXPECT_TRUE(store.savingStopped());
        EXPECT_EQ(GoldIn(dir_ / "settings.json"), 99) << "the other game's save stays";
        // In the SyncDir round the main file was already renamed in the old folder. What is left
        // to stop is the first numbered copy, which would otherwise land in the other game's
        // folder.
        EXPECT_FALSE(fs::exists(dir_ / "settings.json.1")) << "no copy of ours in its folder";
        ASSERT_FALSE(problems_.empty());
        EXPECT_NE(problems_.back().find("has taken it since"), std::string::npos)
            << problems_.back();
        // Other lines may come before it, depending on the step that stalled, so this counts the
        // takeover message alone and wants it exactly once.
        EXPECT_EQ(std::count_if(problems_.begin(), problems_.end(),
                                [](const std::string& p) {
                                    return p.find("has taken it since") != std::string::npos;
                                }),
                  1);
        // The hook refers to locals of this round, so it is cleared before they go out of scope.
        hook_ = {};
    }
}

TEST_F(SettingsStoreTest, AnotherKindReadsAsTheFallbackAndSettingReplacesTheKind) {
    // Never opened: getting and setting work in memory without a folder.
    SettingsStore store;
    store.SetInt("n", 7);
    store.SetString("s", "x");
    // A stored int is not converted. Asking for 7 as a float gives the fallback 0.0f, not 7.0f.
    EXPECT_EQ(store.GetFloat("n"), 0.0f);
    EXPECT_EQ(store.GetString("n"), "");
    EXPECT_EQ(store.GetInt("s"), 0);
    EXPECT_EQ(store.GetInt("s", 5), 5);
    EXPECT_EQ(store.GetFloat("absent", 1.0f), 1.0f);
    store.SetFloat("n", 2.5f);
    // One key holds one kind at a time, so the int 7 is gone once the float is set.
    EXPECT_EQ(store.GetInt("n"), 0);
    EXPECT_EQ(store.GetFloat("n"), 2.5f);
}

TEST_F(SettingsStoreTest, NothingIsWrittenUntilSomethingChanges) {
    SettingsStore store(Def());
    ASSERT_EQ(store.Open(dir_), OpenResult::Fresh);
    // Reading an absent key, deleting it and clearing an empty store must all leave the store
    // clean.
    store.GetInt("gold");
    store.DeleteKey("gold");
    store.DeleteAll();
    EXPECT_TRUE(store.FlushIfDirty());
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(fs::exists(dir_)) << "a first start must not even create the folder";

    store.SetInt("gold", 3);
    store.SetString("name", "a");
    EXPECT_TRUE(store.FlushIfDirty());
    // One save can write more than one temporary, for the main file and for a copy, so the test
    // keeps the count and later checks that it has not grown.
    const int writes = CountSteps(WriteStep::WriteTemp);
    EXPECT_GE(writes, 1);
    // Setting the values they already hold, or removing what is not there, is no change.
    store.SetInt("gold", 3);
    store.SetString("name", "a");
    store.DeleteKey("other");
    EXPECT_FALSE(store.dirty());
    EXPECT_TRUE(store.FlushIfDirty());
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(CountSteps(WriteStep::WriteTemp), writes);
    // The exact listing also proves that no .tmp file stayed behind.
    EXPECT_EQ(Listing(dir_), (std::vector<std::string>{"settings.json", "settings.json.1"}));
}

TEST_F(SettingsStoreTest, FailedStepKeepsTheOldFileAndLeavesNoTemporary) {
    for (WriteStep failing : {WriteStep::WriteTemp, WriteStep::SyncTemp, WriteStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(failing));
        fs::remove_all(dir_);
        // The hook is empty at this point in each round, so the starting file is written normally.
        SaveGold(1);
        const std::string before = ReadFile(dir_ / "settings.json");
        problems_.clear();

        SettingsStore store(Def());
        store.Open(dir_);
        store.SetInt("gold", 2);
        // Set after Open() and before Flush(), so the failure hits the save of gold 2 and not the
        // preparation.
        hook_ = [&](WriteStep step, const fs::path&) { return step != failing; };
        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(store.dirty());
        EXPECT_EQ(ReadFile(dir_ / "settings.json"), before);
        EXPECT_FALSE(fs::exists(dir_ / "settings.json.tmp"));
        EXPECT_EQ(problems_.size(), 2u) << "one line per attempt, two attempts";

        // Healed, but the frame loop waits out the retry delay; quit does not.
        hook_ = nullptr;
        // The clock has not moved since the failure, so the store is still waiting and stays
        // dirty.
        EXPECT_FALSE(store.FlushIfDirty());
        // Waiting exactly kRetryDelay is enough; the delay counts as over when it is reached.
        now_ += SettingsStore::kRetryDelay;
        EXPECT_TRUE(store.FlushIfDirty());
        EXPECT_FALSE(store.dirty());
        EXPECT_EQ(GoldIn(dir_ / "settings.json"), 2);
    }
}

// The game's store writes on a thread of its own: a frame only hands the bytes over, Flush()
// waits, and a failed write comes back to the main thread (its lines, the dirty flag, Flush()'s
// result) exactly as an inline one does. The disk sees the same atomic sequence.
TEST_F(SettingsStoreTest, BackgroundWritesEndOnDiskAtFlushAndReportFailuresBack) {
    SettingsStoreDef def = Def();
    def.backgroundWrites = true;
    SettingsStore store(std::move(def));
    store.Open(dir_);
    // Changes arrive faster than a disk write may finish. Each hand-over clears the dirty flag,
    // and only the last state, 200, has to be on disk after Flush().
    for (int32_t gold = 1; gold <= 200; ++gold) {
        store.SetInt("gold", gold);
        EXPECT_TRUE(store.FlushIfDirty()) << "handed to the writer";
        EXPECT_FALSE(store.dirty());
    }
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(GoldIn(dir_ / "settings.json"), 200) << "the last state is on disk after Flush";
    EXPECT_FALSE(fs::exists(dir_ / "settings.json.tmp"));
    EXPECT_TRUE(problems_.empty());

    // The writer may finish its failed write before Flush() looks, and Flush() then writes once
    // more on its own (quit does not wait out the retry delay): two attempts or four, each one
    // a line. The hook counts them on the writer's thread.
    std::atomic<int> failedRenames{0};
    hook_ = [&failedRenames](WriteStep step, const fs::path&) {
        if (step != WriteStep::Rename) return true;
        ++failedRenames;
        return false;
    };
    store.SetInt("gold", 500);
    EXPECT_TRUE(store.FlushIfDirty());
    EXPECT_FALSE(store.Flush()) << "the failure of the write is Flush's result";
    EXPECT_TRUE(store.dirty()) << "to be written again";
    EXPECT_GE(failedRenames.load(), 2) << "a failed rename is tried twice";
    EXPECT_EQ(problems_.size(), static_cast<size_t>(failedRenames.load()))
        << "one line per attempt, logged on the main thread";
    EXPECT_EQ(GoldIn(dir_ / "settings.json"), 200) << "the old file stays whole";

    // Flush() has waited for the writer, so no write is using the hook while it is replaced.
    hook_ = nullptr;
    EXPECT_FALSE(store.FlushIfDirty()) << "inside the retry delay";
    now_ += SettingsStore::kRetryDelay;
    EXPECT_TRUE(store.FlushIfDirty());
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(GoldIn(dir_ / "settings.json"), 500);
}

TEST_F(SettingsStoreTest, ACrashMidWriteLeavesTheOldFileAndTheTemporaryIsSweptAtOpen) {
    SaveGold(1);
    // Text cut off in the middle of a key, as a write that stopped part way would leave it. The
    // main file is whole, so Open() reports Loaded and not Recovered.
    WriteFile(dir_ / "settings.json.tmp", R"({"version":1,"valu)");
    SettingsStore store(Def());
    EXPECT_EQ(store.Open(dir_), OpenResult::Loaded);
    EXPECT_EQ(store.GetInt("gold"), 1);
    EXPECT_FALSE(fs::exists(dir_ / "settings.json.tmp"));
}

TEST_F(SettingsStoreTest, ReadBackMismatchIsRetriedAndNeverReportedAsSuccess) {
    SaveGold(1);
    SettingsStore store(Def());
    store.Open(dir_);
    store.SetInt("gold", 2);
    int tampered = 0;
    int tamperTimes = 1;
    hook_ = [&](WriteStep step, const fs::path& file) {
        // The file is replaced just before the store reads it back under its final name. The
        // replacement is well-formed and holds gold 9, so a check that it merely parses would
        // pass; the content has to be compared.
        if (step == WriteStep::ReadBack && file.filename() == "settings.json" &&
            tampered < tamperTimes) {
            ++tampered;
            WriteFile(file, R"({"version":1,"values":{"gold":{"i":9}}})");
        }
        return true;
    };
    EXPECT_TRUE(store.Flush()) << "the retry writes a good file";
    EXPECT_EQ(problems_.size(), 1u);
    EXPECT_EQ(GoldIn(dir_ / "settings.json"), 2);

    tampered = 0;
    // A save makes two attempts. Spoiling one lets the second succeed, while spoiling both uses
    // them up and Flush() must report failure.
    tamperTimes = 2;
    problems_.clear();
    store.SetInt("gold", 3);
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.dirty());
    ASSERT_EQ(problems_.size(), 2u);
    EXPECT_NE(problems_[0].find("differ"), std::string::npos) << problems_[0];
}

TEST_F(SettingsStoreTest, CopiesRotateAtMostOncePerMinuteAndThreeAreKept) {
    SettingsStore store(Def());
    store.Open(dir_);
    auto save = [&](int32_t gold) {
        store.SetInt("gold", gold);
        ASSERT_TRUE(store.FlushIfDirty());
    };
    save(1);  // the first write makes the first copy
    EXPECT_EQ(GoldIn(dir_ / "settings.json.1"), 1);
    now_ += 30s;
    save(2);
    // Only 30 seconds after the first copy, so gold 2 goes to the main file alone.
    EXPECT_EQ(GoldIn(dir_ / "settings.json.1"), 1);
    EXPECT_FALSE(fs::exists(dir_ / "settings.json.2"));
    // 30 + 31 = 61 seconds since the first copy, so the next save rotates: gold 1 moves to .2 and
    // gold 3 becomes .1. Gold 2 is never copied.
    now_ += 31s;
    save(3);
    EXPECT_EQ(GoldIn(dir_ / "settings.json.1"), 3);
    EXPECT_EQ(GoldIn(dir_ / "settings.json.2"), 1);
    for (int32_t gold : {4, 5, 6}) {
        // A gap of exactly 60 seconds is enough for a copy. Three rotations leave 6, 5 and 4 in
        // .1, .2 and .3 and push 3 and 1 out.
        now_ += 60s;
        save(gold);
    }
    EXPECT_EQ(GoldIn(dir_ / "settings.json"), 6);
    EXPECT_EQ(GoldIn(dir_ / "settings.json.1"), 6);
    EXPECT_EQ(GoldIn(dir_ / "settings.json.2"), 5);
    EXPECT_EQ(GoldIn(dir_ / "settings.json.3"), 4);
    EXPECT_FALSE(fs::exists(dir_ / "settings.json.4"));

    // A restart does not reset the minute.
    now_ += 10s;
    // A new store opens the folder 10 seconds after the last copy. It saves gold 7 to the main
    // file but leaves .1 at 6.
    SaveGold(7);
    EXPECT_EQ(GoldIn(dir_ / "settings.json.1"), 6);
    EXPECT_TRUE(problems_.empty());
}

// A store that lost a key (a damaged part started anew) keeps its copies, which still hold it,
// until a save holds that key again.
TEST_F(SettingsStoreTest, CopiesStayWhileAHeldKeyIsAbsent) {
    SettingsStore store(Def());
    store.Open(dir_);
    // Saves 61 seconds apart each make a copy, which leaves 3, 2 and 1 in .1, .2 and .3.
    for (int32_t gold : {1, 2, 3}) {
        store.SetInt("gold", gold);
        ASSERT_TRUE(store.FlushIfDirty());
        now_ += 61s;
    }
    ASSERT_EQ(GoldIn(dir_ / "settings.json.3"), 1);
    SettingsStore::Value value;
    // The index is the copy's number: 2 reads settings.json.2, which holds gold 2.
    ASSERT_TRUE(store.CopyValue(2, "gold", value));
    EXPECT_EQ(std::get<int32_t>(value), 2);
    EXPECT_FALSE(store.CopyValue(1, "gems", value)) << "a key the copy lacks";
    EXPECT_FALSE(store.CopyValue(4, "gold", value)) << "no fourth copy";

    store.DeleteKey("gold");
    store.HoldCopiesUntilStored("gold");
    EXPECT_TRUE(store.copiesHeld());
    // Both saves of "other" come when a copy is due. Without the hold, two rotations would leave
    // gold 3 in .3 and drop the copy with gold 1.
    store.SetInt("other", 5);
    ASSERT_TRUE(store.FlushIfDirty());
    now_ += 61s;
    store.SetInt("other", 6);
    ASSERT_TRUE(store.FlushIfDirty());
    EXPECT_EQ(GoldIn(dir_ / "settings.json.1"), 3);
    EXPECT_EQ(GoldIn(dir_ / "settings.json.3"), 1) << "the oldest copy is still there";

    store.SetInt("gold", 9);  // the part is saved again: rotation goes on
    // Setting the key ends the hold at once, before anything is written. The last copy is more
    // than a minute old, so the next save rotates.
    EXPECT_FALSE(store.copiesHeld());
    ASSERT_TRUE(store.FlushIfDirty());
    EXPECT_EQ(GoldIn(dir_ / "settings.json.1"), 9);
    EXPECT_EQ(GoldIn(dir_ / "settings.json.2"), 3);
}

TEST_F(SettingsStoreTest, AFailedCopyLeavesTheOlderCopiesAlone) {
    for (WriteStep failing : {WriteStep::WriteTemp, WriteStep::SyncTemp, WriteStep::ReadBack}) {
        SCOPED_TRACE(static_cast<int>(failing));
        fs::remove_all(dir_);
        hook_ = nullptr;
        SaveGold(1);
        // Makes a copy due, so the save below reaches the copy's steps at all.
        now_ += 60s;
        problems_.clear();
        SettingsStore store(Def());
        store.Open(dir_);
        store.SetInt("gold", 2);
        hook_ = [&](WriteStep step, const fs::path& file) {
            // Fails the step for the copy's temporary alone; the same step for the main file
            // passes.
            return !(step == failing && file.filename() == "settings.json.1.tmp");
        };
        EXPECT_TRUE(store.Flush()) << "the main file is saved; only the copy failed";
        EXPECT_EQ(problems_.size(), 1u);
        EXPECT_EQ(GoldIn(dir_ / "settings.json"), 2);
        // The older copies must not be shifted until the new one has proved good. Otherwise .1
        // would be missing here and gold 1 would sit in .2.
        EXPECT_EQ(GoldIn(dir_ / "settings.json.1"), 1);
        EXPECT_EQ(Listing(dir_), (std::vector<std::string>{"settings.json", "settings.json.1"}));

        // Not retried at every write, but again a minute later.
        store.SetInt("gold", 3);
        // The clock stands still, so no copy is tried even though the failing hook is still set,
        // and no second line is logged.
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(problems_.size(), 1u);
        hook_ = nullptr;
        now_ += 60s;
        store.SetInt("gold", 4);
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(GoldIn(dir_ / "settings.json.1"), 4);
        EXPECT_EQ(GoldIn(dir_ / "settings.json.2"), 1);
    }
}

// Two good copies on disk: .1 holds gold 2, .2 holds gold 1; the main file holds gold 2.
class SettingsRecoveryTest : public SettingsStoreTest {
  protected:
    // The saves are 60 seconds apart, so the second one rotates gold 1 from .1 to .2.
    void SetUp() override {
        SettingsStoreTest::SetUp();
        SaveGold(1);
        now_ += 60s;
        SaveGold(2);
        now_ += 60s;
        problems_.clear();
    }
};

TEST_F(SettingsRecoveryTest, DamagedMainFileIsMovedAsideAndTheNewestGoodCopyLoaded) {
    const std::string good = ReadFile(dir_ / "settings.json");
    // Each text breaks one rule of the format: whole JSON, an object at the top, version 1, an
    // object of values, and one tagged value of the right kind per key. 3000000000 is above
    // INT32_MAX (2147483647), 1e300 is beyond a float, and the byte \xff is not valid UTF-8.
    const std::vector<std::string> damaged = {
        "{not json",
        good.substr(0, good.size() / 2),  // cut short
        "",
        "[1,2]",
        R"({"values":{}})",
        R"({"version":2,"values":{}})",
        R"({"version":1,"values":[]})",
        R"({"version":1,"values":{"gold":3}})",
        R"({"version":1,"values":{"gold":{"i":"3"}}})",
        R"({"version":1,"values":{"gold":{"i":3000000000}}})",
        R"({"version":1,"values":{"gold":{"i":1.5}}})",
        R"({"version":1,"values":{"gold":{"f":1e300}}})",
        R"({"version":1,"values":{"gold":{"i":3,"s":"x"}}})",
        "{\"version\":1,\"values\":{\"gold\":{\"s\":\"\xff\"}}}",
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(damaged[i]);
        now_ += 1s;  // a fresh timestamp per case
        WriteFile(dir_ / "settings.json", damaged[i]);
        problems_.clear();
        SettingsStore store(Def());
        EXPECT_EQ(store.Open(dir_), OpenResult::Recovered);
        EXPECT_EQ(store.GetInt("gold"), 2);

        char stamp[32];
        const std::time_t t = std::chrono::system_clock::to_time_t(now_);
        // The name carries UTC time, hence gmtime. SetUp() leaves the clock at 18:47:00, so the
        // first case expects settings.json.damaged-20261222-184701.
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&t));
        const fs::path aside = dir_ / ("settings.json.damaged-" + std::string(stamp));
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(ReadFile(aside), damaged[i]);
        // One line has to tell the whole story: what was damaged, where it was kept and which copy
        // was loaded.
        ASSERT_EQ(problems_.size(), 1u);
        EXPECT_NE(problems_[0].find("settings.json was damaged"), std::string::npos)
            << problems_[0];
        EXPECT_NE(problems_[0].find(aside.filename().string()), std::string::npos) << problems_[0];
        EXPECT_NE(problems_[0].find("loaded settings.json.1"), std::string::npos) << problems_[0];
        // A good main file is back, so the next start is quiet.
        EXPECT_EQ(GoldIn(dir_ / "settings.json"), 2);
    }
    EXPECT_EQ(GoldIn(dir_ / "settings.json.1"), 2) << "copies are left as they were";
}

TEST_F(SettingsRecoveryTest, DamagedNewestCopyFallsBackToTheNextOne) {
    WriteFile(dir_ / "settings.json", "garbage");
    WriteFile(dir_ / "settings.json.1", R"({"version":1,"values":{"gold":{)");
    SettingsStore store(Def());
    EXPECT_EQ(store.Open(dir_), OpenResult::Recovered);
    // .2 holds the older save, so gold falls back from 2 to 1. That is the price of losing both
    // newer files.
    EXPECT_EQ(store.GetInt("gold"), 1);
    ASSERT_EQ(problems_.size(), 1u);
    EXPECT_NE(problems_[0].find("loaded settings.json.2"), std::string::npos) << problems_[0];
    EXPECT_NE(problems_[0].find("settings.json.1 damaged"), std::string::npos) << problems_[0];
}

TEST_F(SettingsRecoveryTest, NoGoodCopyGivesAnEmptyStoreAndTheGameGoesOn) {
    WriteFile(dir_ / "settings.json", "garbage");
    // An empty file counts as damaged, not as a first start, so the result is Reset and not Fresh.
    WriteFile(dir_ / "settings.json.1", "");
    WriteFile(dir_ / "settings.json.2", "[]");
    SettingsStore store(Def());
    EXPECT_EQ(store.Open(dir_), OpenResult::Reset);
    EXPECT_EQ(store.Count(), 0u);
    ASSERT_EQ(problems_.size(), 1u);
    EXPECT_NE(problems_[0].find("no good copy"), std::string::npos) << problems_[0];
    store.SetInt("gold", 5);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(GoldIn(dir_ / "settings.json"), 5);
}

TEST_F(SettingsRecoveryTest, MissingMainFileNextToCopiesIsRecovered) {
    fs::remove(dir_ / "settings.json");
    SettingsStore store(Def());
    // The copies show that there was a save before, so a missing main file is not taken for a
    // first start.
    EXPECT_EQ(store.Open(dir_), OpenResult::Recovered);
    EXPECT_EQ(store.GetInt("gold"), 2);
    ASSERT_EQ(problems_.size(), 1u);
    EXPECT_NE(problems_[0].find("missing"), std::string::npos) << problems_[0];
    // Open() itself puts the main file back; nothing was set or flushed here.
    EXPECT_TRUE(fs::exists(dir_ / "settings.json"));
}

TEST_F(SettingsStoreTest, ValuesTheFileCannotHoldAreRefused) {
    SettingsStore store(Def());
    store.Open(dir_);
    store.SetString("ok", "kept");
    // These two bytes are not UTF-8, and JSON text must be.
    EXPECT_FALSE(store.SetString("bad", "\xff\xfe"));
    EXPECT_FALSE(store.SetString("ok", "\xc0\xaf"));  // overlong '/'
    // The key is checked as strictly as the value. These bytes encode U+D800, a surrogate, which
    // UTF-8 does not allow.
    EXPECT_FALSE(store.SetString("\xed\xa0\x80", "surrogate key"));
    // JSON has no way to write NaN or infinity as a number.
    EXPECT_FALSE(store.SetFloat("vol", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(store.SetFloat("vol", std::numeric_limits<float>::infinity()));
    EXPECT_EQ(problems_.size(), 5u);
    EXPECT_FALSE(store.HasKey("bad"));
    EXPECT_FALSE(store.HasKey("vol"));
    // A refused set leaves the earlier value under that key as it was.
    EXPECT_EQ(store.GetString("ok"), "kept");
    ASSERT_TRUE(store.Flush());
    SettingsStore again(Def());
    // Loaded, and not Recovered, shows that none of the refused values reached the file.
    EXPECT_EQ(again.Open(dir_), OpenResult::Loaded);
}

TEST_F(SettingsStoreTest, UnsavedChangesAreFlushedWhenTheStoreGoes) {
    SettingsStore::SetCurrent(nullptr);
    // With no current store set, Current() still returns a store. Its address is kept to see that
    // it comes back later.
    SettingsStore* const fallback = &SettingsStore::Current();
    {
        SettingsStore store(Def());
        store.Open(dir_);
        SettingsStore::SetCurrent(&store);
        EXPECT_EQ(&SettingsStore::Current(), &store);
        store.SetInt("gold", 4);
    }
    // No Flush() was called above. Leaving the block both wrote gold 4 and took the store out of
    // Current().
    EXPECT_EQ(&SettingsStore::Current(), fallback) << "a gone store is no longer current";
    EXPECT_EQ(GoldIn(dir_ / "settings.json"), 4);
}

// Saves and restores the two variables that ResolveDataDir() depends on, because the environment
// is shared by all tests in the process.
class DataDirTest : public SettingsStoreTest {
  protected:
    void SetUp() override {
        SettingsStoreTest::SetUp();
        for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
            const char* v = std::getenv(name);
            // An unset variable is stored as nullopt, apart from one set to an empty string, so
            // that TearDown() can unset the first and set the second again.
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
        }
        SettingsStoreTest::TearDown();
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DataDirTest, ResolvesExplicitThenXdgThenHome) {
    ::setenv("HOME", "/home/p", 1);
    ::setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(SettingsStore::ResolveDataDir("/given"), fs::path("/given"));
    // A relative folder from the caller is resolved against the current directory, unlike a
    // relative XDG_DATA_HOME, which is skipped.
    EXPECT_EQ(SettingsStore::ResolveDataDir("rel"), fs::current_path() / "rel");
    // An empty argument means that no folder was given, so the environment decides and the game's
    // own folder name is appended.
    EXPECT_EQ(SettingsStore::ResolveDataDir({}), fs::path("/xdg/dashline"));
    ::setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored
    EXPECT_EQ(SettingsStore::ResolveDataDir({}), fs::path("/home/p/.local/share/dashline"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(SettingsStore::ResolveDataDir({}), fs::path("/home/p/.local/share/dashline"));
}

TEST_F(DataDirTest, CheckCreatesAWritableFolderOrFailsLeavingNothing) {
    std::string why;
    EXPECT_TRUE(SettingsStore::CheckDataDir(dir_ / "a" / "b", &why)) << why;
    EXPECT_TRUE(fs::is_directory(dir_ / "a" / "b"));
    // Testing that the folder can be written to must leave no trial file in it.
    EXPECT_TRUE(fs::is_empty(dir_ / "a" / "b"));

    WriteFile(root_ / "file", "x");
    const std::vector<std::string> before = Listing(root_);
    // A name of 300 characters is longer than the 255 bytes common Linux file systems allow. Its
    // parent "new" could be created before the failure, so it is the case that tests the clean-up.
    const fs::path tooLong = root_ / "new" / std::string(300, 'n');
    // The path is a file itself, has a file as its parent, or has a name that is too long.
    for (const fs::path& bad : {root_ / "file", root_ / "file" / "sub", tooLong}) {
        why.clear();
        EXPECT_FALSE(SettingsStore::CheckDataDir(bad, &why)) << bad;
        EXPECT_EQ(why.find('\n'), std::string::npos);
        // rfind() with position 0 can match only at the very start, so this checks the prefix.
        EXPECT_EQ(why.rfind("store: ", 0), 0u) << why;
        EXPECT_EQ(Listing(root_), before) << "created folders are removed again";
    }
}

}  // namespace
