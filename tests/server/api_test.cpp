// The protocol's operations against a real database of each kind (server_test_env.h).

#include "server/api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "server_test_env.h"

namespace server::test {
namespace {

using Json = nlohmann::json;

// Holds what a client keeps after signing in or joining. The id and secret go back to the server
// in the Authorization header, joined by a colon, while the name is only compared.
struct Device {
    std::string id, secret, name;
    std::string Header() const { return "Dashline " + id + ":" + secret; }
};

// The parameter names a kind of database, and the instantiation near the end runs each test once
// per kind. GoogleTest builds a new fixture for every test, and checks such as a leaderboard total
// of 13 rely on a database that starts without accounts.
class ApiTest : public ::testing::TestWithParam<std::string> {
  protected:
    // The clock lambda reads now_ at each call rather than a copy of it, so a test moves the
    // server's time just by changing now_.
    ApiTest() : db_(GetParam()), api_(db_.store(), Options(), [this] { return now_; }) {}

    static ApiOptions Options() {
        ApiOptions o;
        // The suite makes many calls from one address and account at once; the limits have
        // their own test.
        o.perAddress = {1e6, 1e6};
        // In each pair the second number is the burst, the calls allowed at once, and the first is
        // the refill per second, as the tests with {0.001, 2} show.
        o.perAccount = {1e6, 1e6};
        o.signinPerAddress = {1e6, 1e6};
        return o;
    }

    // A body without a ResultCode gives -1, which no test expects, so a missing code can't pass
    // for success.
    struct Answer {
        int status;
        Json json;
        int code() const { return json.value("ResultCode", -1); }
    };

    // Hands the request straight to Api::Handle, with no socket between. A body that isn't JSON
    // makes the parse throw, which fails the test, and the checks on the code and status below run
    // for every call made through here.
    Answer Call(Api& api, const std::string& method, const std::string& op,
                const std::string& body = {}, const std::string& auth = {},
                const std::string& query = {}) {
        ApiRequest r;
        r.method = method;
        r.path = "/dev/" + op;
        r.body = body;
        r.query = query;
        r.authorization = auth;
        r.remoteAddr = "127.0.0.1";
        const ApiResponse out = api.Handle(r);
        Json json = Json::parse(out.body);
        EXPECT_TRUE(json.contains("ResultCode")) << out.body;
        // Because of this check most tests compare only the code: the status follows from it, such
        // as 409 for code 6 or 429 for code 3.
        if (out.status != 404) {  // an unknown route is 404 whatever its code
            EXPECT_EQ(out.status, HttpStatus(out.code));
        }
        return Answer{out.status, json};
    }
    Answer Call(const std::string& method, const std::string& op, const std::string& body = {},
                const std::string& auth = {}, const std::string& query = {}) {
        return Call(api_, method, op, body, auth, query);
    }

    // Each call creates a new account. Missing fields become empty strings instead of throwing, so
    // a failed sign-in is reported by the code check above them.
    Device SignIn(Api& api) {
        const Answer a = Call(api, "POST", "signin");
        EXPECT_EQ(a.code(), 0);
        return Device{a.json.value("AccountId", ""), a.json.value("Secret", ""),
                      a.json.value("Name", "")};
    }
    Device SignIn() { return SignIn(api_); }

    // The level goes both into the save texts and into the field beside them, since the server
    // refuses an upload where the two differ. A null api means the fixture's own.
    Answer Upload(const Device& d, int64_t version, int level, Api* api = nullptr) {
        return Call(api ? *api : api_, "POST", "save_upload",
                    FormEncode(UploadFields(SaveTexts(level), version, level)), d.Header());
    }
    Answer Report(const Device& d, int64_t score) {
        return Call("POST", "score_report", FormEncode({{"score", std::to_string(score)}}),
                    d.Header());
    }

    // The order of these members matters: api_ is built from db_.store() and reads now_, so it
    // must come last, and it is then destroyed before the database it uses.
    TestDatabase db_;
    int64_t now_ = 1767225600;
    Api api_;
};

// The new account's save_meta answers 8, meaning that nothing is stored yet. A secret that didn't
// open the account would give 2 instead, so the 8 also proves that the sign-in works.
TEST_P(ApiTest, SignInGivesAnIdASecretAndAPublicName) {
    const Device a = SignIn();
    const Device b = SignIn();
    EXPECT_EQ(a.id.size(), 22u);
    EXPECT_EQ(a.secret.size(), 43u);
    EXPECT_TRUE(Secrets::LooksLikeId(a.id));
    EXPECT_TRUE(Secrets::LooksLikeSecret(a.secret));
    EXPECT_NE(a.id, b.id);
    EXPECT_NE(a.secret, b.secret);
    // rfind with position 0 can match only at the start, so this is a test for the prefix. The
    // prefix has 7 characters, and the length of 13 leaves 6 for the rest of the name.
    EXPECT_EQ(a.name.rfind("Runner ", 0), 0u);
    EXPECT_EQ(a.name.size(), 13u);
    // The secret opens the account; the stored hash is not the secret.
    EXPECT_EQ(Call("GET", "save_meta", "", a.Header()).code(), 8);
    const auto stored = db_.store().FindAccount(a.id);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(Secrets::Same(stored->secretHash, Secrets::Hash(a.secret)));
}

TEST_P(ApiTest, ASaveUploadedOnOneDeviceDownloadsWholeOnAnother) {
    const Device d = SignIn();
    const auto texts = SaveTexts(17, 7200);
    auto fields = UploadFields(texts, 3, 17);
    // This lies 600 seconds before the fixture's clock, so getting it back from save_meta shows
    // that the client's own time was stored and not the server's.
    fields["saved_at"] = "1767225000";
    fields["play_seconds"] = "7200";
    const Answer up = Call("POST", "save_upload", FormEncode(fields), d.Header());
    ASSERT_EQ(up.code(), 0) << up.json.dump();
    EXPECT_EQ(up.json["Version"], 3);

    const Answer meta = Call("GET", "save_meta", "", d.Header());
    ASSERT_EQ(meta.code(), 0);
    EXPECT_EQ(meta.json["Version"], 3);
    EXPECT_EQ(meta.json["SavedAt"], 1767225000);
    EXPECT_EQ(meta.json["Level"], 17);
    EXPECT_EQ(meta.json["PlaySeconds"], 7200);
    EXPECT_FALSE(meta.json.contains("inventory"));

    const Answer down = Call("GET", "save_download", "", d.Header());
    ASSERT_EQ(down.code(), 0);
    // The texts and kSaveKeys share one order, so index i names the same part of the save in both.
    // The texts must come back unchanged, character for character.
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(down.json[std::string(kSaveKeys[i])], texts[i]) << kSaveKeys[i];
    EXPECT_EQ(down.json["Level"], 17);
}

// A refused upload must also leave the store alone: after the two refusals with level 6 the stored
// level is still 5, and only version 3 changes it.
TEST_P(ApiTest, AnUploadMustBeNewerThanTheStoredOne) {
    const Device d = SignIn();
    EXPECT_EQ(Upload(d, 2, 5).code(), 0);
    EXPECT_EQ(Upload(d, 2, 6).code(), 6) << "the same version again (a replay)";
    EXPECT_EQ(Upload(d, 1, 6).code(), 6) << "a stale device";
    EXPECT_EQ(Call("GET", "save_meta", "", d.Header()).json["Level"], 5);
    EXPECT_EQ(Upload(d, 3, 6).code(), 0);
    EXPECT_EQ(Call("GET", "save_meta", "", d.Header()).json["Level"], 6);
}

TEST_P(ApiTest, ADamagedOrHostileSaveIsRefusedAndNeverServed) {
    const Device d = SignIn();
    ASSERT_EQ(Upload(d, 1, 9).code(), 0);
    const auto good = SaveTexts(9);

    // Everything but the gold is made acceptable: the level matches the field sent beside it and
    // there is one arena with its stats. The refusal can then come only from the NaN.
    game::InvenData nanGold;
    nanGold._level = 9;
    nanGold._currBalance = std::nan("");
    nanGold._arenas.resize(1);
    for (game::StatType t : {game::StatType::MPD, game::StatType::TAPV, game::StatType::V,
                             game::StatType::HP, game::StatType::RP})
        nanGold._arenas[0]._baseStat._stats[t] = 1;
    game::InvenData noArena;
    noArena._level = 9;
    // Half of the text may end inside a group of four Base64 characters, so the table cuts it down
    // to a multiple of four: 501 characters become 500. The Base64 then still decodes, and it is
    // the stream inside that is incomplete.
    const std::string truncated = good[1].substr(0, good[1].size() / 2);

    struct Case {
        const char* what;
        size_t key;
        std::string text;
    };
    // The key is an index into the save texts, and index 1 is the inventory. The case at key 0
    // puts a sound inventory text in the wrong place, so the server has to check which class a
    // text holds.
    const std::vector<Case> cases = {
        {"not Base64", 1, "not base64 at all!"},
        {"Base64 of no stream", 1, "AAAA"},
        {"a stream cut in half", 1, truncated.substr(0, truncated.size() / 4 * 4)},
        {"another key's class", 0, good[1]},
        {"gold that is not a number", 1, platform::serial::Encode(nanGold)},
        {"an inventory without an arena", 1, platform::serial::Encode(noArena)},
        {"an empty text", 4, ""},
    };
    for (const Case& c : cases) {
        // Starting from the good texts each time leaves one damaged text per upload. Version 5 is
        // newer than the stored 1, so the version rule can't be what refuses it: that would give
        // 6, not 5.
        auto texts = good;
        texts[c.key] = c.text;
        const Answer a =
            Call("POST", "save_upload", FormEncode(UploadFields(texts, 5, 9)), d.Header());
        EXPECT_EQ(a.code(), 5) << c.what;
        EXPECT_EQ(a.status, 422) << c.what;
    }
    // The level beside the save must be the inventory's own.
    EXPECT_EQ(Call("POST", "save_upload", FormEncode(UploadFields(good, 5, 40)), d.Header()).code(),
              5);
    // What is served is still the good save of version 1.
    const Answer down = Call("GET", "save_download", "", d.Header());
    EXPECT_EQ(down.json["Version"], 1);
    for (size_t i = 0; i < good.size(); ++i)
        EXPECT_EQ(down.json[std::string(kSaveKeys[i])], good[i]);
}

// The highest score accepted is the saved level plus 5. With no save the level counts as nothing,
// so 5 passes and 6 gets code 7; at level 20, 25 passes and 26 does not.
TEST_P(ApiTest, ScoresKeepTheBestAndMustFitTheSavedLevel) {
    const Device d = SignIn();
    // Without a cloud save, only the margin above nothing.
    EXPECT_EQ(Report(d, 5).code(), 0);
    EXPECT_EQ(Report(d, 6).code(), 7);
    ASSERT_EQ(Upload(d, 1, 20).code(), 0);
    struct Step {
        int score, code, best;
    };
    // The steps run in order on one account, and the best carries over. Reporting 8 after 10 is
    // accepted with code 0 but still answers a best of 10. A best of -1 in the table means the
    // report is refused, so no Best or Rank is checked.
    const Step steps[] = {{10, 0, 10}, {8, 0, 10},  {12, 0, 12},
                          {26, 7, -1}, {25, 0, 25}, {-1, 1, -1}};
    for (const Step& s : steps) {
        const Answer a = Report(d, s.score);
        EXPECT_EQ(a.code(), s.code) << s.score;
        if (s.best >= 0) {
            EXPECT_EQ(a.json["Best"], s.best) << s.score;
            EXPECT_EQ(a.json["Rank"], 1) << s.score;
        }
    }
    // Neither text is accepted as a score at all, so both get code 1 for a malformed request and
    // not 7 for a score too high for the level: the first isn't plain digits, the second is far
    // out of range.
    EXPECT_EQ(Call("POST", "score_report", "score=1e3", d.Header()).code(), 1);
    EXPECT_EQ(Call("POST", "score_report", "score=99999999999", d.Header()).code(), 1);
}

TEST_P(ApiTest, TheLeaderboardShowsTheTopTenAndEveryonesOwnRank) {
    // 13 players; scores with ties, reported in this order: a tie goes to the earlier report.
    const int scores[] = {30, 50, 40, 50, 10, 20, 60, 40, 40, 5, 70, 15, 50};
    // Level 70 allows scores up to 75, so the highest score here, 70, passes the level check.
    std::vector<Device> players;
    for (int s : scores) {
        players.push_back(SignIn());
        ASSERT_EQ(Upload(players.back(), 1, 70).code(), 0);
        ASSERT_EQ(Report(players.back(), s).code(), 0);
    }
    // Expected order: score descending, then report order.
    std::vector<size_t> order(players.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The sort must be stable: indices start in report order, so equal scores keep it. The three
    // players with 50 come out as 1, 3, 12, and the whole order is 10, 6, 1, 3, 12, 2, 7, 8, 0, 5,
    // 11, 4, 9.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return scores[a] > scores[b]; });

    // This account signs in but reports nothing. It may read the board, gets rank 0, and is not
    // counted: the total stays 13 although there are 14 accounts.
    const Device outsider = SignIn();
    const Answer board = Call("GET", "leaderboard", "", outsider.Header());
    ASSERT_EQ(board.code(), 0);
    ASSERT_EQ(board.json["Top"].size(), 10u);
    for (size_t r = 0; r < 10; ++r) {
        EXPECT_EQ(board.json["Top"][r]["Rank"], r + 1);
        EXPECT_EQ(board.json["Top"][r]["Score"], scores[order[r]]);
        EXPECT_EQ(board.json["Top"][r]["Name"], players[order[r]].name);
    }
    EXPECT_EQ(board.json["MyRank"], 0);
    EXPECT_EQ(board.json["Total"], 13);
    // The three players below the top ten are asked too, and must still get their own ranks, 11 to
    // 13.
    for (size_t r = 0; r < order.size(); ++r) {
        const Answer mine = Call("GET", "leaderboard", "", players[order[r]].Header());
        EXPECT_EQ(mine.json["MyRank"], r + 1);
        EXPECT_EQ(mine.json["MyScore"], scores[order[r]]);
    }
}

// Ranks are added up from counts kept beside the scores; after any mix of first reports,
// improvements and reports that change nothing, every rank must equal a plain count.
TEST_P(ApiTest, RanksAgreeWithAPlainCountAfterManyReports) {
    std::vector<Device> players;
    for (int i = 0; i < 40; ++i) {
        players.push_back(SignIn());
        ASSERT_EQ(Upload(players.back(), 1, 60).code(), 0);
    }
    // The fixed seed gives the same reports on every run and every database. Scores are multiples
    // of 5 from 0 to 55, within the 65 that level 60 allows.
    std::mt19937 random(7);
    // Zero is a real score, so -1 marks a player who hasn't reported. A first report of 0 is then
    // an improvement and takes its place in the order.
    std::vector<int> best(players.size(), -1);
    std::vector<int> seq(players.size(), 0);
    int reports = 0;
    for (int i = 0; i < 300; ++i) {
        const size_t p = random() % players.size();
        const int score = static_cast<int>(random() % 12) * 5;  // many ties
        ASSERT_EQ(Report(players[p], score).code(), 0);
        // Only a strictly better score gets a new sequence number. Repeating one's best keeps the
        // earlier place among ties, and the server must do the same or the ranks below differ.
        if (score > best[p]) {
            best[p] = score;
            seq[p] = ++reports;
        }
    }
    for (size_t p = 0; p < players.size(); ++p) {
        if (best[p] < 0) continue;
        int rank = 1;
        // The rank is one more than the number of players ahead: those with a better score, or
        // with the same score reached earlier. Two players on 55 and one on 50, if nobody else has
        // reported, get 1, 2 and 3.
        for (size_t q = 0; q < players.size(); ++q)
            if (best[q] > best[p] || (best[q] == best[p] && best[q] >= 0 && seq[q] < seq[p]))
                ++rank;
        const Answer a = Call("GET", "leaderboard", "", players[p].Header());
        EXPECT_EQ(a.json["MyRank"], rank) << "player " << p << " score " << best[p];
        EXPECT_EQ(a.json["MyScore"], best[p]);
    }
}

// No call here sends an Authorization header. The same Api is asked before and after the settings
// change, so it must not go on serving the first answer, and a second SetSetting for a key
// replaces the first.
TEST_P(ApiTest, RemoteSettingsAreTheOperatorsAndNeedNoAccount) {
    Answer a = Call("GET", "settings");
    EXPECT_EQ(a.code(), 0);
    EXPECT_EQ(a.json["aos_review_version"], "");
    EXPECT_EQ(a.json["ios_review_version"], "");
    db_.store().SetSetting("aos_review_version", "1.0.3");
    db_.store().SetSetting("ios_review_version", "1.0.4");
    db_.store().SetSetting("aos_review_version", "1.0.5");
    a = Call("GET", "settings");
    EXPECT_EQ(a.json["aos_review_version"], "1.0.5");
    EXPECT_EQ(a.json["ios_review_version"], "1.0.4");
}

TEST_P(ApiTest, AnalyticsBatchesAreStoredWhenWellFormed) {
    const Device d = SignIn();
    const std::string good =
        R"([{"time":1767225600,"event":"ad_start","params":{"ad_type":"Video"}},
                                 {"time":1767225601,"event":"score","params":{"score":12,"continued":false}}])";
    const Answer a = Call("POST", "events", FormEncode({{"events", good}}), d.Header());
    EXPECT_EQ(a.code(), 0);
    EXPECT_EQ(a.json["Stored"], 2);

    // The comma is left out before the first event, so the batch is well-formed JSON and only its
    // 101 events can be the reason for code 4.
    std::string many = "[";
    for (int i = 0; i < 101; ++i)
        many += std::string(i ? "," : "") + R"({"time":1,"event":"e","params":{}})";
    many += "]";
    struct Case {
        const char* what;
        std::string batch;
        int code;
    };
    // The 70000 spaces sit inside an empty array, which is valid JSON, so that batch is refused
    // for its size alone. Code 4 stands for too much, code 1 for a wrong form; the event name of
    // 65 bytes is one over its limit.
    const std::vector<Case> cases = {
        {"101 events", many, 4},
        {"over 64 KiB", "[" + std::string(70000, ' ') + "]", 4},
        {"not JSON", "[{", 1},
        {"not an array", R"({"time":1,"event":"e"})", 1},
        {"a name over 64 bytes", R"([{"time":1,"event":")" + std::string(65, 'x') + R"("}])", 1},
        {"params not an object", R"([{"time":1,"event":"e","params":[1]}])", 1},
        {"time not a whole number", R"([{"time":1.5,"event":"e"}])", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Call("POST", "events", FormEncode({{"events", c.batch}}), d.Header()).code(),
                  c.code)
            << c.what;
    EXPECT_EQ(Call("POST", "events", "", d.Header()).code(), 1) << "no batch";
}

// A second device takes the account with a one-time code the first device asked for.
TEST_P(ApiTest, ALinkCodeGivesASecondDeviceItsOwnSecretOnce) {
    const Device a = SignIn();
    ASSERT_EQ(Upload(a, 4, 12).code(), 0);
    const Answer link = Call("POST", "link_code", "", a.Header());
    ASSERT_EQ(link.code(), 0) << link.json.dump();
    const std::string code = link.json.value("Code", "");
    ASSERT_EQ(code.size(), 10u);
    EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos) << code;
    EXPECT_EQ(link.json["ExpiresIn"], 600);

    // Typed as the game shows it, in two groups.
    const Answer join =
        Call("POST", "link_join", FormEncode({{"code", code.substr(0, 5) + "-" + code.substr(5)}}));
    // The join sends no Authorization: the code alone names the account. The dash is ignored, so
    // 12345-67890 works as 1234567890.
    ASSERT_EQ(join.code(), 0) << join.json.dump();
    const Device b{join.json.value("AccountId", ""), join.json.value("Secret", ""),
                   join.json.value("Name", "")};
    EXPECT_EQ(b.id, a.id);
    EXPECT_EQ(b.name, a.name);
    EXPECT_TRUE(Secrets::LooksLikeSecret(b.secret));
    EXPECT_NE(b.secret, a.secret) << "the second device has a secret of its own";
    const Answer down = Call("GET", "save_download", "", b.Header());
    ASSERT_EQ(down.code(), 0);
    EXPECT_EQ(down.json["Version"], 4);
    EXPECT_EQ(Call("GET", "save_meta", "", a.Header()).code(), 0)
        << "the first device keeps its secret";
    // There is one sequence of versions per account, not per device: the first device stored 4, so
    // the second must send at least 5.
    EXPECT_EQ(Upload(b, 5, 12).code(), 0) << "both devices write the one save";
    EXPECT_EQ(Call("GET", "save_meta", "", a.Header()).json["Version"], 5);

    // Used once; the stored row is a hash, never the code.
    EXPECT_EQ(Call("POST", "link_join", FormEncode({{"code", code}})).code(), 8) << "a used code";

    // A newer code replaces the older one; a code ten minutes old is gone.
    const std::string first = Call("POST", "link_code", "", a.Header()).json.value("Code", "");
    const std::string second = Call("POST", "link_code", "", a.Header()).json.value("Code", "");
    ASSERT_EQ(second.size(), 10u);
    // Two codes could happen to be the same ten digits, and then the first would still be valid,
    // so the check is skipped.
    if (first != second) {
        EXPECT_EQ(Call("POST", "link_join", FormEncode({{"code", first}})).code(), 8) << "replaced";
    }
    // One second more than the 600 given as ExpiresIn. This code is the newest and was never used,
    // so only its age can refuse it.
    now_ += 601;
    EXPECT_EQ(Call("POST", "link_join", FormEncode({{"code", second}})).code(), 8) << "expired";
}

TEST_P(ApiTest, LinkCodesAreLimitedPerAccountAndTriesPerAddress) {
    ApiOptions o = Options();
    // At 0.001 per second a used-up try takes 1000 seconds to return, far longer than the test
    // runs, so in effect only the bursts of 2 and 3 count.
    o.linkCodesPerAccount = {0.001, 2};
    o.linkJoinsPerAddress = {0.001, 3};
    o.maxLinkedDevices = 1;
    Api api(db_.store(), o, [this] { return now_; });
    const Device a = SignIn(api);
    const std::string code = Call(api, "POST", "link_code", "", a.Header()).json.value("Code", "");
    EXPECT_EQ(Call(api, "POST", "link_code", "", a.Header()).code(), 0);
    EXPECT_EQ(Call(api, "POST", "link_code", "", a.Header()).code(), 3) << "a third code at once";
    const std::string live = code;  // replaced by the second; a guess now
    EXPECT_EQ(Call(api, "POST", "link_join", FormEncode({{"code", "0000000000"}})).code(), 8);
    EXPECT_EQ(Call(api, "POST", "link_join", FormEncode({{"code", "0000000001"}})).code(), 8);
    EXPECT_EQ(Call(api, "POST", "link_join", FormEncode({{"code", "0000000002"}})).code(), 8);
    // The replaced code would answer 8 if it were looked up, so 3 shows that the limit is applied
    // before the code is examined.
    EXPECT_EQ(Call(api, "POST", "link_join", FormEncode({{"code", live}})).code(), 3)
        << "the address has used its tries, right or wrong";

    // One joined device at most here: the second join is refused and its code kept.
    Api open(
        db_.store(),
        [&] {
            ApiOptions x = Options();
            x.maxLinkedDevices = 1;
            return x;
        }(),
        [this] { return now_; });
    // The second Api has the wide limits again, so what was used up above doesn't matter here. The
    // device that signed in isn't counted: with a maximum of 1, one join still succeeds.
    const Device c = SignIn(open);
    const std::string one = Call(open, "POST", "link_code", "", c.Header()).json.value("Code", "");
    ASSERT_EQ(Call(open, "POST", "link_join", FormEncode({{"code", one}})).code(), 0);
    const std::string two = Call(open, "POST", "link_code", "", c.Header()).json.value("Code", "");
    const Answer refused = Call(open, "POST", "link_join", FormEncode({{"code", two}}));
    // Code 4 and not 8: the code itself is valid, but the account has no room for another device.
    EXPECT_EQ(refused.code(), 4);
    EXPECT_FALSE(refused.json.contains("Secret"));
}

// Requests a hostile or broken client sends, each answered with its code and nothing else.
TEST_P(ApiTest, HostileRequestsAreRefusedWithTheirCode) {
    const Device a = SignIn();
    const Device b = SignIn();
    ASSERT_EQ(Upload(a, 1, 9).code(), 0);
    std::string wrongSecret = a.secret;
    // Changes the first character to one that surely differs. The length stays right, so the
    // secret is refused for its value and not for its shape.
    wrongSecret[0] = wrongSecret[0] == 'A' ? 'B' : 'A';
    const std::string bigText(300 * 1024, 'A');
    // Version 2 is newer than the stored 1, which leaves the 300 KiB inventory text as the only
    // thing wrong with this upload.
    auto bigSave = UploadFields(SaveTexts(9), 2, 9);
    bigSave["inventory"] = bigText;

    // The status is listed beside the code because Call doesn't compare the two for a 404, which
    // occurs here with code 1 for an unknown operation and with code 8 for an unknown link code.
    struct Case {
        const char* what;
        std::string method, op, body, auth, query;
        int status, code;
    };
    // All cases run against the same two accounts, and none may change a's save, which is checked
    // at the end. A wrong secret and an unknown account give the same status and code, so these
    // don't tell which ids exist.
    const std::vector<Case> cases = {
        {"no Authorization", "GET", "save_download", "", "", "", 401, 2},
        {"a wrong secret", "GET", "save_download", "", "Dashline " + a.id + ":" + wrongSecret, "",
         401, 2},
        {"another account's secret", "GET", "save_download", "",
         "Dashline " + a.id + ":" + b.secret, "", 401, 2},
        {"an unknown account", "GET", "save_download", "",
         "Dashline AAAAAAAAAAAAAAAAAAAAAA:" + a.secret, "", 401, 2},
        {"another scheme", "GET", "save_download", "", "Bearer " + a.id + ":" + a.secret, "", 401,
         2},
        {"no colon", "GET", "save_download", "", "Dashline " + a.id + a.secret, "", 401, 2},
        {"SQL in the id", "GET", "save_download", "", "Dashline ' OR '1'='1:" + a.secret, "", 401,
         2},
        {"the secret in the query", "GET", "save_download", "", "",
         "account=" + a.id + "&secret=" + a.secret, 401, 2},
        {"GET for a POST", "GET", "signin", "", "", "", 400, 1},
        {"POST for a GET", "POST", "leaderboard", "", a.Header(), "", 400, 1},
        {"no such operation", "GET", "drop_tables", "", a.Header(), "", 404, 1},
        {"a body over the cap", "POST", "events", std::string(3 * 1024 * 1024, 'x'), a.Header(), "",
         413, 4},
        {"a save text over its cap", "POST", "save_upload", FormEncode(bigSave), a.Header(), "",
         413, 4},
        {"a broken escape", "POST", "score_report", "score=%zz", a.Header(), "", 400, 1},
        {"a field twice", "POST", "score_report", "score=1&score=2", a.Header(), "", 400, 1},
        {"a pair without =", "POST", "score_report", "score", a.Header(), "", 400, 1},
        {"a replayed upload", "POST", "save_upload", FormEncode(UploadFields(SaveTexts(9), 1, 9)),
         a.Header(), "", 409, 6},
        {"an upload without a version", "POST", "save_upload", "level=9", a.Header(), "", 400, 1},
        {"version 0", "POST", "save_upload", FormEncode(UploadFields(SaveTexts(9), 0, 9)),
         a.Header(), "", 400, 1},
        {"a link code without an account", "POST", "link_code", "", "", "", 401, 2},
        {"a link code for a wrong secret", "POST", "link_code", "",
         "Dashline " + a.id + ":" + wrongSecret, "", 401, 2},
        {"a link code by GET", "GET", "link_code", "", a.Header(), "", 400, 1},
        {"a join without a code", "POST", "link_join", "", "", "", 400, 1},
        {"a join with nine digits", "POST", "link_join", "code=123456789", "", "", 400, 1},
        {"a join with letters", "POST", "link_join", "code=12345abcde", "", "", 400, 1},
        {"a join with SQL", "POST", "link_join", FormEncode({{"code", "1' OR '1'='1"}}), "", "",
         400, 1},
        {"a join with a code nobody asked for", "POST", "link_join", "code=1234567890", "", "", 404,
         8},
        {"a join in the query", "POST", "link_join", "", "", "code=1234567890", 400, 1},
    };
    for (const Case& c : cases) {
        const Answer r = Call(c.method, c.op, c.body, c.auth, c.query);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.code(), c.code) << c.what;
        EXPECT_FALSE(r.json.contains("accountData")) << c.what;
    }
    // Another account sees its own (absent) save, never a's.
    const Answer other = Call("GET", "save_download", "", b.Header());
    // The header is b's own and is accepted, so the answer is 8 for a save that doesn't exist, not
    // 2.
    EXPECT_EQ(other.code(), 8);
    EXPECT_FALSE(other.json.contains("inventory"));
    // a's save is as it was.
    EXPECT_EQ(Call("GET", "save_meta", "", a.Header()).json["Version"], 1);
}

TEST_P(ApiTest, RateLimitsHoldPerAccountAndPerAddress) {
    ApiOptions o = Options();
    // Five calls for the account, 30 for the address and two sign-ins, with almost no refill
    // during the test.
    o.perAccount = {0.001, 5};
    o.perAddress = {0.001, 30};
    o.signinPerAddress = {0.001, 2};
    Api api(db_.store(), o, [this] { return now_; });
    const Device a = SignIn(api);
    const Device b = SignIn(api);
    EXPECT_EQ(Call(api, "POST", "signin").code(), 3) << "a third account from one address";
    // Calls that end in code 8 still use up the account's budget: five of them pass, and the sixth
    // gets 3.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Call(api, "GET", "save_meta", "", a.Header()).code(), 8);
    EXPECT_EQ(Call(api, "GET", "save_meta", "", a.Header()).code(), 3);
    EXPECT_EQ(Call(api, "GET", "save_meta", "", b.Header()).code(), 8) << "b has its own budget";
    // Other calls have already come from this address, so 30 more can't all fit in a burst of 30.
    // Asking only for more than zero keeps the test independent of which earlier calls were
    // charged.
    int limited = 0;
    for (int i = 0; i < 30; ++i) limited += Call(api, "GET", "settings").code() == 3;
    EXPECT_GT(limited, 0) << "the address's budget ran out";
    EXPECT_EQ(Call(api, "GET", "settings").status, 429);
}

// Two server processes on one database share everything but their rate limits.
TEST_P(ApiTest, TwoServersOnOneDatabaseServeTheSameAccounts) {
    // The second store must outlive the Api that uses it, so it is declared first.
    auto second = db_.OpenAgain();
    Api other(*second, Options(), [this] { return now_; });
    const Device d = SignIn();
    ASSERT_EQ(Upload(d, 1, 30).code(), 0);
    EXPECT_EQ(Upload(d, 1, 30, &other).code(), 6);
    ASSERT_EQ(Upload(d, 2, 31, &other).code(), 0);
    const Answer down = Call("GET", "save_meta", "", d.Header());
    EXPECT_EQ(down.json["Version"], 2);
    EXPECT_EQ(down.json["Level"], 31);
    // A score of 31 fits the level that was uploaded through this same server, and the rank is
    // then read through the first one.
    EXPECT_EQ(Call(other, "POST", "score_report", "score=31", d.Header()).code(), 0);
    EXPECT_EQ(Call("GET", "leaderboard", "", d.Header()).json["MyRank"], 1);
}

TEST_P(ApiTest, HealthAnswersWhenTheDatabaseDoes) {
    // Built by hand because Call puts /dev/ before every operation, and this path has no such
    // prefix.
    ApiRequest r;
    r.method = "GET";
    r.path = "/health";
    const ApiResponse out = api_.Handle(r);
    EXPECT_EQ(out.status, 200);
    EXPECT_EQ(out.body, R"({"ResultCode":0})");
    // This number has to change together with the schema version of the store.
    EXPECT_EQ(db_.store().SchemaVersion(), 2);
}

// The database's name becomes part of the test's name, where GoogleTest accepts only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Databases, ApiTest, ::testing::ValuesIn(Backends()),
                         [](const auto& info) { return info.param; });

// Runs on SQLite alone, because its files can be read back as raw bytes and searched.
TEST(ApiStorageTest, TheDatabaseFileNeverHoldsASecretOrALinkCode) {
    TestDatabase db("sqlite");
    // These are the default options, so the real limits apply: the five sign-ins and link codes
    // from one address have to fit within them.
    Api api(db.store(), ApiOptions{});
    std::vector<Device> devices;
    for (int i = 0; i < 5; ++i) {
        ApiRequest r;
        r.method = "POST";
        r.path = "/dev/signin";
        r.remoteAddr = "127.0.0.1";
        const Json a = Json::parse(api.Handle(r).body);
        devices.push_back(Device{a.value("AccountId", ""), a.value("Secret", ""), ""});
    }
    std::vector<std::string> codes;
    for (const Device& d : devices) {
        ApiRequest r;
        r.method = "POST";
        r.path = "/dev/link_code";
        r.remoteAddr = "127.0.0.1";
        r.authorization = d.Header();
        codes.push_back(Json::parse(api.Handle(r).body).value("Code", ""));
        ASSERT_EQ(codes.back().size(), 10u);
    }
    // The new rows are in the write-ahead log until a checkpoint: both files are read.
    const std::string path = db.url().substr(7);
    std::string bytes;
    for (const std::string& file : {path, path + "-wal"}) {
        std::ifstream in(file, std::ios::binary);
        bytes.append(std::istreambuf_iterator<char>(in), {});
    }
    // A file that can't be opened adds no bytes, and a search through nothing would pass. This
    // check stops that.
    ASSERT_GT(bytes.size(), 1000u);
    for (const Device& d : devices) {
        // Finding the id proves that the new rows really are in the bytes read. Without it, not
        // finding the secret would prove nothing.
        EXPECT_NE(bytes.find(d.id), std::string::npos) << "the id is stored as it is";
        EXPECT_EQ(bytes.find(d.secret), std::string::npos);
    }
    for (const std::string& code : codes)
        EXPECT_EQ(bytes.find(code), std::string::npos) << "a link code is a hash";
}

TEST(ApiAddressTest, OnlyATrustedProxyNamesTheClient) {
    TestDatabase db("sqlite");
    ApiOptions o;
    o.trustedProxies = {"10.0.0.2"};
    Api api(db.store(), o);
    struct Case {
        std::string peer, forwarded, expected;
    };
    // The forwarded text counts only when the peer is the listed proxy, and then its last entry is
    // taken. With nothing usable in it, empty or just a comma and spaces, the peer's own address
    // stands.
    const Case cases[] = {
        {"10.0.0.2", "203.0.113.7", "203.0.113.7"},
        {"10.0.0.2", "1.1.1.1, 203.0.113.7", "203.0.113.7"},  // the proxy's own entry is the last
        {"10.0.0.2", "", "10.0.0.2"},
        {"198.51.100.1", "203.0.113.7", "198.51.100.1"},  // anyone else may not choose an address
        {"10.0.0.2", " , ", "10.0.0.2"},
    };
    for (const Case& c : cases) {
        ApiRequest r;
        r.remoteAddr = c.peer;
        r.forwardedFor = c.forwarded;
        EXPECT_EQ(api.ClientAddress(r), c.expected) << c.peer << " / " << c.forwarded;
    }
}

}  // namespace
}  // namespace server::test
