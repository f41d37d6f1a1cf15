/*
 * Registers the HTTP handlers in the constructor, then serves them from a background thread until
 * the destructor stops it. Handlers ask `fault` whether a canned error is due, then, where an
 * account is needed, ask `who` for the caller's id, and only then lock the mutex to touch the
 * maps. A test works from its own thread: it plants faults or scores, lets the client talk HTTP,
 * and reads back copies of what was recorded. One non-recursive mutex covers both sides, so
 * `fault` and `who` must have returned before a handler locks it.
 */
#pragma once
// A Dashline server in memory on 127.0.0.1 (cpp-httplib on a thread of its own), speaking the
// protocol the game's client expects, with switches to make any protocol fail: the game's side is
// tested against it without the real server. Accounts, saves and scores live in maps.

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/json/json.h"

namespace services_test {

// The mutex member makes the class neither copyable nor movable, which keeps the `this` captured
// by the handlers valid for the server's whole life.
class FakeDashlineServer {
  public:
    // Version 0 means no upload was accepted yet. The fields stay as the text that was sent;
    // `meta` turns three of them into numbers when a reply is built.
    struct Save {
        long long version = 0;
        std::map<std::string, std::string> fields;
    };
    // A canned error for a protocol: HTTP status and the body sent.
    struct Fault {
        int status = 500;
        std::string body = R"({"ResultCode":9})";
    };

    // The helper lambdas are locals that die when the constructor returns, so the handlers capture
    // them by copy (`=`) next to `this`. A reference capture would dangle at the first request.
    FakeDashlineServer() {
        auto json = [](httplib::Response& res, const platform::JsonValue& v, int status = 200) {
            res.status = status;
            res.set_content(v.dump(), "application/json");
        };
        // Logs the protocol's name before looking for a fault, so `seen()` also lists the calls
        // that were made to fail. True means the response is already filled in and the handler
        // must return at once.
        auto fault = [this](const std::string& p, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            seen_.push_back(p);
            const auto it = faults_.find(p);
            if (it == faults_.end()) return false;
            res.status = it->second.status;
            res.set_content(it->second.body, "application/json");
            return true;
        };
        // The account of the request; empty (and a 401 answered) when it has none or a wrong one.
        auto who = [this, json](const httplib::Request& req,
                                httplib::Response& res) -> std::string {
            std::lock_guard lock(mutex_);
            const std::string auth = req.get_header_value("Authorization");
            // Recorded before it is checked, so refused and empty headers show up in `auths()`
            // too. A request answered by a fault never gets here and leaves no entry.
            auths_.push_back(auth);
            const std::string prefix = "Dashline ";
            // The expected form is "Dashline <id>:<secret>". For "Dashline AA:ss" the prefix takes
            // 9 characters and the colon is at 11, so the id is substr(9, 2) = "AA" and the secret
            // is "ss". The prefix holds no colon, so once it has matched, the length subtracted
            // below cannot go under zero.
            const auto colon = auth.find(':');
            if (auth.rfind(prefix, 0) == 0 && colon != std::string::npos) {
                const std::string id = auth.substr(prefix.size(), colon - prefix.size());
                const auto it = secrets_.find(id);
                if (it != secrets_.end() && it->second == auth.substr(colon + 1)) return id;
            }
            json(res, {{"ResultCode", 2}}, 401);
            return {};
        };
        // Needs no Authorization header: this is where a client gets the id and secret it sends
        // later. Each call makes a new account.
        server_.Post("/dev/signin", [=, this](const httplib::Request&, httplib::Response& res) {
            if (fault("signin", res)) return;
            std::lock_guard lock(mutex_);
            // Numbers follow the size of `secrets_`, which never shrinks, so they don't repeat.
            // Padding keeps the lengths fixed at 22 and 43: the first id is 21 letters A and "1",
            // the twelfth is 20 letters A and "12". An id added by SetScore counts as well and
            // moves the next number on.
            const std::string n = std::to_string(secrets_.size() + 1);
            const std::string id = std::string(22 - n.size(), 'A') + n;
            const std::string secret = std::string(43 - n.size(), 's') + n;
            secrets_[id] = secret;
            json(res, {{"ResultCode", 0},
                       {"AccountId", id},
                       {"Secret", secret},
                       {"Name", "Runner " + n}});
        });
        server_.Post("/dev/save_upload",
                     [=, this](const httplib::Request& req, httplib::Response& res) {
                         if (fault("save_upload", res)) return;
                         const std::string id = who(req, res);
                         if (id.empty()) return;
                         std::lock_guard lock(mutex_);
                         const long long version = std::stoll(req.get_param_value("version"));
                         Save& s = saves_[id];
                         // Versions must grow strictly. With version 3 stored, an upload of 2 or 3
                         // gets a 409 and leaves the save as it was, while 4 replaces it; gaps are
                         // allowed. A new account starts from 0, so its first upload needs at
                         // least 1.
                         if (version <= s.version) return json(res, {{"ResultCode", 6}}, 409);
                         s.version = version;
                         for (const char* k : {"saved_at", "level", "play_seconds", "accountData",
                                               "inventory", "store", "etc", "quest"})
                             s.fields[k] = req.get_param_value(k);
                         json(res, {{"ResultCode", 0}, {"Version", version}});
                     });
        // Shared by the meta and download replies so that both describe a save alike. The three
        // fields are stored as text and must begin with a number that fits the type, since stoll
        // and stoi throw otherwise; the caller holds the mutex while the reference is in use.
        auto meta = [](const Save& s) {
            return platform::JsonValue{{"ResultCode", 0},
                                       {"Version", s.version},
                                       {"SavedAt", std::stoll(s.fields.at("saved_at"))},
                                       {"Level", std::stoi(s.fields.at("level"))},
                                       {"PlaySeconds", std::stoll(s.fields.at("play_seconds"))}};
        };
        server_.Get("/dev/save_meta",
                    [=, this](const httplib::Request& req, httplib::Response& res) {
                        if (fault("save_meta", res)) return;
                        const std::string id = who(req, res);
                        if (id.empty()) return;
                        std::lock_guard lock(mutex_);
                        const auto it = saves_.find(id);
                        // An account that has no save is told apart from a bad login: 404 with
                        // code 8 here, 401 with code 2 from `who`.
                        if (it == saves_.end()) return json(res, {{"ResultCode", 8}}, 404);
                        json(res, meta(it->second));
                    });
        server_.Get("/dev/save_download",
                    [=, this](const httplib::Request& req, httplib::Response& res) {
                        if (fault("save_download", res)) return;
                        const std::string id = who(req, res);
                        if (id.empty()) return;
                        std::lock_guard lock(mutex_);
                        const auto it = saves_.find(id);
                        if (it == saves_.end()) return json(res, {{"ResultCode", 8}}, 404);
                        platform::JsonValue out = meta(it->second);
                        // These five go out as the strings that were uploaded, without being
                        // parsed, so a value planted by Tamper reaches the client unchanged.
                        for (const char* k : {"accountData", "inventory", "store", "etc", "quest"})
                            out[k] = it->second.fields.at(k);
                        json(res, out);
                    });
        server_.Post("/dev/score_report",
                     [=, this](const httplib::Request& req, httplib::Response& res) {
                         if (fault("score_report", res)) return;
                         const std::string id = who(req, res);
                         if (id.empty()) return;
                         std::lock_guard lock(mutex_);
                         // The first report creates the entry at 0, so a negative score leaves the
                         // best at 0. The new best is stored before RankOf runs, so the rank in
                         // the reply already counts it: with others at 50 and 30, a first report
                         // of 40 answers rank 2.
                         int& best = scores_[id];
                         best = std::max(best, std::stoi(req.get_param_value("score")));
                         json(res, {{"ResultCode", 0}, {"Best", best}, {"Rank", RankOf(id)}});
                     });
        server_.Get("/dev/leaderboard",
                    [=, this](const httplib::Request& req, httplib::Response& res) {
                        if (fault("leaderboard", res)) return;
                        const std::string id = who(req, res);
                        if (id.empty()) return;
                        std::lock_guard lock(mutex_);
                        platform::JsonValue top = platform::JsonValue::array();
                        const auto order = Order();
                        // Lists at most ten rows, while MyRank and Total below cover all the
                        // scores. The name is cut from the id at position 20, so ids must have at
                        // least 20 characters or substr throws; a 22-character id ending in "12"
                        // is listed as "Runner 12".
                        for (size_t i = 0; i < order.size() && i < 10; ++i)
                            top.push_back({{"Rank", i + 1},
                                           {"Name", "Runner " + order[i].first.substr(20)},
                                           {"Score", order[i].second}});
                        // The count check matters: plain `scores_[id]` would insert a zero score
                        // for a player who only looked at the board, and later rankings would
                        // include them. Such a player gets rank 0 and score 0.
                        json(res, {{"ResultCode", 0},
                                   {"Top", top},
                                   {"MyRank", RankOf(id)},
                                   {"MyScore", scores_.count(id) ? scores_[id] : 0},
                                   {"Total", order.size()}});
                    });
        // Answers without an account, so a client can ask for it before signing in.
        server_.Get("/dev/settings", [=, this](const httplib::Request&, httplib::Response& res) {
            if (fault("settings", res)) return;
            json(res,
                 {{"ResultCode", 0}, {"aos_review_version", "2.0.0"}, {"ios_review_version", ""}});
        });
        // The batch's raw form field is kept as it came, to check what a batch carries.
        // (It reads its body itself, as the real server does: the library parses forms of at
        // most 8 KiB, and a batch may be larger.)
        server_.Post("/dev/events", [=, this](const httplib::Request& req, httplib::Response& res,
                                              const httplib::ContentReader& reader) {
            std::string body;
            // The body arrives in pieces; returning true asks for the next one. It is read to the
            // end before a fault or a 401 is answered.
            reader([&body](const char* data, size_t length) {
                body.append(data, length);
                return true;
            });
            if (fault("events", res)) return;
            const std::string id = who(req, res);
            if (id.empty()) return;
            std::lock_guard lock(mutex_);
            const std::string text = FormValue(body, "events");
            // Kept before parsing, so a batch refused below can still be inspected through
            // `batches()`.
            batches_.push_back(text);
            const auto batch = platform::JsonValue::parse(text, nullptr, false);
            // Anything but an array is refused whole and adds nothing to `events_`. An empty array
            // is accepted and answers Stored 0.
            if (!batch.is_array()) return json(res, {{"ResultCode", 1}}, 400);
            for (const auto& e : batch) events_.push_back(e);
            json(res, {{"ResultCode", 0}, {"Stored", batch.size()}});
        });
        // Binding comes before the thread starts, so `port_` is already set and never changes
        // while other threads run; that is why `base()` reads it without the lock.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The constructor returns only once the server reports that it is running, so a test can
        // send its first request straight away.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Stopping makes the listening call return, and the join then waits for the thread. Without
    // the join, destroying a joinable std::thread would end the process.
    ~FakeDashlineServer() {
        server_.stop();
        thread_.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // The key is the last part of the path, such as "save_upload". A fault answers each later call
    // of that protocol until ClearFaults, and setting another one replaces it.
    void SetFault(const std::string& protocol, Fault f) {
        std::lock_guard lock(mutex_);
        faults_[protocol] = std::move(f);
    }
    void ClearFaults() {
        std::lock_guard lock(mutex_);
        faults_.clear();
    }
    // This and the getters below copy under the lock, so a test can go through the result while
    // requests keep arriving. The copy does not follow later changes.
    std::vector<std::string> seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    std::vector<std::string> auths() {
        std::lock_guard lock(mutex_);
        return auths_;
    }
    size_t accounts() {
        std::lock_guard lock(mutex_);
        return secrets_.size();
    }
    std::map<std::string, Save> saves() {
        std::lock_guard lock(mutex_);
        return saves_;
    }
    // Sets a stored field of an account's save (a hostile or damaged server).
    void Tamper(const std::string& id, const std::string& key, const std::string& value) {
        std::lock_guard lock(mutex_);
        saves_[id].fields[key] = value;
    }
    // Every event stored, in order, and every batch's text as it came.
    std::vector<platform::JsonValue> events() {
        std::lock_guard lock(mutex_);
        return events_;
    }
    std::vector<std::string> batches() {
        std::lock_guard lock(mutex_);
        return batches_;
    }
    // Also registers the id, since a scored player counts as an account. `emplace` leaves the
    // secret of an id that has signed in alone, so its client stays logged in. Unlike a score
    // report, this can lower a score.
    void SetScore(const std::string& id, int score) {
        std::lock_guard lock(mutex_);
        secrets_.emplace(id, "x");
        scores_[id] = score;
    }

  private:
    // The decoded value of `name` in an url-encoded form ("" without it).
    static std::string FormValue(const std::string& form, const std::string& name) {
        size_t at = 0;
        while (at <= form.size()) {
            const size_t end = std::min(form.find('&', at), form.size());
            // With no further '&', `end` is clamped to the form's size, so the last pair is cut
            // correctly and `at` then steps past the end and stops the loop.
            const std::string pair = form.substr(at, end - at);
            // Including the '=' keeps "events2=..." from matching "events". The first match wins:
            // "a=1&events=%5B1%5D" skips "a=1" and yields "[1]".
            if (pair.rfind(name + "=", 0) == 0) {
                std::string out;
                for (size_t i = name.size() + 1; i < pair.size(); ++i) {
                    if (pair[i] == '+')
                        out += ' ';
                    else if (pair[i] == '%' && i + 2 < pair.size()) {
                        // Two hex digits make one byte, so "%2B" becomes '+', which differs from a
                        // raw '+' meaning a space. A '%' with fewer than two characters after it
                        // is copied as it stands.
                        out += static_cast<char>(std::stoi(pair.substr(i + 1, 2), nullptr, 16));
                        i += 2;
                    } else
                        out += pair[i];
                }
                return out;
            }
            at = end + 1;
        }
        return {};
    }
    // Neither this nor RankOf locks, as their callers already hold the mutex and a second lock
    // would deadlock.
    std::vector<std::pair<std::string, int>> Order() const {
        std::vector<std::pair<std::string, int>> order(scores_.begin(), scores_.end());
        // The map hands the scores over sorted by id and the stable sort keeps that order among
        // equals, so ties rank the same way on each run.
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        return order;
    }
    // Counts from 1; 0 means the id has no score. Equal scores still get different ranks, the
    // smaller id first.
    int RankOf(const std::string& id) const {
        const auto order = Order();
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i].first == id) return static_cast<int>(i + 1);
        return 0;
    }

    std::vector<platform::JsonValue> events_;
    std::vector<std::string> batches_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    // Guards the maps and the recorded lists, which server threads write while the test thread
    // reads them.
    std::mutex mutex_;
    std::map<std::string, std::string> secrets_;
    std::map<std::string, Save> saves_;
    std::map<std::string, int> scores_;
    std::map<std::string, Fault> faults_;
    std::vector<std::string> seen_;
    std::vector<std::string> auths_;
};

}  // namespace services_test
