// The shipped server as a process: what SIGTERM, SIGKILL and a database restart do to clients
// and to what they were told was stored.

#include "server_process.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "server_test_env.h"

namespace server::test {
namespace {

using Json = nlohmann::json;

// One signed-in account. Its own load thread raises `acked` while uploads run; the tests read it
// after UploadLoad::Stop has joined that thread.
struct Player {
    std::string id, secret;
    int64_t acked = 0;  // the highest version the server answered 0 for
    httplib::Headers Auth() const { return {{"Authorization", "Dashline " + id + ":" + secret}}; }
};

// The server's extra arguments for tests that make many calls from one address.
std::vector<std::string> Unlimited() {
    // The players of a load share one address and upload without a pause, so ordinary limits could
    // refuse them, and UploadLoad would count such a refusal under `other`. Sixteen threads leave
    // room beyond the eight uploaders.
    return {"--rate-per-address", "1000000", "--rate-per-account", "1000000", "--threads", "16"};
}

std::optional<Player> SignIn(httplib::Client& c) {
    auto r = c.Post("/dev/signin", "", "application/x-www-form-urlencoded");
    if (!r || r->status != 200) return std::nullopt;
    const Json j = Json::parse(r->body);
    return Player{j["AccountId"], j["Secret"]};
}

// Signs in `count` players (retrying a while: a server just started may still be warming up).
std::vector<Player> SignInPlayers(int port, int count) {
    httplib::Client c("127.0.0.1", port);
    std::vector<Player> players;
    // At most ten tries per wanted player: for 8 players the loop ends at the eighth success or
    // after 80 calls. The list can come back short, so the callers assert its size.
    for (int i = 0; i < count * 10 && static_cast<int>(players.size()) < count; ++i)
        if (auto p = SignIn(c)) players.push_back(*p);
    return players;
}

// Each player uploads versions 1, 2, 3, ... from its own thread until `stop`; records what was
// acknowledged and every answer that was neither 0 nor a transport error.
struct UploadLoad {
    // Held by reference, and each thread keeps a reference to its element: the vector must not
    // grow or be destroyed while the load runs.
    std::vector<Player>& players;
    int& port;
    std::atomic<bool> stop{false};
    std::atomic<int> acked{0}, transportErrors{0}, unavailable{0}, other{0};
    // Guards `otherAnswers` and the writes to Player::acked.
    std::mutex mutex;
    std::vector<std::string> otherAnswers;
    std::vector<std::thread> threads;

    UploadLoad(std::vector<Player>& p, int& portRef) : players(p), port(portRef) {}

    void Start() {
        const auto texts = SaveTexts(12);
        for (Player& p : players)
            threads.emplace_back([this, &p, texts] {
                // Continues from the last acknowledged version, so a second load on the same
                // players goes on counting. If version 41 was committed but the kill swallowed its
                // answer, `acked` is still 40; the next load sends 41 again, gets 6, and moves on
                // to 42.
                int64_t version = p.acked;
                while (!stop) {
                    // A new client per upload means that no connection to a dead server is reused.
                    // The timeouts keep Stop() from waiting long on a call that gets no answer.
                    httplib::Client c("127.0.0.1", port);
                    c.set_connection_timeout(2);
                    c.set_read_timeout(5);
                    ++version;
                    auto r = c.Post("/dev/save_upload", p.Auth(),
                                    FormEncode(UploadFields(texts, version, 12)),
                                    "application/x-www-form-urlencoded");
                    // No answer says nothing about whether the upload was stored, so `acked` stays
                    // as it is and the next turn sends the next version. The pause keeps the loop
                    // from spinning while the server is down.
                    if (!r) {
                        ++transportErrors;
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                        continue;
                    }
                    const int code = Json::parse(r->body, nullptr, false).value("ResultCode", -1);
                    if (code == 0) {
                        std::lock_guard lock(mutex);
                        p.acked = version;
                        ++acked;
                    } else if (code == 9 && r->status == 503) {
                        ++unavailable;
                    } else if (code != 6) {  // 6: a retried upload that had committed
                        ++other;
                        std::lock_guard lock(mutex);
                        otherAnswers.push_back(std::to_string(r->status) + " " +
                                               r->body.substr(0, 200));
                    }
                }
            });
    }
    void Stop() {
        // The flag is looked at between uploads, so each join waits for the call in flight. After
        // the joins the plain fields can be read without the mutex. A load that was started needs
        // this call before it is destroyed, since destroying a joinable std::thread ends the
        // program.
        stop = true;
        for (auto& t : threads) t.join();
        threads.clear();
    }
};

// Every acknowledged version reads back (the stored one is that or a later one), whole.
void ExpectAcknowledgedUploadsStored(int port, const std::vector<Player>& players) {
    httplib::Client c("127.0.0.1", port);
    const auto texts = SaveTexts(12);
    for (const Player& p : players) {
        auto r = c.Get("/dev/save_download", p.Auth());
        ASSERT_TRUE(r);
        const Json j = Json::parse(r->body);
        // Nothing was promised to this player, so there may be no save to compare.
        if (p.acked == 0) continue;
        ASSERT_EQ(j["ResultCode"], 0) << p.id;
        // Later is allowed: with 40 acknowledged, 41 may have been committed just before its
        // answer was lost.
        EXPECT_GE(j["Version"].get<int64_t>(), p.acked) << p.id;
        // All versions carry the same texts, so the comparison holds whichever version is stored.
        // Index 1 is the inventory.
        EXPECT_EQ(j["inventory"], texts[1]) << p.id;
    }
}

class ServerProcessTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ServerProcessTest, SigkillUnderLoadLosesNoAcknowledgedUpload) {
    TestDatabase db(GetParam());
    int port = 0;
    std::vector<Player> players;
    // The second round begins with the database that the first one's kill and recovery left, and
    // reuses the accounts made in round 0, so those must have survived too.
    for (int round = 0; round < 2; ++round) {
        ServerProcess s(DASHLINE_SERVER_BINARY, db.url(), Unlimited());
        ASSERT_TRUE(s.Start(port));
        port = s.port();
        if (players.empty()) players = SignInPlayers(port, 8);
        ASSERT_EQ(players.size(), 8u);
        UploadLoad load(players, port);
        load.Start();
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        // The kill comes while the uploaders still run, so uploads can be cut off at any point;
        // stopping the load first would leave nothing in flight. Death by signal is reported as
        // 128 plus its number, 128 + 9 = 137 here.
        EXPECT_EQ(s.Stop(SIGKILL), 128 + SIGKILL);
        load.Stop();
        EXPECT_GT(load.acked, 0) << "round " << round;
        EXPECT_EQ(load.other, 0) << "round " << round << ": "
                                 << (load.otherAnswers.empty() ? "" : load.otherAnswers[0]);

        ServerProcess again(DASHLINE_SERVER_BINARY, db.url(), Unlimited());
        ASSERT_TRUE(again.Start(port));
        ExpectAcknowledgedUploadsStored(port, players);
        again.Stop(SIGTERM);
    }
}

// A request whose header is still arriving when SIGTERM comes is answered; then the server exits.
TEST_P(ServerProcessTest, SigtermFinishesTheRequestsInFlight) {
    TestDatabase db(GetParam());
    ServerProcess s(DASHLINE_SERVER_BINARY, db.url());
    ASSERT_TRUE(s.Start());
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(s.port()));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // The blank line that ends an HTTP header is left out, so the server has to keep waiting for
    // the rest.
    const std::string head = "GET /dev/settings HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    ASSERT_EQ(send(fd, head.data(), head.size(), 0), static_cast<ssize_t>(head.size()));
    // Time for the server to accept the connection and begin reading; a signal sent sooner could
    // find no request under way.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    s.Signal(SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // No new connection is taken any more.
    {
        httplib::Client late("127.0.0.1", s.port());
        late.set_connection_timeout(1);
        EXPECT_FALSE(late.Get("/health"));
    }
    // The missing blank line completes the request, after the signal has already been sent.
    ASSERT_EQ(send(fd, "\r\n", 2, 0), 2);
    std::string answer;
    char buf[4096];
    // Reads until the server closes the connection or an error comes, so the test depends on the
    // server not keeping this connection alive.
    for (ssize_t n; (n = recv(fd, buf, sizeof buf, 0)) > 0;)
        answer.append(buf, static_cast<size_t>(n));
    close(fd);
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
    EXPECT_NE(answer.find("\"ResultCode\":0"), std::string::npos) << answer;
    EXPECT_EQ(s.WaitExit(15), 0);
}

// Two server processes on one database, as behind a load balancer: a device may meet either.
TEST_P(ServerProcessTest, TwoServersShareAccountsSavesAndTheBoard) {
    TestDatabase db(GetParam());
    ServerProcess a(DASHLINE_SERVER_BINARY, db.url());
    ServerProcess b(DASHLINE_SERVER_BINARY, db.url());
    ASSERT_TRUE(a.Start());
    ASSERT_TRUE(b.Start());
    httplib::Client ca("127.0.0.1", a.port());
    httplib::Client cb("127.0.0.1", b.port());
    const auto p = SignIn(ca);
    const auto q = SignIn(cb);
    ASSERT_TRUE(p && q);
    const auto texts = SaveTexts(12);
    // The account was made through a and is used through b, so b must find it in the shared
    // database; the download then goes the other way.
    auto up = cb.Post("/dev/save_upload", p->Auth(), FormEncode(UploadFields(texts, 1, 12)),
                      "application/x-www-form-urlencoded");
    ASSERT_TRUE(up);
    EXPECT_EQ(Json::parse(up->body)["ResultCode"], 0) << up->body;
    auto down = ca.Get("/dev/save_download", p->Auth());
    ASSERT_TRUE(down);
    EXPECT_EQ(Json::parse(down->body)["inventory"], texts[1]);
    ASSERT_TRUE(
        ca.Post("/dev/score_report", p->Auth(), "score=12", "application/x-www-form-urlencoded"));
    ASSERT_TRUE(
        ca.Post("/dev/score_report", q->Auth(), "score=3", "application/x-www-form-urlencoded"));
    auto board = cb.Get("/dev/leaderboard", q->Auth());
    ASSERT_TRUE(board);
    const Json j = Json::parse(board->body);
    // With 12 for p and 3 for q, the board holds two players and q, who asks, is second.
    EXPECT_EQ(j["Total"], 2);
    EXPECT_EQ(j["MyRank"], 2);
    EXPECT_EQ(j["Top"][0]["Score"], 12);
    EXPECT_EQ(a.Stop(SIGTERM), 0);
    EXPECT_EQ(b.Stop(SIGTERM), 0);
}

// A form over the HTTP library's own 8 KiB cap for the forms it parses reaches the protocol
// (a late game's cloud save is larger than that); one over the payload cap does not.
TEST_P(ServerProcessTest, AFormLargerThan8KiBGetsThroughAndAHugeOneIsRefused) {
    TestDatabase db(GetParam());
    ServerProcess a(DASHLINE_SERVER_BINARY, db.url());
    ASSERT_TRUE(a.Start());
    httplib::Client c("127.0.0.1", a.port());
    const auto p = SignIn(c);
    ASSERT_TRUE(p);
    Json batch = Json::array();
    for (int i = 0; i < 100; ++i)
        batch.push_back(
            {{"time", i}, {"event", "e"}, {"params", {{"pad", std::string(400, 'p')}}}});
    const std::string form = FormEncode({{"events", batch.dump()}});
    ASSERT_GT(form.size(), 40000u);
    auto r = c.Post("/dev/events", p->Auth(), form, "application/x-www-form-urlencoded");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200) << r->body;
    EXPECT_EQ(Json::parse(r->body).value("Stored", 0), 100) << r->body;
    // 5 MiB is 5,242,880 bytes. The body is no valid event form either, but the expected 413 with
    // code 4 is the answer to its size.
    auto huge = c.Post("/dev/events", p->Auth(), std::string(5 * 1024 * 1024, 'x'),
                       "application/x-www-form-urlencoded");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->status, 413);
    EXPECT_EQ(Json::parse(huge->body, nullptr, false).value("ResultCode", -1), 4) << huge->body;
    EXPECT_EQ(a.Stop(SIGTERM), 0);
}

INSTANTIATE_TEST_SUITE_P(Databases, ServerProcessTest, ::testing::ValuesIn(Backends()),
                         [](const auto& info) { return info.param; });

// PostgreSQL restarted under load: calls meanwhile answer "unavailable" (or cannot connect),
// never anything else; the server reconnects by itself; nothing acknowledged is lost.
class PostgresRestartTest : public ::testing::TestWithParam<std::string> {};
// Without a PostgreSQL cluster PostgresOnly() is empty, and GoogleTest would report a
// parameterized suite with no instances as a failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PostgresRestartTest);

TEST_P(PostgresRestartTest, ClientsGetErrorsAndNothingAcknowledgedIsLost) {
    TestDatabase db(GetParam());
    const std::string log =
        (fs::temp_directory_path() / ("dashline-restart-" + std::to_string(getpid()) + ".log"))
            .string();
    ServerProcess s(DASHLINE_SERVER_BINARY, db.url(), Unlimited(), log);
    ASSERT_TRUE(s.Start());
    int port = s.port();
    std::vector<Player> players = SignInPlayers(port, 8);
    ASSERT_EQ(players.size(), 8u);
    UploadLoad load(players, port);
    load.Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const int before = load.acked;
    const std::string restart = std::string(std::getenv("DASHLINE_PG_CLUSTER")) + " restart " +
                                std::getenv("DASHLINE_TEST_POSTGRES_DIR");
    ASSERT_EQ(std::system(restart.c_str()), 0);
    // The server recovers: uploads are acknowledged again after the restart.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Counted after the restart command returned, so earlier uploads cannot satisfy the wait: from
    // 150 the loop needs 170, or gives up at 20 seconds.
    const int afterRestart = load.acked;
    while (load.acked < afterRestart + 20 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    load.Stop();
    EXPECT_GT(before, 0);
    EXPECT_GE(load.acked, afterRestart + 20) << "no upload went through after the restart";
    EXPECT_GT(load.unavailable + load.transportErrors, 0) << "the restart went unnoticed";
    EXPECT_EQ(load.other, 0) << (load.otherAnswers.empty() ? "" : load.otherAnswers[0]);
    ExpectAcknowledgedUploadsStored(port, players);
    const int status = s.Stop(SIGTERM);
    if (status != 0) {
        std::ifstream in(log);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        ADD_FAILURE() << "exit " << status << "; the server's last words:\n"
                      << text.substr(text.size() > 3000 ? text.size() - 3000 : 0);
    }
    fs::remove(log);
}

std::vector<std::string> PostgresOnly() {
    std::vector<std::string> kinds;
    if (!PostgresUrl().empty()) kinds.push_back("postgresql");
    return kinds;
}
INSTANTIATE_TEST_SUITE_P(Databases, PostgresRestartTest, ::testing::ValuesIn(PostgresOnly()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace server::test
