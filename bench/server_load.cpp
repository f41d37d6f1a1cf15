// dashline-server under load on loopback, as shipped: the release server binary on a real
// database, 500 simulated players each signing in once and then uploading a cloud save,
// reporting a score (its level) and reading the leaderboard, again and again, each at a level
// of its own, for a bounded time
// (DASHLINE_LOAD_SECONDS, default 60; every loop is bounded by it). Reported: requests a
// second, p50 and p99 latency, errors (any answer but 0, and any failed connection).
//   BM_ServerLoad/sqlite_at_2000           one server on SQLite, 2,000 req/s offered
//                                          (goal: all answered, p99 ≤ 20 ms)
//   BM_ServerLoad/two_postgresql_at_5000   two servers on one PostgreSQL, 5,000 req/s offered
//                                          (goal: all answered, p99 ≤ 30 ms)
//   BM_ServerLoad/*_flat_out               every connection sends its next request as soon as
//                                          the last is answered: the most the servers answer
//   BM_LeaderboardAmongAMillion/*  top ten and own rank with 1,000,000 scores (goal ≤ 5 ms)
// The players are spread over 48 keep-alive connections per server (as a load balancer pools
// its upstream connections). Each player sends its own X-Forwarded-For address (the servers
// trust 127.0.0.1 as their proxy), so the per-address limits apply as they would in front of
// real players; the per-account limit is raised, since these players call far more often than a
// person does. PostgreSQL is a private cluster in a temporary folder (scripts/pg-cluster).

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <pqxx/pqxx>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "server/secrets.h"
#include "server/store.h"
#include "server_process.h"
#include "server_test_env.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

constexpr int kPlayers = 500;
constexpr int kConnectionsPerServer = 48;

double LoadSeconds() {
    const char* s = std::getenv("DASHLINE_LOAD_SECONDS");
    const double v = s ? std::atof(s) : 60.0;
    return std::clamp(v, 1.0, 600.0);
}

fs::path TempDir(const std::string& name) {
    const fs::path dir =
        fs::temp_directory_path() / ("dashline-bench-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A private PostgreSQL cluster for the length of one benchmark.
struct PgCluster {
    fs::path dir;
    std::string url;
    explicit PgCluster(const std::string& name) : dir(TempDir(name)) {
        const std::string cmd = std::string(DASHLINE_PG_CLUSTER) + " start " + dir.string();
        FILE* out = popen(cmd.c_str(), "r");
        char line[512] = {};
        if (out && std::fgets(line, sizeof line, out)) url = line;
        if (out) pclose(out);
        while (!url.empty() && (url.back() == '\n' || url.back() == '\r')) url.pop_back();
    }
    ~PgCluster() {
        std::system(
            (std::string(DASHLINE_PG_CLUSTER) + " stop " + dir.string() + " >/dev/null 2>&1")
                .c_str());
        fs::remove_all(dir);
    }
};

struct Player {
    std::string id, secret, address;
    int64_t version = 0;
    int step = 0;
    int level = 1;  // players are spread over the level table and gain a level every 10 rounds
};

struct WorkerResult {
    std::vector<float> latencyMs;
    int64_t errors = 0;
    std::string firstError;
    double lagMs = 0;  // paced: the most a request went after it was due
};

// One connection's worth of players, served round robin until `end`.
// `interval`: the time between two requests of this connection (zero: one after the other, as
// fast as the server answers). A paced request that falls behind goes at once; how far behind
// the connection fell is reported (lag), so a rate the servers could not take shows.
void RunWorker(int port, std::vector<Player*> players, Clock::time_point end,
               Clock::duration interval, WorkerResult& out) {
    httplib::Client c("127.0.0.1", port);
    c.set_keep_alive(true);
    c.set_tcp_nodelay(true);
    c.set_connection_timeout(5);
    c.set_read_timeout(10);
    // The upload form of each level, all but its version.
    std::map<int, std::string> forms;
    auto formOf = [&](int level) -> const std::string& {
        auto it = forms.find(level);
        if (it != forms.end()) return it->second;
        auto fields = server::test::UploadFields(server::test::SaveTexts(level), 1, level);
        fields.erase("version");
        return forms.emplace(level, "&" + server::test::FormEncode(fields)).first->second;
    };
    out.latencyMs.reserve(200000);
    auto note = [&](const httplib::Result& r) {
        if (!r) {
            ++out.errors;
            if (out.firstError.empty())
                out.firstError = "transport: " + httplib::to_string(r.error());
            return Json();
        }
        Json j = Json::parse(r->body, nullptr, false);
        if (!j.is_object() || j.value("ResultCode", -1) != 0) {
            ++out.errors;
            if (out.firstError.empty())
                out.firstError = std::to_string(r->status) + " " + r->body.substr(0, 200);
        }
        return j;
    };
    auto due = Clock::now();
    while (Clock::now() < end) {
        for (Player* p : players) {
            if (Clock::now() >= end) break;
            httplib::Headers h{{"X-Forwarded-For", p->address}};
            if (!p->id.empty()) h.emplace("Authorization", "Dashline " + p->id + ":" + p->secret);
            if (interval > Clock::duration::zero()) {
                due += interval;
                if (due >= end) break;
                std::this_thread::sleep_until(due);
            }
            const auto t0 = Clock::now();
            if (interval > Clock::duration::zero())
                out.lagMs = std::max(out.lagMs,
                                     std::chrono::duration<double, std::milli>(t0 - due).count());
            if (p->id.empty()) {
                const Json j =
                    note(c.Post("/dev/signin", h, "", "application/x-www-form-urlencoded"));
                if (j.is_object() && j.value("ResultCode", -1) == 0) {
                    p->id = j["AccountId"];
                    p->secret = j["Secret"];
                }
            } else if (p->step % 3 == 0) {
                if (p->step % 30 == 0 && p->step > 0) ++p->level;
                std::string body = "version=" + std::to_string(++p->version) + formOf(p->level);
                note(c.Post("/dev/save_upload", h, body, "application/x-www-form-urlencoded"));
                ++p->step;
            } else if (p->step % 3 == 1) {
                note(c.Post("/dev/score_report", h, "score=" + std::to_string(p->level),
                            "application/x-www-form-urlencoded"));
                ++p->step;
            } else {
                note(c.Get("/dev/leaderboard", h));
                ++p->step;
            }
            out.latencyMs.push_back(
                std::chrono::duration<float, std::milli>(Clock::now() - t0).count());
        }
    }
}

// `rate`: requests a second offered by all players together; 0: as many as the servers answer.
void RunLoad(benchmark::State& state, const std::string& kind, double rate) {
    server::Secrets::Init();
    std::unique_ptr<PgCluster> pg;
    fs::path dir = TempDir("load");
    std::string url = "sqlite:" + (dir / "server.db").string();
    if (kind != "sqlite") {
        pg = std::make_unique<PgCluster>("pg");
        url = pg->url;
        if (url.empty()) {
            state.SkipWithError("PostgreSQL cluster did not start (scripts/pg-cluster)");
            return;
        }
    }
    const int servers = kind == "two_postgresql" ? 2 : 1;
    const std::vector<std::string> args{
        "--threads",          std::to_string(kConnectionsPerServer + 8),
        "--trust-proxy",      "127.0.0.1",
        "--rate-per-account", "1000"};
    std::vector<std::unique_ptr<server::test::ServerProcess>> procs;
    for (int i = 0; i < servers; ++i) {
        procs.push_back(std::make_unique<server::test::ServerProcess>(
            DASHLINE_SERVER_BINARY, url, args,
            (dir / ("server" + std::to_string(i) + ".log")).string()));
        if (!procs.back()->Start()) {
            state.SkipWithError("the server did not start");
            return;
        }
    }
    std::vector<Player> players(kPlayers);
    for (int i = 0; i < kPlayers; ++i) {
        players[static_cast<size_t>(i)].address =
            "10.1." + std::to_string(i / 250) + "." + std::to_string(i % 250 + 1);
        players[static_cast<size_t>(i)].level = 1 + (i * 7919) % 600;
    }
    const double seconds = LoadSeconds();
    for (auto _ : state) {
        const int workers = kConnectionsPerServer * servers;
        std::vector<std::vector<Player*>> shares(static_cast<size_t>(workers));
        for (int i = 0; i < kPlayers; ++i)
            shares[static_cast<size_t>(i % workers)].push_back(&players[static_cast<size_t>(i)]);
        std::vector<WorkerResult> results(static_cast<size_t>(workers));
        const auto start = Clock::now();
        const auto end = start + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(seconds));
        std::vector<std::thread> threads;
        const auto interval = rate > 0 ? std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(workers / rate))
                                       : Clock::duration::zero();
        for (int w = 0; w < workers; ++w)
            threads.emplace_back(RunWorker, procs[static_cast<size_t>(w % servers)]->port(),
                                 shares[static_cast<size_t>(w)], end, interval,
                                 std::ref(results[static_cast<size_t>(w)]));
        for (auto& t : threads) t.join();
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        std::vector<float> all;
        int64_t errors = 0;
        std::string firstError;
        double lag = 0;
        for (auto& r : results) {
            lag = std::max(lag, r.lagMs);
            all.insert(all.end(), r.latencyMs.begin(), r.latencyMs.end());
            errors += r.errors;
            if (firstError.empty()) firstError = r.firstError;
        }
        std::sort(all.begin(), all.end());
        auto pct = [&](double q) {
            return all.empty() ? 0.0 : all[static_cast<size_t>(q * (all.size() - 1))];
        };
        state.SetIterationTime(elapsed);
        state.counters["req_per_s"] = all.size() / elapsed;
        state.counters["p50_ms"] = pct(0.50);
        state.counters["p99_ms"] = pct(0.99);
        state.counters["errors"] = static_cast<double>(errors);
        state.counters["requests"] = static_cast<double>(all.size());
        if (rate > 0) state.counters["max_lag_ms"] = lag;
        if (!firstError.empty())
            std::fprintf(stderr, "server_load %s: first error: %s\n", kind.c_str(),
                         firstError.c_str());
    }
    for (auto& p : procs) p->Stop(SIGTERM);
    procs.clear();
    if (state.counters["errors"] > 0)
        std::fprintf(stderr, "server_load %s: the servers' logs are kept in %s\n", kind.c_str(),
                     dir.c_str());
    else
        fs::remove_all(dir);
}

void BM_ServerLoad(benchmark::State& state, std::string kind, double rate) {
    RunLoad(state, kind, rate);
}
#define DASHLINE_LOAD(name, kind, rate)                             \
    BENCHMARK_CAPTURE(BM_ServerLoad, name, std::string(kind), rate) \
        ->Iterations(1)                                             \
        ->UseManualTime()                                           \
        ->Unit(benchmark::kSecond)
DASHLINE_LOAD(sqlite_at_2000, "sqlite", 2000);
DASHLINE_LOAD(sqlite_flat_out, "sqlite", 0);
DASHLINE_LOAD(postgresql_flat_out, "postgresql", 0);
DASHLINE_LOAD(two_postgresql_at_5000, "two_postgresql", 5000);
DASHLINE_LOAD(two_postgresql_flat_out, "two_postgresql", 0);

// ---- A million scores ------------------------------------------------------------------------

constexpr int kMillion = 1000000;

// Accounts "b000...i" with scores spread over the level table (many ties per score), numbered
// by report in account order, and the counts a rank is added up from, all in one statement
// each; then the store as the server opens it.
const char* kSqliteFill[] = {
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000)"
    " INSERT INTO accounts SELECT printf('b%021d', i), zeroblob(32), 'Runner ' || i, 0 FROM n",
    "INSERT INTO scores SELECT id, (CAST(substr(id, 2) AS INTEGER) * 7919) % 619 + 1, "
    "CAST(substr(id, 2) AS INTEGER), 0 FROM accounts",
    "INSERT INTO score_counts SELECT score, COUNT(*) FROM scores GROUP BY score",
    "INSERT INTO score_buckets SELECT score, seq / 4096, COUNT(*) FROM scores GROUP BY score, seq "
    "/ 4096",
    "UPDATE counters SET value = 1000000 WHERE name = 'score_seq'",
};
const char* kPostgresFill[] = {
    "INSERT INTO accounts SELECT 'b' || lpad(i::text, 21, '0'), '\\x00'::bytea, 'Runner ' || i, 0 "
    "FROM generate_series(1, 1000000) i",
    "INSERT INTO scores SELECT id, (substr(id, 2)::bigint * 7919) % 619 + 1, substr(id, "
    "2)::bigint, 0 FROM accounts",
    "INSERT INTO score_counts SELECT score, COUNT(*) FROM scores GROUP BY score",
    "INSERT INTO score_buckets SELECT score, seq / 4096, COUNT(*) FROM scores GROUP BY score, seq "
    "/ 4096",
    "SELECT setval('score_seq', 1000000)",
    "ANALYZE",
};

std::string AccountName(int i) {
    char id[32];
    std::snprintf(id, sizeof id, "b%021d", i);
    return id;
}

void BM_LeaderboardAmongAMillion(benchmark::State& state, std::string kind) {
    std::unique_ptr<PgCluster> pg;
    fs::path dir = TempDir("million");
    std::string url = "sqlite:" + (dir / "server.db").string();
    if (kind == "postgresql") {
        pg = std::make_unique<PgCluster>("pg-million");
        url = pg->url;
    }
    auto store = server::OpenStore(url, 1);  // makes the schema
    if (kind == "sqlite") {
        sqlite3* db = nullptr;
        sqlite3_open(url.substr(7).c_str(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const char* sql : kSqliteFill) sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "ANALYZE", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    } else {
        pqxx::connection c(url);
        pqxx::work t(c);
        for (const char* sql : kPostgresFill) {
            if (std::string(sql) == "ANALYZE") continue;
            t.exec(sql);
        }
        t.commit();
        pqxx::nontransaction(c).exec("ANALYZE");
    }
    store = server::OpenStore(url, 1);
    std::mt19937 random(11);
    int64_t total = 0;
    for (auto _ : state) {
        const server::Board b =
            store->Leaderboard(AccountName(static_cast<int>(random() % kMillion) + 1));
        benchmark::DoNotOptimize(b);
        total = b.total;
        if (b.top.size() != 10 || b.myRank <= 0) state.SkipWithError("no rank");
    }
    state.counters["scores"] = static_cast<double>(total);
    store.reset();
    fs::remove_all(dir);
}
BENCHMARK_CAPTURE(BM_LeaderboardAmongAMillion, sqlite, std::string("sqlite"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(500);
BENCHMARK_CAPTURE(BM_LeaderboardAmongAMillion, postgresql, std::string("postgresql"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(500);

}  // namespace
BENCHMARK_MAIN();
