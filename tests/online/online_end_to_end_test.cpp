// The shipped game and dashline-server together on loopback, as a player runs them: two data
// folders (two devices) share one account and one cloud save, several accounts make a ranking.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Result of one finished command. status is its exit code, or -1 if it did not exit normally; out
// and err hold the full text it wrote to each stream.
struct Ran {
    int status = -1;
    std::string out, err;
};

// Reads the whole file in binary mode, so bytes come back unchanged. A file that cannot be opened
// gives an empty string and no error, so callers check the content.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A port nobody listens on right now (the kernel's pick, released again).
int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The braces zero sin_port, and binding to port 0 makes the kernel choose one. getsockname
    // then writes the chosen port back into addr.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

// Each test gets a fresh temporary folder and its own server process, so accounts and rankings
// start empty. The device folders, the server's database and log, and the captured output all sit
// under root.
class OnlineEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/dashline-online-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        const int port = FreePort();
        server = "http://127.0.0.1:" + std::to_string(port);
        pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const std::string listen = "127.0.0.1:" + std::to_string(port);
            const std::string db = "sqlite:" + (root / "server.db").string();
            const std::string log = (root / "server.log").string();
            freopen(log.c_str(), "w", stderr);
            freopen(log.c_str(), "a", stdout);
            // On success execl does not return. The list of arguments is variadic, so its end
            // needs a null of pointer type, hence the cast.
            execl(DASHLINE_SERVER_BINARY, DASHLINE_SERVER_BINARY, "--listen", listen.c_str(),
                  "--db", db.c_str(), static_cast<char*>(nullptr));
            // Reached only when the server binary could not be started. _exit leaves without
            // running the exit handlers or flushing the stdio buffers this child copied from the
            // test process.
            _exit(127);
        }
        // Up once /health answers.
        for (int i = 0; i < 500; ++i) {
            // With -f curl also fails on an HTTP error status, so an answer alone is not enough.
            // 500 tries with 20 ms pauses give the server at least 10 seconds.
            if (std::system(("curl -sf " + server + "/health >/dev/null 2>&1").c_str()) == 0)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // A fatal failure here skips the test body, but GoogleTest still calls TearDown, which
        // stops the child and removes the folder.
        FAIL() << "the server did not come up: " << Slurp(root / "server.log");
    }
    void TearDown() override {
        // The guard matters: kill with -1 would signal every process the user may signal, and 0
        // the test's own process group.
        if (pid > 0) {
            kill(pid, SIGTERM);
            // Waits until the server has really exited, so it no longer writes into the folder
            // removed next, and leaves no zombie.
            waitpid(pid, nullptr, 0);
        }
        fs::remove_all(root);
    }
    // Runs the game binary through the shell and waits for it. args is pasted in unquoted, so the
    // shell splits it at spaces. Each call overwrites the same out and err files, so the results
    // are read into Ran before the next call.
    Ran Run(const std::string& args) {
        const std::string cmd = "timeout 120 " + std::string(DASHLINE_BINARY) + " " + args + " >" +
                                (root / "out").string() + " 2>" + (root / "err").string();
        const int raw = std::system(cmd.c_str());
        Ran r;
        // system returns a wait status, not an exit code. A command that runs past 120 seconds is
        // ended by timeout, which exits with 124, so it shows up as a nonzero status.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = Slurp(root / "out");
        r.err = Slurp(root / "err");
        return r;
    }
    // Only builds the path; the folder is not created here.
    std::string Dir(const char* name) const { return (root / name).string(); }
    // Arguments that make a command act as the given device against this test's server. The
    // leading space lets callers append the result directly to a command.
    std::string On(const char* device) const {
        return " --data-dir " + Dir(device) + " --server " + server;
    }

    fs::path root;
    std::string server;
    // Positive while there is a server child to stop; -1 before the fork and after a test has
    // reaped the server itself.
    pid_t pid = -1;
};

TEST_F(OnlineEndToEnd, TwoDevicesShareOneCloudSave) {
    // The first device plays a while: it signs in, and backs its level up as it reports it.
    Ran a = Run("--headless --autoplay --frames 4000 --seed 3" + On("a"));
    ASSERT_EQ(a.status, 0) << a.err;
    const std::string account = Slurp(root / "a" / "account.json");
    ASSERT_NE(account.find("\"secret\""), std::string::npos) << "signed in at first start";
    struct stat st {};
    ASSERT_EQ(stat((root / "a" / "account.json").c_str(), &st), 0);
    // The mask drops the file type bits, leaving the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The searched text is 11 characters long, quotes, colon and space included, so the substring
    // starts at the first character of the value.
    const std::string secret = account.substr(account.find("\"secret\": \"") + 11, 43);
    EXPECT_EQ(a.err.find(secret), std::string::npos) << "the secret is never logged";
    // Proves the field was logged in masked form; the check above would also pass if the log had
    // never mentioned it.
    EXPECT_NE(a.err.find("\"Secret\":\"<redacted>\""), std::string::npos);

    Ran up = Run("cloud upload" + On("a"));
    ASSERT_EQ(up.status, 0) << up.err;
    EXPECT_NE(up.out.find("uploaded level"), std::string::npos) << up.out;

    // The second device gets the account (the player copies account.json) and loads the save.
    fs::create_directories(root / "b");
    // copy_file does not create parent folders, so b has to exist first.
    fs::copy_file(root / "a" / "account.json", root / "b" / "account.json");
    Ran down = Run("cloud download" + On("b"));
    ASSERT_EQ(down.status, 0) << down.err;
    // The exports name only a data folder and no server, and their texts are compared as a whole.
    const Ran exportA = Run("save export --data-dir " + Dir("a"));
    const Ran exportB = Run("save export --data-dir " + Dir("b"));
    ASSERT_EQ(exportA.status, 0) << exportA.err;
    EXPECT_EQ(exportA.out, exportB.out) << "both devices now hold the same progress";

    // A second download keeps the save it replaces.
    ASSERT_EQ(Run("cloud download" + On("b")).status, 0);
    bool kept = false;
    // rfind with position 0 tests for a prefix. The rest of the backup's name is left open.
    for (const auto& e : fs::directory_iterator(root / "b"))
        kept = kept || e.path().filename().string().rfind("settings.json.before-import-", 0) == 0;
    EXPECT_TRUE(kept);

    // The second device plays on from there and starts without being asked about its own save.
    Ran b = Run("--headless --frames 600" + On("b"));
    ASSERT_EQ(b.status, 0) << b.err;
    // A run can log an error and still exit with 0, so the log is checked as well.
    EXPECT_EQ(b.err.find("error:"), std::string::npos) << b.err;
}

// The second device joins with the code the first one shows: no file is copied, and each keeps a
// secret of its own.
TEST_F(OnlineEndToEnd, ALinkCodeMakesTwoDataFoldersShareOneCloudSave) {
    ASSERT_EQ(Run("--headless --autoplay --frames 3000 --seed 4" + On("a")).status, 0);
    ASSERT_EQ(Run("cloud upload" + On("a")).status, 0);
    // The second device has played a little on an account of its own.
    ASSERT_EQ(Run("--headless --frames 300" + On("b")).status, 0);
    // Taken before the join, to be compared later with the backup the join leaves.
    const std::string ownB = Slurp(root / "b" / "account.json");
    ASSERT_NE(ownB.find("\"secret\""), std::string::npos);

    const Ran link = Run("cloud link" + On("a"));
    ASSERT_EQ(link.status, 0) << link.err;
    const size_t at = link.out.find("link code ");
    ASSERT_NE(at, std::string::npos) << link.out;
    // "link code " is 10 characters long. The code itself is 11: two groups of five with a hyphen
    // at index 5.
    const std::string code = link.out.substr(at + 10, 11);
    ASSERT_EQ(code[5], '-') << link.out;

    const Ran join = Run("cloud join " + code + On("b"));
    ASSERT_EQ(join.status, 0) << join.err;
    EXPECT_NE(join.out.find("cloud download"), std::string::npos) << join.out;
    // Looks for the first group alone, so a partly logged code would be found too.
    EXPECT_EQ(join.err.find(code.substr(0, 5)), std::string::npos) << "the code is not logged";
    // Returns the string value of a key, or an empty string if the key is missing. For "secret"
    // the value starts 6 + 5 = 11 characters after k, past the quotes, colon and space, and ends
    // before the next quote. Escaped quotes are not handled.
    const auto field = [](const std::string& json, const std::string& key) {
        const size_t k = json.find("\"" + key + "\": \"");
        return k == std::string::npos
                   ? std::string()
                   : json.substr(k + key.size() + 5,
                                 json.find('"', k + key.size() + 5) - k - key.size() - 5);
    };
    const std::string accountA = Slurp(root / "a" / "account.json"),
                      accountB = Slurp(root / "b" / "account.json");
    EXPECT_EQ(field(accountB, "accountId"), field(accountA, "accountId"));
    EXPECT_NE(field(accountB, "secret"), field(accountA, "secret")) << "a secret of its own";
    // An empty string would also differ from a's secret, so the inequality alone does not show
    // that b has one.
    EXPECT_FALSE(field(accountB, "secret").empty());
    bool kept = false;
    for (const auto& e : fs::directory_iterator(root / "b"))
        kept = kept || (e.path().filename().string().rfind("account.json.before-link-", 0) == 0 &&
                        Slurp(e.path()) == ownB);
    EXPECT_TRUE(kept) << "the account b had is kept beside";

    // Joining changed the account; the progress is fetched by this separate command.
    ASSERT_EQ(Run("cloud download" + On("b")).status, 0);
    EXPECT_EQ(Run("save export --data-dir " + Dir("a")).out,
              Run("save export --data-dir " + Dir("b")).out);

    // Used once: a third folder cannot take it again.
    const Ran again = Run("cloud join " + code + On("c"));
    EXPECT_EQ(again.status, 1);
    // The refused join must not leave an account file behind.
    EXPECT_FALSE(fs::exists(root / "c" / "account.json"));

    // Both devices write the one cloud save: b plays on and uploads, a downloads b's progress.
    ASSERT_EQ(Run("--headless --autoplay --frames 1200 --seed 9" + On("b")).status, 0);
    ASSERT_EQ(Run("cloud upload" + On("b")).status, 0);
    ASSERT_EQ(Run("cloud download" + On("a")).status, 0);
    EXPECT_EQ(Run("save export --data-dir " + Dir("a")).out,
              Run("save export --data-dir " + Dir("b")).out);
}

TEST_F(OnlineEndToEnd, SeveralAccountsMakeARanking) {
    for (const char* device : {"p1", "p2", "p3"}) {
        // The seed and frame count are the same for all three, so the runs differ only in their
        // data folder and account.
        Ran r = Run(std::string("--headless --autoplay --frames 2500 --seed 5") + On(device));
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(Run(std::string("cloud upload") + On(device)).status, 0);
    }
    Ran rank = Run("cloud rank" + On("p2"));
    ASSERT_EQ(rank.status, 0) << rank.err;
    // The spaces are part of the match: with two blanks before the 1, a place such as 11 does not
    // count.
    EXPECT_NE(rank.out.find("  1  Runner "), std::string::npos) << rank.out;
    EXPECT_NE(rank.out.find("  3  Runner "), std::string::npos) << rank.out;
    // The total is exact because this test's database holds no other accounts.
    EXPECT_NE(rank.out.find(" of 3 with "), std::string::npos) << rank.out;
}

TEST_F(OnlineEndToEnd, WithoutTheServerNothingIsLostAndTheGamePlays) {
    Ran a = Run("--headless --autoplay --frames 1500" + On("a"));
    ASSERT_EQ(a.status, 0) << a.err;
    kill(pid, SIGTERM);
    // The server must be gone before the download is tried, or the command might still reach it.
    waitpid(pid, nullptr, 0);
    // Tells TearDown that the child is already reaped; its old pid could by then belong to another
    // process.
    pid = -1;
    const Ran before = Run("save export --data-dir " + Dir("a"));
    Ran down = Run("cloud download" + On("a"));
    EXPECT_EQ(down.status, 1);
    EXPECT_NE(down.err.find("cloud download"), std::string::npos) << down.err;
    EXPECT_EQ(Run("save export --data-dir " + Dir("a")).out, before.out)
        << "the local save is untouched";
    Ran play = Run("--headless --frames 600" + On("a"));
    EXPECT_EQ(play.status, 0) << play.err;
}

}  // namespace
