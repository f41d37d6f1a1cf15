/*
 * Runs the game's client for the online service against a fake HTTP server inside the test
 * program, covering sign-in, cloud saves, scores and the ranking. The calls answer through
 * callbacks, so the fixture's helpers start a call, step frames until the callback has set a flag,
 * and hand back what it received. The account is kept in account.json in the data folder, and a
 * second client on that folder starts from it. Faults set on the fake server and fields changed in
 * its stored saves show how bad answers end.
 */
#include "services/dashline_server.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "core/game_mgr.h"
#include "services/fake_dashline_server.h"
#include "services/services_test_env.h"
#include "services/vanta_web.h"
#include "state/game_info.h"

namespace {

using namespace services_test;
using game::CloudSave;
using game::DashlineServer;

class DashlineServerTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        mgr = game::GameMgr::Instance();
        game::VantaWeb::Instance()->SetConnectingPopup([this] { ++shown; }, [this] { ++hidden; });
        client = std::make_unique<DashlineServer>(fake.base(), dataDir);
    }
    void TearDown() override {
        client.reset();
        ServicesTest::TearDown();
    }
    // Frames until `done` turns true (a wall-time deadline: sanitizers and a busy machine are
    // slow).
    void Until(const bool& done) {
        // The callback changes `done` while frames run, hence the reference. The short sleep gives
        // the call real time to travel.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done && std::chrono::steady_clock::now() < deadline) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(done) << "no callback";
    }
    DashlineServer::Result SignIn(DashlineServer& c) {
        bool done = false;
        DashlineServer::Result out;
        c.SignIn([&](const DashlineServer::Result& r) {
            out = r;
            done = true;
        });
        Until(done);
        return out;
    }
    DashlineServer::Result Upload(DashlineServer& c, const CloudSave& save) {
        bool done = false;
        DashlineServer::Result out;
        // `true` marks a call the player asked for, which brings up the connecting popup;
        // background calls pass false.
        c.Upload(save, true, [&](const DashlineServer::Result& r, int64_t) {
            out = r;
            done = true;
        });
        Until(done);
        return out;
    }
    std::optional<CloudSave> Download(DashlineServer& c, DashlineServer::Result& out) {
        bool done = false;
        std::optional<CloudSave> got;
        c.Download(true, [&](const DashlineServer::Result& r, const std::optional<CloudSave>& s) {
            out = r;
            got = s;
            done = true;
        });
        Until(done);
        return got;
    }
    CloudSave Current(int64_t version) {
        return CloudSave::FromState(mgr->gameInfo(), version, 1'700'000'000);
    }

    FakeDashlineServer fake;
    game::GameMgr* mgr = nullptr;
    std::unique_ptr<DashlineServer> client;
    int shown = 0, hidden = 0;
};

TEST_F(DashlineServerTest, SignInKeepsTheAccountPrivateAndOnce) {
    const auto r = SignIn(*client);
    ASSERT_TRUE(r.ok) << r.reason;
    ASSERT_TRUE(client->signedIn());
    const std::string secret = client->account()->secret;
    EXPECT_EQ(client->account()->name, "Runner 1");
    // In the data folder, the player's alone; the secret in no log line.
    struct stat st {};
    ASSERT_EQ(stat((dataDir / "account.json").c_str(), &st), 0);
    // Owner read and write, nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    for (const auto& line : lines) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    EXPECT_EQ(shown, 0) << "sign-in runs in the background";

    // A second start on the same folder uses the account: no new one on the server.
    DashlineServer again(fake.base(), dataDir);
    // The constructor has read the file, so the client is signed in before any call; SignIn then
    // succeeds without making a second account.
    EXPECT_TRUE(again.signedIn());
    EXPECT_TRUE(SignIn(again).ok);
    EXPECT_EQ(fake.accounts(), 1u);
    // Another server does not get this server's account.
    DashlineServer other("http://127.0.0.1:9", dataDir);
    // The file also names its server, and this address differs from it, so the account is not
    // used.
    EXPECT_FALSE(other.signedIn());
}

TEST_F(DashlineServerTest, ADamagedAccountFileMeansANewSignIn) {
    // Three kinds of damage: no JSON at all, missing fields, and a complete file whose id holds a
    // line break. Such an id would go into the Authorization header, where a line break could
    // begin another header.
    for (const char* text : {"not json", R"({"server":"x"})",
                             R"({"server":"S","accountId":"a\r\nX: y","secret":"s","name":"n"})"}) {
        SCOPED_TRACE(text);
        std::string body = text;
        // Puts the fake server's address in place of "S", so that the id is the one thing wrong in
        // the third text; a mismatch of servers would hide the check. The first two texts have no
        // "S" and stay as they are.
        if (const auto at = body.find("\"S\""); at != std::string::npos)
            body.replace(at, 3, "\"" + fake.base() + "\"");
        WriteText(dataDir / "account.json", body);
        DashlineServer c(fake.base(), dataDir);
        EXPECT_FALSE(c.signedIn());
        ASSERT_TRUE(SignIn(c).ok);
        EXPECT_TRUE(DashlineServer(fake.base(), dataDir).signedIn())
            << "the new account replaced the file";
    }
}

TEST_F(DashlineServerTest, CallsCarryTheAccountAndASaveMakesTheRoundTrip) {
    ASSERT_TRUE(SignIn(*client).ok);
    const CloudSave save = Current(1);
    const auto up = Upload(*client, save);
    ASSERT_TRUE(up.ok) << up.reason;
    EXPECT_EQ(client->account()->cloudVersion, 1) << "the device knows what it synced";
    EXPECT_EQ(shown, 1) << "a call the player asked for shows the connecting popup";
    EXPECT_EQ(hidden, 1);
    // The signin call carries no account; every later one does, in the header.
    const auto auths = fake.auths();
    ASSERT_FALSE(auths.empty());
    EXPECT_EQ(auths.back(), client->account()->Authorization());

    DashlineServer::Result r;
    const auto got = Download(*client, r);
    ASSERT_TRUE(r.ok) << r.reason;
    ASSERT_TRUE(got);
    EXPECT_EQ(got->texts, save.texts);
    EXPECT_EQ(got->meta.level, save.meta.level);
    std::string why;
    EXPECT_TRUE(got->Check(why)) << why;

    // The same version again is a replay the server refuses.
    const auto replay = Upload(*client, save);
    EXPECT_FALSE(replay.ok);
    EXPECT_EQ(replay.code, DashlineServer::kConflict);
    EXPECT_STREQ(DashlineServer::MessageCaption(replay.code), "online_conflict");
}

TEST_F(DashlineServerTest, AHostileDownloadFailsTheGamesChecks) {
    ASSERT_TRUE(SignIn(*client).ok);
    ASSERT_TRUE(Upload(*client, Current(1)).ok);
    const std::string id = client->account()->accountId;
    const std::string good = Current(1).texts[1];
    struct Case {
        const char* key;
        std::string value;
        const char* why;
    };
    // `why` is the expected start of the reason Check gives. The last case changes just the
    // declared level, and the mismatch is put down to the inventory, which holds the real one.
    const Case cases[] = {
        {"inventory", "AAAA", "inventory"},  // not a stream of the inventory
        {"inventory", good.substr(0, good.size() / 2), "inventory"},  // cut short
        {"quest", Current(1).texts[0], "quest"},                      // another key's text
        {"level", "999", "inventory"},  // a level the save does not hold
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A copy of the stored fields, put back at the end of the turn so that the next case has
        // one damaged field and not two.
        FakeDashlineServer::Save restore = fake.saves()[id];
        fake.Tamper(id, c.key, c.value);
        DashlineServer::Result r;
        const auto got = Download(*client, r);
        ASSERT_TRUE(got) << r.reason;
        std::string why;
        EXPECT_FALSE(got->Check(why));
        EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
        for (const auto& [k, v] : restore.fields) fake.Tamper(id, k, v);
    }
}

TEST_F(DashlineServerTest, EveryFailureEndsInOneCallbackWithItsCode) {
    ASSERT_TRUE(SignIn(*client).ok);
    struct Case {
        const char* name;
        FakeDashlineServer::Fault fault;
        int32_t code;
    };
    // An error code in the body is passed on, whether the status is 429 or 200. Bodies with no
    // code, with no readable JSON, or with code 0 but without the expected fields all end as
    // kNoAnswer, so a 200 alone is not a success.
    const Case cases[] = {
        {"rate limited", {429, R"({"ResultCode":3})"}, DashlineServer::kRateLimited},
        {"unavailable", {503, R"({"ResultCode":9})"}, DashlineServer::kUnavailable},
        {"refused save", {422, R"({"ResultCode":5})"}, DashlineServer::kSaveRefused},
        {"error without a code", {500, "<html>oops</html>"}, DashlineServer::kNoAnswer},
        {"ok status, error code", {200, R"({"ResultCode":1})"}, DashlineServer::kBadRequest},
        {"ok without the fields", {200, R"({"ResultCode":0})"}, DashlineServer::kNoAnswer},
        {"not json", {200, "[1,2"}, DashlineServer::kNoAnswer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.SetFault("save_upload", c.fault);
        fake.SetFault("leaderboard", c.fault);
        int calls = 0;
        DashlineServer::Result up, board;
        client->Upload(Current(7), false, [&](const DashlineServer::Result& r, int64_t) {
            ++calls;
            up = r;
        });
        client->Leaderboard(false,
                            [&](const DashlineServer::Result& r, const DashlineServer::Ranking&) {
                                ++calls;
                                board = r;
                            });
        bool both = false;
        for (int i = 0; i < 20000 && !both; ++i) {
            Step();
            both = calls >= 2;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Ten more frames, so that a callback fired twice would raise `calls` above 2.
        for (int i = 0; i < 10; ++i) Step();
        EXPECT_EQ(calls, 2);
        EXPECT_FALSE(up.ok);
        EXPECT_FALSE(board.ok);
        EXPECT_EQ(up.code, c.code);
        EXPECT_EQ(board.code, c.code);
    }
    // Version 7 was sent in each case, but the device's synced version may move only on an
    // acknowledgement.
    EXPECT_EQ(client->account()->cloudVersion, 0) << "nothing was acknowledged";
}

TEST_F(DashlineServerTest, AServerThatIsNotThereIsAFailureNotSilence) {
    // Nothing is expected to listen on this local port, so the connection fails.
    DashlineServer gone("http://127.0.0.1:9", dataDir);
    const auto r = SignIn(gone);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.code, DashlineServer::kNoAnswer);
    EXPECT_STREQ(DashlineServer::MessageCaption(r.code), "online_unreachable");
    // A failed sign-in leaves no file that a later start could take for an account.
    EXPECT_FALSE(std::filesystem::exists(dataDir / "account.json"));
}

TEST_F(DashlineServerTest, TheRankingReadsTopTenAndOwnPlace) {
    ASSERT_TRUE(SignIn(*client).ok);
    // Twelve others get 100 to 111. Against 105 six are higher (106 to 111), so the rank is 7; the
    // other player at 105 does not push it down. With the own entry the total is 13.
    for (int i = 0; i < 12; ++i)
        fake.SetScore("other" + std::string(15, 'x') + std::to_string(10 + i), 100 + i);
    bool done = false;
    client->ReportScore(105, false,
                        [&](const DashlineServer::Result& r, int32_t best, int32_t rank) {
                            EXPECT_TRUE(r.ok);
                            EXPECT_EQ(best, 105);
                            EXPECT_EQ(rank, 7);
                            done = true;
                        });
    Until(done);
    // Reset, or the next Until would return before the second callback.
    done = false;
    DashlineServer::Ranking ranking;
    client->Leaderboard(true,
                        [&](const DashlineServer::Result& r, const DashlineServer::Ranking& got) {
                            EXPECT_TRUE(r.ok) << r.reason;
                            ranking = got;
                            done = true;
                        });
    Until(done);
    // Thirteen are ranked but ten are listed; the own rank and score come in fields of their own.
    ASSERT_EQ(ranking.top.size(), 10u);
    EXPECT_EQ(ranking.top[0].score, 111);
    EXPECT_EQ(ranking.top[0].rank, 1);
    EXPECT_EQ(ranking.myRank, 7);
    EXPECT_EQ(ranking.myScore, 105);
    EXPECT_EQ(ranking.total, 13);
}

TEST(ServerAddress, OnlyHttpAddressesAreServers) {
    EXPECT_EQ(DashlineServer::NormalizeServer("https://dash.example.org/"),
              "https://dash.example.org");
    EXPECT_EQ(DashlineServer::NormalizeServer("http://127.0.0.1:8787"), "http://127.0.0.1:8787");
    // Refused with an empty string: nothing at all, no scheme, another scheme, a query, and a
    // space.
    for (const char* bad : {"", "dash.example.org", "ftp://x", "https://x/?a=b", "https://x y"})
        EXPECT_EQ(DashlineServer::NormalizeServer(bad), "") << bad;
}

}  // namespace
