// dashline-server under load on loopback, as shipped: the release server binary on a real
// database, 500 simulated players each signing in once and then uploading a cloud save,
// reporting a score and reading the leaderboard, again and again, for a bounded time
// (DASHLINE_LOAD_SECONDS, default 60; every loop is bounded by it). Reported: requests a
// second, p50 and p99 latency, errors (any answer but 0, and any failed connection).
//   BM_ServerLoad/sqlite           one server on SQLite      (goal ≥ 2,000 req/s, p99 ≤ 20 ms)
//   BM_ServerLoad/postgresql       one server on PostgreSQL
//   BM_ServerLoad/two_postgresql   two servers on one PostgreSQL (goal ≥ 5,000, p99 ≤ 30 ms)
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
    const fs::path dir = fs::temp_directory_path() / ("dashline-bench-" + name + "-" + std::to_string(getpid()));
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
        std::system((std::string(DASHLINE_PG_CLUSTER) + " stop " + dir.string() + " >/dev/null 2>&1").c_str());
        fs::remove_all(dir);
    }
};

struct Player {
    std::string id, secret, address;
    int64_t version = 0;
    int step = 0;
};

struct WorkerResult {
    std::vector<float> latencyMs;
    int64_t errors = 0;
    std::string firstError;
};

// One connection's worth of players, served round robin until `end`.
void RunWorker(int port, std::vector<Player*> players, Clock::time_point end, WorkerResult& out) {
    httplib::Client c("127.0.0.1", port);
    c.set_keep_alive(true);
    c.set_tcp_nodelay(true);
    c.set_connection_timeout(5);
    c.set_read_timeout(10);
    const auto texts = server::test::SaveTexts(40);
    auto fields = server::test::UploadFields(texts, 1, 40);
    fields.erase("version");
    const std::string formTail = "&" + server::test::FormEncode(fields);  // all but the version
    out.latencyMs.reserve(200000);
    auto note = [&](const httplib::Result& r) {
        if (!r) {
            ++out.errors;
            if (out.firstError.empty()) out.firstError = "transport: " + httplib::to_string(r.error());
            return Json();
        }
        Json j = Json::parse(r->body, nullptr, false);
        if (!j.is_object() || j.value("ResultCode", -1) != 0) {
            ++out.errors;
            if (out.firstError.empty()) out.firstError = std::to_string(r->status) + " " + r->body.substr(0, 200);
        }
        return j;
    };
    while (Clock::now() < end) {
        for (Player* p : players) {
            if (Clock::now() >= end) break;
            httplib::Headers h{{"X-Forwarded-For", p->address}};
            if (!p->id.empty()) h.emplace("Authorization", "Dashline " + p->id + ":" + p->secret);
            const auto t0 = Clock::now();
            if (p->id.empty()) {
                const Json j = note(c.Post("/dev/signin", h, "", "application/x-www-form-urlencoded"));
                if (j.is_object() && j.value("ResultCode", -1) == 0) {
                    p->id = j["AccountId"];
                    p->secret = j["Secret"];
                }
            } else if (p->step % 3 == 0) {
                std::string body = "version=" + std::to_string(++p->version) + formTail;
                note(c.Post("/dev/save_upload", h, body, "application/x-www-form-urlencoded"));
                ++p->step;
            } else if (p->step % 3 == 1) {
                note(c.Post("/dev/score_report", h, "score=" + std::to_string(1 + p->version % 40),
                            "application/x-www-form-urlencoded"));
                ++p->step;
            } else {
                note(c.Get("/dev/leaderboard", h));
                ++p->step;
            }
            out.latencyMs.push_back(std::chrono::duration<float, std::milli>(Clock::now() - t0).count());
        }
    }
}

void RunLoad(benchmark::State& state, const std::string& kind) {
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
    const std::vector<std::string> args{"--threads", std::to_string(kConnectionsPerServer + 8), "--trust-proxy",
                                        "127.0.0.1", "--rate-per-account", "1000", "--quiet"};
    std::vector<std::unique_ptr<server::test::ServerProcess>> procs;
    for (int i = 0; i < servers; ++i) {
        procs.push_back(std::make_unique<server::test::ServerProcess>(DASHLINE_SERVER_BINARY, url, args,
                                                                      (dir / ("server" + std::to_string(i) + ".log")).string()));
        if (!procs.back()->Start()) {
            state.SkipWithError("the server did not start");
            return;
        }
    }
    std::vector<Player> players(kPlayers);
    for (int i = 0; i < kPlayers; ++i)
        players[static_cast<size_t>(i)].address = "10.1." + std::to_string(i / 250) + "." + std::to_string(i % 250 + 1);
    const double seconds = LoadSeconds();
    for (auto _ : state) {
        const int workers = kConnectionsPerServer * servers;
        std::vector<std::vector<Player*>> shares(static_cast<size_t>(workers));
        for (int i = 0; i < kPlayers; ++i) shares[static_cast<size_t>(i % workers)].push_back(&players[static_cast<size_t>(i)]);
        std::vector<WorkerResult> results(static_cast<size_t>(workers));
        const auto start = Clock::now();
        const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        std::vector<std::thread> threads;
        for (int w = 0; w < workers; ++w)
            threads.emplace_back(RunWorker, procs[static_cast<size_t>(w % servers)]->port(), shares[static_cast<size_t>(w)],
                                 end, std::ref(results[static_cast<size_t>(w)]));
        for (auto& t : threads) t.join();
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        std::vector<float> all;
        int64_t errors = 0;
        std::string firstError;
        for (auto& r : results) {
            all.insert(all.end(), r.latencyMs.begin(), r.latencyMs.end());
            errors += r.errors;
            if (firstError.empty()) firstError = r.firstError;
        }
        std::sort(all.begin(), all.end());
        auto pct = [&](double q) { return all.empty() ? 0.0 : all[static_cast<size_t>(q * (all.size() - 1))]; };
        state.SetIterationTime(elapsed);
        state.counters["req_per_s"] = all.size() / elapsed;
        state.counters["p50_ms"] = pct(0.50);
        state.counters["p99_ms"] = pct(0.99);
        state.counters["errors"] = static_cast<double>(errors);
        state.counters["requests"] = static_cast<double>(all.size());
        if (!firstError.empty()) std::fprintf(stderr, "server_load %s: first error: %s\n", kind.c_str(), firstError.c_str());
    }
    for (auto& p : procs) p->Stop(SIGTERM);
    procs.clear();
    fs::remove_all(dir);
}

void BM_ServerLoad(benchmark::State& state, std::string kind) { RunLoad(state, kind); }
BENCHMARK_CAPTURE(BM_ServerLoad, sqlite, std::string("sqlite"))->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ServerLoad, postgresql, std::string("postgresql"))->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ServerLoad, two_postgresql, std::string("two_postgresql"))
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// ---- A million scores ------------------------------------------------------------------------

constexpr int kMillion = 1000000;

// Accounts "b000...i" with scores spread over the level table (many ties per score), numbered
// by report in account order, and the counts a rank is added up from, all in one statement
// each; then the store as the server opens it.
const char* kSqliteFill[] = {
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000)"
    " INSERT INTO accounts SELECT printf('b%021d', i), zeroblob(32), 'Runner ' || i, 0 FROM n",
    "INSERT INTO scores SELECT id, (CAST(substr(id, 2) AS INTEGER) * 7919) % 619 + 1, CAST(substr(id, 2) AS INTEGER), 0 FROM accounts",
    "INSERT INTO score_counts SELECT score, COUNT(*) FROM scores GROUP BY score",
    "INSERT INTO score_buckets SELECT score, seq / 4096, COUNT(*) FROM scores GROUP BY score, seq / 4096",
    "UPDATE counters SET value = 1000000 WHERE name = 'score_seq'",
};
const char* kPostgresFill[] = {
    "INSERT INTO accounts SELECT 'b' || lpad(i::text, 21, '0'), '\\x00'::bytea, 'Runner ' || i, 0 FROM generate_series(1, 1000000) i",
    "INSERT INTO scores SELECT id, (substr(id, 2)::bigint * 7919) % 619 + 1, substr(id, 2)::bigint, 0 FROM accounts",
    "INSERT INTO score_counts SELECT score, COUNT(*) FROM scores GROUP BY score",
    "INSERT INTO score_buckets SELECT score, seq / 4096, COUNT(*) FROM scores GROUP BY score, seq / 4096",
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
        const server::Board b = store->Leaderboard(AccountName(static_cast<int>(random() % kMillion) + 1));
        benchmark::DoNotOptimize(b);
        total = b.total;
        if (b.top.size() != 10 || b.myRank <= 0) state.SkipWithError("no rank");
    }
    state.counters["scores"] = static_cast<double>(total);
    store.reset();
    fs::remove_all(dir);
}
BENCHMARK_CAPTURE(BM_LeaderboardAmongAMillion, sqlite, std::string("sqlite"))->Unit(benchmark::kMillisecond)->Iterations(500);
BENCHMARK_CAPTURE(BM_LeaderboardAmongAMillion, postgresql, std::string("postgresql"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(500);

}  // namespace
BENCHMARK_MAIN();
