/*
 * Keeps accounts, link codes, saves, scores, events and settings in SQLite behind the Store
 * interface. A call takes a connection from the pool, gets a cached statement from it as a Query,
 * then binds and steps it; the end of the Query's scope makes the statement ready for its next
 * use. Writers lock writer_ before they take a connection, and those with several statements also
 * open a Transaction, which undoes them all when an exception or an early return leaves it
 * uncommitted. For a database on disk, a thread moves the log into the file until the destructor
 * stops and joins it.
 */
#include "server/sqlite_store.h"

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>

#include "server/connection_pool.h"
#include "server/migrations.h"
#include "server/save_check.h"

namespace server {
namespace {

// The message is that of the connection's latest failed call, so Fail has to come before any other
// call on `db`.
[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
    throw StoreError("sqlite: " + std::string(what) + ": " +
                     (db ? sqlite3_errmsg(db) : "no database"));
}

// One prepared statement, reset (and its bindings cleared) when the use ends.
class Query {
  public:
    Query(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    // A copy would reset the shared statement a second time, perhaps in the middle of its use.
    // Prepare can still return a Query by value, because C++17 builds it directly in the caller's
    // place.
    Query(const Query&) = delete;
    ~Query() {
        // The result is ignored: reset only repeats the error of the last step, which Step has
        // already thrown.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Query& Bind(int index, int64_t value) {
        Check(sqlite3_bind_int64(stmt_, index, value));
        return *this;
    }
    Query& Bind(int index, std::string_view text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may be gone by the
        // time the statement runs.
        Check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    Query& BindBlob(int index, const void* data, size_t size) {
        Check(sqlite3_bind_blob(stmt_, index, data, static_cast<int>(size), SQLITE_TRANSIENT));
        return *this;
    }
    // True while there is a row.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        // A file still busy after the timeout and a broken constraint both end here as a
        // StoreError. Fail never returns, so no value is needed after it.
        Fail(db_, sqlite3_sql(stmt_));
    }
    // Steps to the end, so the statement is finished and no longer stands in the way of a COMMIT;
    // rows it yields are dropped.
    void Run() {
        while (Step()) {
        }
    }
    int64_t Int(int column) { return sqlite3_column_int64(stmt_, column); }
    std::string Text(int column) {
        // The pointer is fetched before the length, since column_text may convert the value and
        // the byte count must be that of the converted text. NULL becomes an empty string.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                 : std::string();
    }
    // The view points into SQLite's memory and is valid only until the next step or reset, so its
    // bytes must be copied before then. NULL gives an empty view.
    std::string_view Blob(int column) {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
        return p ? std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                 : std::string_view();
    }

  private:
    void Check(int rc) {
        if (rc != SQLITE_OK) Fail(db_, "bind");
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_;
};

class Connection {
  public:
    explicit Connection(const std::string& path) {
        // NOMUTEX turns off SQLite's own locking of the connection, so only one thread at a time
        // may use it.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            // A failed open usually still yields a handle that must be closed. The message belongs
            // to that handle, so it is copied first.
            std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw StoreError("sqlite: cannot open " + path + ": " + why);
        }
        sqlite3_busy_timeout(db_, 5000);
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=NORMAL");
        Exec("PRAGMA foreign_keys=ON");
        // The store's own thread checkpoints (SqliteStore::Checkpoint), not the commits.
        Exec("PRAGMA wal_autocheckpoint=0");
    }
    Connection(const Connection&) = delete;
    ~Connection() {
        // Statements go first: sqlite3_close refuses a connection that still has unfinalized ones.
        for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
        sqlite3_close(db_);
    }

    void Exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            std::string why = error ? error : sqlite3_errmsg(db_);
            sqlite3_free(error);
            throw StoreError(std::string("sqlite: ") + why);
        }
    }

    // The statement of `sql` (a string literal: its address is the cache key).
    Query Prepare(const char* sql) {
        // Pointers are compared, not text: a buffer refilled with other SQL would get the old
        // statement back. Two live Query objects from the same literal would share one statement,
        // so the first must end before the second is prepared.
        auto it = statements_.find(sql);
        if (it == statements_.end()) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
                SQLITE_OK)
                Fail(db_, sql);
            it = statements_.emplace(sql, stmt).first;
        }
        return Query(db_, it->second);
    }

    sqlite3* db() { return db_; }

  private:
    sqlite3* db_ = nullptr;
    std::map<const char*, sqlite3_stmt*> statements_;
};

// A transaction that rolls back unless committed. Writers begin IMMEDIATE: they take the write
// lock at once, so two of them never both read and then deadlock on upgrading.
class Transaction {
  public:
    Transaction(Connection& conn, bool write) : conn_(conn) {
        conn_.Exec(write ? "BEGIN IMMEDIATE" : "BEGIN");
    }
    ~Transaction() {
        // Goes around Exec because a destructor must not throw while another exception is
        // unwinding.
        if (!done_) sqlite3_exec(conn_.db(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void Commit() {
        // If COMMIT throws, done_ is still false and the destructor rolls back.
        conn_.Exec("COMMIT");
        done_ = true;
    }

  private:
    Connection& conn_;
    bool done_ = false;
};

// A blob of any length but 32, such as the empty view of a NULL, is refused and leaves `out`
// untouched.
bool SqliteCopyHash(std::string_view bytes, SecretHash& out) {
    if (bytes.size() != out.size()) return false;
    std::memcpy(out.data(), bytes.data(), bytes.size());
    return true;
}

// Rank is 1 plus the higher scores, plus equal scores in earlier blocks of seq, plus equal scores
// with a lower seq in the same block. With 5 higher, 30 in earlier blocks and 4 before it in its
// own, the rank is 40. Only the last part counts single rows, and the block bounds it. The row
// itself is left out by `seq < ?4`, so the result is the same whether or not the counts already
// include it.
int64_t RankOf(Connection& c, int32_t score, int64_t seq) {
    const int64_t bucket = seq / kRankBlock;
    auto q = c.Prepare(
        "SELECT 1 + COALESCE((SELECT SUM(n) FROM score_counts WHERE score > ?1), 0)"
        " + COALESCE((SELECT SUM(n) FROM score_buckets WHERE score = ?1 AND bucket < ?2), 0)"
        " + (SELECT COUNT(*) FROM scores WHERE score = ?1 AND seq >= ?3 AND seq < ?4)");
    q.Bind(1, score).Bind(2, bucket).Bind(3, bucket * kRankBlock).Bind(4, seq);
    q.Step();
    return q.Int(0);
}

class SqliteStore final : public Store {
  public:
    // Each connection to ":memory:" would open an empty database of its own, hence the single one.
    // The factory holds its own copy of `path`, as it can be called after the constructor has
    // returned.
    SqliteStore(const std::string& path, int connections)
        : pool_(path == ":memory:" ? 1 : connections,
                [path] { return std::make_unique<Connection>(path); }) {
        auto c = pool_.Take();
        // Migration comes before the thread starts: if it throws, no running thread is left
        // behind, whose std::thread would end the process on destruction.
        Migrate(*c);
        if (path != ":memory:") {
            checkpointer_ = std::thread([this, path] { Checkpoint(path); });
        }
    }
    ~SqliteStore() override {
        {
            // The flag changes under the lock; otherwise the thread could test it, miss the
            // notification and sleep out its interval.
            std::lock_guard lock(stopMutex_);
            stopping_ = true;
        }
        stopped_.notify_all();
        // The thread uses the mutex and the condition variable, so it must end before the members
        // are destroyed. It was never started for ":memory:", which joinable() covers.
        if (checkpointer_.joinable()) checkpointer_.join();
    }

    std::string_view Kind() const override { return "sqlite"; }

    int SchemaVersion() override {
        auto c = pool_.Take();
        auto q = c->Prepare("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
        q.Step();
        return static_cast<int>(q.Int(0));
    }

    void Ping() override {
        auto c = pool_.Take();
        auto q = c->Prepare("SELECT 1");
        q.Step();
    }

    void CreateAccount(const AccountRecord& a, int64_t now) override {
        // Every writer locks first and takes its connection second. Waiting writers thus hold no
        // connection, and with a pool of one the opposite order in a single method could deadlock
        // against the others.
        std::lock_guard writing(writer_);
        auto c = pool_.Take();
        auto q = c->Prepare(
            "INSERT INTO accounts (id, secret_hash, name, created_at) VALUES (?1, ?2, ?3, ?4)");
        q.Bind(1, a.id)
            .BindBlob(2, a.secretHash.data(), a.secretHash.size())
            .Bind(3, a.name)
            .Bind(4, now);
        // There is no conflict clause, so a row the schema rejects surfaces as a StoreError and
        // never overwrites an existing account.
        q.Run();
    }

    std::optional<AccountRecord> FindAccount(std::string_view id) override {
        auto c = pool_.Take();
        auto q = c->Prepare(
            "SELECT a.secret_hash, a.name, d.secret_hash FROM accounts a"
            " LEFT JOIN device_secrets d ON d.account_id = a.id WHERE a.id = ?1");
        q.Bind(1, id);
        if (!q.Step()) return std::nullopt;
        AccountRecord a;
        a.id = id;
        if (!SqliteCopyHash(q.Blob(0), a.secretHash)) return std::nullopt;
        a.name = q.Text(1);
        // The join gives one row per device, each repeating the account's columns: three devices,
        // three rows. An account without devices still gives one row whose device hash is NULL;
        // the copy fails on its length and the list stays empty.
        do {
            SecretHash device{};
            if (SqliteCopyHash(q.Blob(2), device)) a.deviceHashes.push_back(device);
        } while (q.Step());
        return a;
    }

    bool PutLinkCode(std::string_view accountId, const SecretHash& codeHash, int64_t expiresAt,
                     int64_t now) override {
        std::lock_guard writing(writer_);
        auto c = pool_.Take();
        Transaction tx(*c, true);
        // Clears expired codes of all accounts and any earlier code of this one, so an account has
        // at most one code at a time.
        c->Prepare("DELETE FROM link_codes WHERE expires_at <= ?1 OR account_id = ?2")
            .Bind(1, now)
            .Bind(2, accountId)
            .Run();
        c->Prepare(
             "INSERT INTO link_codes (code_hash, account_id, expires_at) VALUES (?1, ?2, ?3)"
             " ON CONFLICT (code_hash) DO NOTHING")
            .BindBlob(1, codeHash.data(), codeHash.size())
            .Bind(2, accountId)
            .Bind(3, expiresAt)
            .Run();
        // 0 when the same hash is already there under another account. The deletions above are
        // committed even then, so the caller's earlier code is gone and a new one has to be tried.
        const bool stored = sqlite3_changes(c->db()) == 1;
        tx.Commit();
        return stored;
    }

    LinkJoinResult JoinWithLinkCode(const SecretHash& codeHash, const SecretHash& deviceSecret,
                                    int64_t now, int maxDevices) override {
        std::lock_guard writing(writer_);
        auto c = pool_.Take();
        Transaction tx(*c, true);
        LinkJoinResult out;
        std::string accountId;
        {
            // Deleting and reading in one statement makes the code single-use: a second join finds
            // no row and returns `out` with its outcome as constructed.
            auto q = c->Prepare(
                "DELETE FROM link_codes WHERE code_hash = ?1 RETURNING account_id, expires_at");
            q.BindBlob(1, codeHash.data(), codeHash.size());
            if (!q.Step()) return out;
            accountId = q.Text(0);
            // The same boundary as in PutLinkCode: a code whose expiry equals `now` is dead.
            const bool live = q.Int(1) > now;
            // Finishes the DELETE before the commit below, which SQLite refuses while a writing
            // statement is still active. Both columns have been read by now, as this step discards
            // the row.
            q.Run();
            if (!live) {
                // Committed so that the expired code stays deleted; a plain return would roll it
                // back.
                tx.Commit();
                return out;
            }
        }
        {
            auto q = c->Prepare("SELECT COUNT(*) FROM device_secrets WHERE account_id = ?1");
            q.Bind(1, accountId);
            q.Step();
            // With maxDevices at 4, an account holding 3 gets its fourth and one holding 4 is
            // refused.
            if (q.Int(0) >= maxDevices) {
                out.outcome = LinkJoinResult::Outcome::TooManyDevices;
                return out;  // rolled back: the code stays
            }
        }
        c->Prepare(
             "INSERT INTO device_secrets (account_id, secret_hash, created_at) VALUES (?1, ?2, ?3)")
            .Bind(1, accountId)
            .BindBlob(2, deviceSecret.data(), deviceSecret.size())
            .Bind(3, now)
            .Run();
        {
            auto q = c->Prepare("SELECT name FROM accounts WHERE id = ?1");
            q.Bind(1, accountId);
            // Throwing here also undoes the new device and brings the code back.
            if (!q.Step()) throw StoreError("sqlite: a link code's account is missing");
            out.account.name = q.Text(0);
        }
        tx.Commit();
        out.outcome = LinkJoinResult::Outcome::Joined;
        out.account.id = accountId;
        // The returned account carries its id, its name and this one device; its own secret hash
        // and its other devices are not loaded.
        out.account.deviceHashes.push_back(deviceSecret);
        return out;
    }

    bool PutSave(std::string_view accountId, const SaveRecord& s, int64_t now) override {
        std::lock_guard writing(writer_);
        auto c = pool_.Take();
        auto q = c->Prepare(
            "INSERT INTO saves (account_id, version, saved_at, level, play_seconds, account_data,"
            " inventory, store, etc, quest, uploaded_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, "
            "?9, ?10, ?11)"
            " ON CONFLICT (account_id) DO UPDATE SET version = excluded.version,"
            " saved_at = excluded.saved_at, level = excluded.level, play_seconds = "
            "excluded.play_seconds,"
            " account_data = excluded.account_data, inventory = excluded.inventory, store = "
            "excluded.store,"
            " etc = excluded.etc, quest = excluded.quest, uploaded_at = excluded.uploaded_at"
            " WHERE excluded.version > saves.version");
        q.Bind(1, accountId).Bind(2, s.meta.version).Bind(3, s.meta.savedAt).Bind(4, s.meta.level);
        q.Bind(5, s.meta.playSeconds);
        for (int i = 0; i < 5; ++i) q.Bind(6 + i, s.texts[static_cast<size_t>(i)]);
        q.Bind(11, now);
        q.Run();
        // The update applies only to a higher version. With version 7 stored, an upload of 7 or 6
        // changes no row and gives false, while 8 replaces the save. Testing and writing in one
        // statement leaves no gap for another process.
        return sqlite3_changes(c->db()) == 1;
    }

    std::optional<SaveMeta> GetSaveMeta(std::string_view accountId) override {
        auto c = pool_.Take();
        auto q = c->Prepare(
            "SELECT version, saved_at, level, play_seconds FROM saves WHERE account_id = ?1");
        q.Bind(1, accountId);
        if (!q.Step()) return std::nullopt;
        return SaveMeta{q.Int(0), q.Int(1), static_cast<int32_t>(q.Int(2)), q.Int(3)};
    }

    std::optional<SaveRecord> GetSave(std::string_view accountId) override {
        auto c = pool_.Take();
        auto q = c->Prepare(
            "SELECT version, saved_at, level, play_seconds, account_data, inventory, store, etc, "
            "quest"
            " FROM saves WHERE account_id = ?1");
        q.Bind(1, accountId);
        if (!q.Step()) return std::nullopt;
        SaveRecord s;
        s.meta = SaveMeta{q.Int(0), q.Int(1), static_cast<int32_t>(q.Int(2)), q.Int(3)};
        // Columns 4 to 8 match parameters 6 to 10 of PutSave; both follow the order of kSaveKeys,
        // so a change to one needs the other.
        for (int i = 0; i < 5; ++i) s.texts[static_cast<size_t>(i)] = q.Text(4 + i);
        return s;
    }

    ScoreResult ReportScore(std::string_view accountId, int32_t score, int32_t margin,
                            int64_t now) override {
        std::lock_guard writing(writer_);
        auto c = pool_.Take();
        Transaction tx(*c, true);
        // An account without a save counts as level 0, so it can report no more than `margin`.
        int64_t level = 0;
        {
            auto q = c->Prepare("SELECT level FROM saves WHERE account_id = ?1");
            q.Bind(1, accountId);
            if (q.Step()) level = q.Int(0);
        }
        // At level 40 with a margin of 5, a score of 45 passes and 46 does not. Nothing has been
        // written yet, so the rollback loses nothing.
        if (score > level + margin) return ScoreResult{ScoreResult::Outcome::Implausible, 0, 0};
        std::optional<std::pair<int32_t, int64_t>> old;
        {
            auto q = c->Prepare("SELECT score, seq FROM scores WHERE account_id = ?1");
            q.Bind(1, accountId);
            if (q.Step()) old.emplace(static_cast<int32_t>(q.Int(0)), q.Int(1));
        }
        // Only a better score replaces the old one. An equal or lower report keeps the old seq,
        // and with it the place among equal scores, and answers with the best score and its
        // current rank.
        if (old && score <= old->first) {
            ScoreResult r{ScoreResult::Outcome::Stored, old->first,
                          RankOf(*c, old->first, old->second)};
            tx.Commit();
            return r;
        }
        int64_t seq = 0;
        {
            // The counter rises inside the write transaction, so each stored score gets a number
            // of its own, and among equal scores the one reached first has the lower seq and the
            // better rank.
            auto q = c->Prepare(
                "UPDATE counters SET value = value + 1 WHERE name = 'score_seq' RETURNING value");
            if (!q.Step()) throw StoreError("sqlite: the score counter is missing");
            seq = q.Int(0);
        }
        // The account leaves its old score's totals before it joins the new one's; without this it
        // would count twice. The bucket must come from the old seq, by the same division that
        // chose it when the row was added.
        if (old) {
            c->Prepare("UPDATE score_counts SET n = n - 1 WHERE score = ?1")
                .Bind(1, old->first)
                .Run();
            c->Prepare("UPDATE score_buckets SET n = n - 1 WHERE score = ?1 AND bucket = ?2")
                .Bind(1, old->first)
                .Bind(2, old->second / kRankBlock)
                .Run();
        }
        c->Prepare(
             "INSERT INTO scores (account_id, score, seq, reported_at) VALUES (?1, ?2, ?3, ?4)"
             " ON CONFLICT (account_id) DO UPDATE SET score = excluded.score, seq = excluded.seq,"
             " reported_at = excluded.reported_at")
            .Bind(1, accountId)
            .Bind(2, score)
            .Bind(3, seq)
            .Bind(4, now)
            .Run();
        c->Prepare(
             "INSERT INTO score_counts (score, n) VALUES (?1, 1) ON CONFLICT (score) DO UPDATE SET "
             "n = n + 1")
            .Bind(1, score)
            .Run();
        c->Prepare(
             "INSERT INTO score_buckets (score, bucket, n) VALUES (?1, ?2, 1)"
             " ON CONFLICT (score, bucket) DO UPDATE SET n = n + 1")
            .Bind(1, score)
            .Bind(2, seq / kRankBlock)
            .Run();
        ScoreResult r{ScoreResult::Outcome::Stored, score, RankOf(*c, score, seq)};
        tx.Commit();
        return r;
    }

    Board Leaderboard(std::string_view accountId) override {
        auto c = pool_.Take();
        // A read transaction holds one snapshot for all the queries below, so the top ten, the
        // total and the caller's rank agree even while scores are being written.
        Transaction tx(*c, false);
        Board b;
        {
            auto q = c->Prepare(
                "SELECT s.score, a.name FROM scores s JOIN accounts a ON a.id = s.account_id"
                " ORDER BY s.score DESC, s.seq ASC LIMIT 10");
            // The order is the one RankOf counts by, so a row's position here equals its rank
            // there. The size before the push gives the first row rank 1.
            while (q.Step())
                b.top.push_back(RankEntry{static_cast<int64_t>(b.top.size()) + 1, q.Text(1),
                                          static_cast<int32_t>(q.Int(0))});
        }
        {
            // Each account adds one to a single score's count, so the sum is the number of ranked
            // accounts, found without walking `scores`.
            auto q = c->Prepare("SELECT COALESCE(SUM(n), 0) FROM score_counts");
            q.Step();
            b.total = q.Int(0);
        }
        std::optional<std::pair<int32_t, int64_t>> mine;
        {
            auto q = c->Prepare("SELECT score, seq FROM scores WHERE account_id = ?1");
            q.Bind(1, accountId);
            if (q.Step()) mine.emplace(static_cast<int32_t>(q.Int(0)), q.Int(1));
        }
        if (mine) {
            b.myScore = mine->first;
            b.myRank = RankOf(*c, mine->first, mine->second);
        }
        tx.Commit();
        return b;
    }

    void AddEvents(std::string_view accountId, const std::vector<AnalyticsEvent>& events,
                   int64_t now) override {
        std::lock_guard writing(writer_);
        auto c = pool_.Take();
        // The batch is stored whole or not at all, with one commit instead of one per event. Each
        // pass reuses the same cached statement, reset when the temporary Query ends.
        Transaction tx(*c, true);
        for (const AnalyticsEvent& e : events)
            c->Prepare(
                 "INSERT INTO events (account_id, time, event, params, received_at) VALUES (?1, "
                 "?2, ?3, ?4, ?5)")
                .Bind(1, accountId)
                .Bind(2, e.time)
                .Bind(3, e.name)
                .Bind(4, e.paramsJson)
                .Bind(5, now)
                .Run();
        tx.Commit();
    }

    std::string GetSetting(std::string_view key) override {
        auto c = pool_.Take();
        auto q = c->Prepare("SELECT value FROM remote_settings WHERE key = ?1");
        q.Bind(1, key);
        // A missing key and a stored empty value look the same to the caller.
        return q.Step() ? q.Text(0) : std::string();
    }

    void SetSetting(std::string_view key, std::string_view value) override {
        std::lock_guard writing(writer_);
        auto c = pool_.Take();
        c->Prepare(
             "INSERT INTO remote_settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE "
             "SET value = excluded.value")
            .Bind(1, key)
            .Bind(2, value)
            .Run();
    }

  private:
    // Copies the write-ahead log back into the database file every half second, on a
    // connection of its own and without blocking anyone (PASSIVE), instead of inside whichever
    // writer's commit crosses the log's size: a request never waits for a checkpoint.
    void Checkpoint(const std::string& path) {
        try {
            Connection c(path);
            std::unique_lock lock(stopMutex_);
            // Returns false on each timeout, which runs the body, and true once stopping_ is set,
            // also when that happened before the wait began.
            while (!stopped_.wait_for(lock, std::chrono::milliseconds(500),
                                      [this] { return stopping_; })) {
                // Released during the checkpoint so that the destructor can set the flag without
                // waiting for the disk.
                lock.unlock();
                sqlite3_wal_checkpoint_v2(c.db(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                          nullptr);
                lock.lock();
            }
            // One last pass for commits made since the previous round. Results are ignored here
            // and above: PASSIVE copies what it can and leaves the rest in the log.
            sqlite3_wal_checkpoint_v2(c.db(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        } catch (const StoreError& e) {
            // Caught here because an exception that leaves a thread's function ends the process.
            std::fprintf(stderr, "server: %s (the log is no longer checkpointed)\n", e.what());
        }
    }

    static void Migrate(Connection& c) {
        // The write lock is taken before the version is read, so of two processes starting
        // together the second waits, then sees the first one's work and applies nothing.
        Transaction tx(c, true);
        c.Exec(
            "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, applied_at "
            "INTEGER NOT NULL)");
        int64_t have = 0;
        {
            auto q = c.Prepare("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
            q.Step();
            have = q.Int(0);
        }
        for (const Migration& m : Migrations()) {
            // With version 3 recorded and 1 to 5 listed, 4 and 5 run, in the order of the list.
            // `have` is not raised in the loop, so the list itself must be in order and free of
            // duplicates.
            if (m.version <= have) continue;
            // All pending steps share the outer transaction, so a failure leaves the schema as it
            // was. A step's SQL must not begin or commit a transaction itself.
            c.Exec(m.sqlite);
            c.Prepare(
                 "INSERT INTO schema_migrations (version, applied_at) VALUES (?1, strftime('%s', "
                 "'now'))")
                .Bind(1, m.version)
                .Run();
        }
        tx.Commit();
    }

    // Declared first and so destroyed last, after the destructor has joined the thread.
    ConnectionPool<Connection> pool_;
    // SQLite lets one writer in at a time; writers of this process queue here rather than in
    // SQLite's busy handler, which sleeps in steps of milliseconds. (Another process on the
    // same file still meets the busy handler.)
    std::mutex writer_;
    // Started in the constructor's body, not its initialiser list: the mutex, condition and flag
    // it uses are declared below and would not exist yet.
    std::thread checkpointer_;
    std::mutex stopMutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
};

}  // namespace

std::unique_ptr<Store> OpenSqliteStore(const std::string& path, int connections) {
    return std::make_unique<SqliteStore>(path, connections);
}

}  // namespace server
