/*
 * Tests the web layer from the bottom up: parameter encoding, the rules of a single HttpRequest,
 * then VantaWeb's round trips on top of it. Where an answer is needed, a LoopbackServer in the
 * same process sends a prepared reply and keeps the request it received. Requests advance only
 * when polled or when frames are stepped, so the tests loop with short sleeps until a result or a
 * limit is reached. The VantaWeb fixture counts callbacks and popup changes, which together show
 * how a request ended.
 */
#include "services/vanta_web.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/net/http_request.h"
#include "services/loopback_server.h"
#include "services/services_test_env.h"

namespace {

using namespace services_test;
using game::VantaWeb;
using platform::HttpRequest;
using platform::HttpRequestDef;

// Polls as the frame loop would, with a little real time between polls.
void Finish(HttpRequest& r) {
    // Waits for 2000 polls of at least 5 ms, so about ten seconds or more before giving up. The
    // assertion after the loop ends this helper but not the calling test.
    for (int i = 0; i < 2000 && !r.Poll(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(r.isDone());
}

TEST(UrlParams, GetParamEncodesInTheGivenOrder) {
    // With no parameters the question mark is still there, so the result can be appended to a
    // protocol name as it is.
    EXPECT_EQ(VantaWeb::GetParam({}), "?");
    EXPECT_EQ(VantaWeb::GetParam({{"a", "1"}, {"b", "x y"}}), "?a=1&b=x%20y");
    // Keys are encoded like values, and a character outside ASCII is encoded byte by byte: é is C3
    // A9 in UTF-8 and becomes %C3%A9.
    EXPECT_EQ(VantaWeb::GetParam({{"k&=", "é/?"}}), "?k%26%3D=%C3%A9%2F%3F");
}

TEST(HttpRequestRules, InsecureOrForeignAddressesAreRefusedBeforeConnecting) {
    for (const char* url : {"http://example.com/dev/p", "http://10.0.0.1/", "ftp://127.0.0.1/x",
                            "file:///etc/passwd", "not a url"}) {
        SCOPED_TRACE(url);
        auto r = HttpRequest::Get(url);
        // Checked before the first poll: the refusal has to be settled by the time Get returns.
        EXPECT_TRUE(r->isDone()) << "refused at once";
        EXPECT_TRUE(r->isNetworkError());
        EXPECT_NE(r->error().find("refused"), std::string::npos) << r->error();
    }
}

TEST(HttpRequestRules, OversizedAnswersAreCutOff) {
    const std::string big(5000, 'x');
    // With a declared length the 5000 bytes can be refused up front; without one the limit of 1000
    // has to be noticed while the data arrives. Both ways end in the same error, and no partial
    // text is handed out.
    for (bool withLength : {true, false}) {
        SCOPED_TRACE(withLength ? "declared length" : "no length");
        LoopbackServer server(LoopbackServer::Reply(big, 200, withLength));
        auto r = HttpRequest::Get(server.base() + "/big", HttpRequestDef{.maxResponseBytes = 1000});
        Finish(*r);
        EXPECT_TRUE(r->isNetworkError());
        EXPECT_EQ(r->error(), "answer larger than 1000 bytes");
        EXPECT_TRUE(r->text().empty());
    }
}

TEST(HttpRequestRules, ASilentServerTimesOut) {
    LoopbackServer server("", /*silent=*/true);
    // The limit of 0.3 seconds lies far below the patience of Finish, so a request that ends does
    // so by its own timeout.
    auto r = HttpRequest::Get(server.base() + "/slow", HttpRequestDef{.timeoutSec = 0.3});
    Finish(*r);
    EXPECT_TRUE(r->isNetworkError());
    EXPECT_FALSE(r->error().empty());
}

TEST(HttpRequestRules, StatusErrorsKeepTheirBody) {
    LoopbackServer server(LoopbackServer::Reply("{\"oops\":1}", 503));
    auto r = HttpRequest::Get(server.base() + "/x");
    Finish(*r);
    // A status of 503 means that the exchange itself worked, so it counts as an HTTP error and not
    // as a network error.
    EXPECT_FALSE(r->isNetworkError());
    EXPECT_TRUE(r->isHttpError());
    EXPECT_EQ(r->error(), "HTTP 503");
}

class VantaWebTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        web = VantaWeb::Instance();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // pointer without checking it.
        ASSERT_NE(web, nullptr);
        web->SetConnectingPopup([this] { ++shown; }, [this] { ++hidden; });
    }
    // Frames until the callback ran or the request has surely ended.
    // A deadline in wall time, not a frame count: a busy machine (sanitizers, parallel tests)
    // may need many more frames for the same exchange.
    void RunFrames() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Returns at once if a callback has already been counted, and returns quietly when the
        // deadline passes. The caller therefore checks the count itself.
        while (calls == 0 && std::chrono::steady_clock::now() < deadline) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // The callback writes into the fixture, so the fixture has to outlive the request. The answer
    // is copied because it arrives as a reference.
    VantaWeb::OnRecvWeb Record() {
        return [this](const platform::JsonValue& dict, int32_t code) {
            ++calls;
            lastCode = code;
            lastDict = dict;
        };
    }

    VantaWeb* web = nullptr;
    int shown = 0, hidden = 0, calls = 0;
    int32_t lastCode = 0;
    platform::JsonValue lastDict;
};

TEST_F(VantaWebTest, BaseAddressComesFromTheBuildSettings) {
    EXPECT_EQ(web->baseAddress(), "http://127.0.0.1:9/dev/");
    // The protocol name is appended directly, which is why the base addresses set in the tests end
    // with a slash.
    EXPECT_EQ(web->RequestUrl("p"), "http://127.0.0.1:9/dev/p");
}

TEST_F(VantaWebTest, GetRoundTripOnLoopback) {
    LoopbackServer server(LoopbackServer::Reply(R"({"ResultCode": 7, "name": "dash"})"));
    web->SetBaseAddress(server.base() + "/dev/");
    web->GetProtocol("login", VantaWeb::GetParam({{"a", "1"}, {"b", "x y"}}), Record());
    // Shown when the request starts; on loopback the answer may already be in by the first poll,
    // so whether it is still up at this point is a race.
    EXPECT_EQ(shown, 1) << "the connecting popup is up while the request runs";
    RunFrames();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lastCode, 7);
    EXPECT_EQ(lastDict["name"], "dash");
    EXPECT_EQ(hidden, 1);
    // Checked fatally before the first request is read from the list.
    ASSERT_EQ(server.requests().size(), 1u);
    // Searching backwards from position 0 can match at the start alone, so this compares the
    // beginning of the request line.
    EXPECT_EQ(server.requests()[0].rfind("GET /dev/login?a=1&b=x%20y HTTP/1.1\r\n", 0), 0u)
        << server.requests()[0];
}

TEST_F(VantaWebTest, PostSendsTheForm) {
    LoopbackServer server(LoopbackServer::Reply(R"({"ResultCode": 0})"));
    web->SetBaseAddress(server.base() + "/dev/");
    platform::HttpForm form;
    form.AddField("name", "A B");
    form.AddField("n", "1&2");
    web->PostProtocol("save", form, Record());
    RunFrames();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lastCode, 0);
    ASSERT_EQ(server.requests().size(), 1u);
    const std::string req = server.requests()[0];
    EXPECT_EQ(req.rfind("POST /dev/save HTTP/1.1\r\n", 0), 0u) << req;
    EXPECT_NE(req.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
    // The body starts four characters after the blank line is found. The ampersand inside the
    // value is sent as %26, which leaves the bare one as the separator between the two fields.
    EXPECT_EQ(req.substr(req.find("\r\n\r\n") + 4), "name=A%20B&n=1%262");
}

TEST_F(VantaWebTest, FailuresEndTheRequestWithOneErrorLineAndNoCallback) {
    struct Case {
        const char* name;
        std::string reply;
        const char* logged;
    };
    const Case cases[] = {
        {"status", LoopbackServer::Reply("{}", 500), "HTTP 500"},
        {"not json", LoopbackServer::Reply("<html>"), "not JSON"},
        {"no code", LoopbackServer::Reply(R"({"code": 1})"), "ResultCode"},
        {"code not whole", LoopbackServer::Reply(R"({"ResultCode": "1"})"), "ResultCode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A server per case gives a new address, so the base address has to be set again each
        // time.
        LoopbackServer server(c.reply);
        web->SetBaseAddress(server.base() + "/dev/");
        errors.clear();
        hidden = 0;
        web->GetProtocol("p", "", Record());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Waits for the popup to be hidden, because the callback must not come here; RunFrames
        // waits for the callback and would sit out its whole deadline.
        while (hidden == 0 && std::chrono::steady_clock::now() < deadline) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(hidden, 1);
        EXPECT_EQ(calls, 0);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
    }
}

// The answer is the server's bytes: in the log they are escaped and capped, whatever they are.
TEST_F(VantaWebTest, AnswersReachTheLogEscapedAndCapped) {
    // Terminal control codes first, then enough text to exceed the cap, and at the end a UTF-8
    // sequence that lacks its last byte.
    const std::string hostile = "\x1B]0;owned\x07\x1B[2J" + std::string(5000, 'A') + "\xE2\x80";
    const std::string answers[] = {
        hostile,                                                        // not JSON
        R"({"ResultCode": 1, "x": ")" + hostile.substr(0, 20) + "\"}",  // bad bytes inside a text
        "{\"ResultCode\": 3, \"name\": \"\xED\x95\x9C\"}",              // a good answer with Hangul
    };
    for (const std::string& answer : answers) {
        lines.clear();
        platform::JsonValue dict;
        int32_t code = -1;
        const bool read = VantaWeb::ReadAnswer("p", answer, dict, code);
        EXPECT_EQ(read, answer == answers[2]);
        ASSERT_FALSE(lines.empty());
        for (const std::string& line : lines) {
            // The 5000 letters have to be cut to meet this limit.
            EXPECT_LT(line.size(), 700u) << line.substr(0, 80);
            EXPECT_EQ(line.find('\x1B'), std::string::npos) << line.substr(0, 80);
            EXPECT_EQ(line.find('\x07'), std::string::npos) << line.substr(0, 80);
            EXPECT_EQ(line.find('\n'), std::string::npos) << line.substr(0, 80);
        }
        if (read) {
            EXPECT_EQ(code, 3);
            // Escaping is for bytes that are not printable text: valid Hangul has to reach the log
            // unchanged.
            EXPECT_NE(lines[0].find("\xED\x95\x9C"), std::string::npos) << lines[0];
        } else {
            EXPECT_NE(lines[0].find("\\x1B]0;owned\\x07"), std::string::npos)
                << lines[0].substr(0, 80);
        }
    }
}

TEST_F(VantaWebTest, PlainHttpToAnotherHostIsRefused) {
    web->SetBaseAddress("http://example.com/dev/");
    web->GetProtocol("p", "", Record());
    // A single frame is enough, because the refusal does not wait for a connection.
    Step();
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("refused"), std::string::npos);
}

}  // namespace
