/*
 * Keeps accounts, link codes, cloud saves, scores, events and settings in PostgreSQL through
 * libpqxx. Opening the store migrates the schema on a connection of its own; after that a method
 * hands Call a lambda, which runs on a leased connection with the statements of kStatements
 * prepared. Methods of one statement use a nontransaction (autocommit); those that change several
 * rows together use a work, and leaving it without commit rolls back. Ranks are not stored but
 * added up from score_counts, score_buckets and a short stretch of scores, so a report has to keep
 * those three tables in step.
 */
#include "server/postgres_store.h"

#include <cstdio>
#include <cstring>
#include <pqxx/pqxx>
#include <utility>

#include "server/connection_pool.h"
#include "server/migrations.h"

namespace server {
namespace {

// The board and report_start statements spell the rank block out.
static_assert(kRankBlock == 4096);

// Every statement a connection prepares, by name.
constexpr std::pair<const char*, const char*> kStatements[] = {
    {"ping", "SELECT 1"},
    {"schema_version", "SELECT COALESCE(MAX(version), 0) FROM schema_migrations"},
    {"create_account",
     "INSERT INTO accounts (id, secret_hash, name, created_at) VALUES ($1, decode($2, 'hex'), $3, "
     "$4)"},
    {"find_account",
     "SELECT encode(a.secret_hash, 'hex'), a.name, encode(d.secret_hash, 'hex') FROM accounts a"
     " LEFT JOIN device_secrets d ON d.account_id = a.id WHERE a.id = $1"},
    {"drop_link_codes", "DELETE FROM link_codes WHERE expires_at <= $1 OR account_id = $2"},
    {"put_link_code",
     "INSERT INTO link_codes (code_hash, account_id, expires_at) VALUES (decode($1, 'hex'), $2, $3)"
     " ON CONFLICT (code_hash) DO NOTHING"},
    {"take_link_code",
     "DELETE FROM link_codes WHERE code_hash = decode($1, 'hex') RETURNING account_id, expires_at"},
    {"count_devices", "SELECT COUNT(*)::bigint FROM device_secrets WHERE account_id = $1"},
    {"add_device",
     "INSERT INTO device_secrets (account_id, secret_hash, created_at) VALUES ($1, decode($2, "
     "'hex'), $3)"},
    {"account_name", "SELECT name FROM accounts WHERE id = $1"},
    {"lock_account", "SELECT 1 FROM accounts WHERE id = $1 FOR UPDATE"},
    {"put_save",
     "INSERT INTO saves (account_id, version, saved_at, level, play_seconds, account_data, "
     "inventory, store,"
     " etc, quest, uploaded_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)"
     " ON CONFLICT (account_id) DO UPDATE SET version = EXCLUDED.version, saved_at = "
     "EXCLUDED.saved_at,"
     " level = EXCLUDED.level, play_seconds = EXCLUDED.play_seconds, account_data = "
     "EXCLUDED.account_data,"
     " inventory = EXCLUDED.inventory, store = EXCLUDED.store, etc = EXCLUDED.etc, quest = "
     "EXCLUDED.quest,"
     " uploaded_at = EXCLUDED.uploaded_at WHERE saves.version < EXCLUDED.version"},
    {"save_meta", "SELECT version, saved_at, level, play_seconds FROM saves WHERE account_id = $1"},
    {"save_download",
     "SELECT version, saved_at, level, play_seconds, account_data, inventory, store, etc, quest "
     "FROM saves"
     " WHERE account_id = $1"},
    {"next_seq", "SELECT nextval('score_seq')"},
    {"count_down", "UPDATE score_counts SET n = n - 1 WHERE score = $1"},
    {"bucket_down", "UPDATE score_buckets SET n = n - 1 WHERE score = $1 AND bucket = $2"},
    {"put_score",
     "INSERT INTO scores (account_id, score, seq, reported_at) VALUES ($1, $2, $3, $4)"
     " ON CONFLICT (account_id) DO UPDATE SET score = EXCLUDED.score, seq = EXCLUDED.seq,"
     " reported_at = EXCLUDED.reported_at"},
    {"count_up",
     "INSERT INTO score_counts (score, n) VALUES ($1, 1) ON CONFLICT (score) DO UPDATE SET n = "
     "score_counts.n + 1"},
    {"bucket_up",
     "INSERT INTO score_buckets (score, bucket, n) VALUES ($1, $2, 1)"
     " ON CONFLICT (score, bucket) DO UPDATE SET n = score_buckets.n + 1"},
    {"rank",
     "SELECT (1 + COALESCE((SELECT SUM(n) FROM score_counts WHERE score > $1), 0)"
     " + COALESCE((SELECT SUM(n) FROM score_buckets WHERE score = $1 AND bucket < $2), 0)"
     " + (SELECT COUNT(*) FROM scores WHERE score = $1 AND seq >= $3 AND seq < $4))::bigint"},
    // The whole leaderboard in one round trip: the account's own score, rank and the total on
    // every row, then the top ten (none when no one has a score yet: one row of the account's).
    {"board",
     "WITH mine AS (SELECT s.score, s.seq FROM (SELECT 1) one LEFT JOIN scores s ON s.account_id = "
     "$1),"
     " top AS (SELECT s.score, a.name, s.seq FROM scores s JOIN accounts a ON a.id = s.account_id"
     " ORDER BY s.score DESC, s.seq ASC LIMIT 10)"
     " SELECT (SELECT COALESCE(SUM(n), 0) FROM score_counts)::bigint, mine.score,"
     " CASE WHEN mine.score IS NULL THEN 0 ELSE (1"
     " + COALESCE((SELECT SUM(n) FROM score_counts WHERE score > mine.score), 0)"
     " + COALESCE((SELECT SUM(n) FROM score_buckets WHERE score = mine.score AND bucket < mine.seq "
     "/ 4096), 0)"
     " + (SELECT COUNT(*) FROM scores WHERE score = mine.score AND seq >= mine.seq / 4096 * 4096 "
     "AND seq < mine.seq))"
     " END::bigint, top.score, top.name"
     " FROM mine LEFT JOIN top ON true ORDER BY top.score DESC, top.seq ASC"},
    // A report's first look, in one round trip: the account's row locked (one report of an
    // account at a time), its save's level, its best score and where that stands.
    {"report_start",
     "SELECT (SELECT level FROM saves WHERE account_id = a.id), s.score, s.seq,"
     " CASE WHEN s.score IS NULL THEN 0 ELSE (1"
     " + COALESCE((SELECT SUM(n) FROM score_counts WHERE score > s.score), 0)"
     " + COALESCE((SELECT SUM(n) FROM score_buckets WHERE score = s.score AND bucket < s.seq / "
     "4096), 0)"
     " + (SELECT COUNT(*) FROM scores x WHERE x.score = s.score AND x.seq >= s.seq / 4096 * 4096 "
     "AND x.seq < s.seq))"
     " END::bigint"
     " FROM accounts a LEFT JOIN scores s ON s.account_id = a.id WHERE a.id = $1 FOR UPDATE OF a"},
    {"add_event",
     "INSERT INTO events (account_id, time, event, params, received_at) VALUES ($1, $2, $3, $4, "
     "$5)"},
    {"get_setting", "SELECT value FROM remote_settings WHERE key = $1"},
    {"set_setting",
     "INSERT INTO remote_settings (key, value) VALUES ($1, $2) ON CONFLICT (key) DO UPDATE SET "
     "value = EXCLUDED.value"},
};

// Connects at once, so the result is an open connection or a throw. The error is converted here
// because the store's constructor calls this outside Call.
std::unique_ptr<pqxx::connection> Connect(const std::string& url) {
    try {
        auto c = std::make_unique<pqxx::connection>(url);
        return c;
    } catch (const std::exception& e) {
        throw StoreError(std::string("postgresql: cannot connect: ") + e.what());
    }
}

// Prepared statements belong to one session, so a new connection needs all of them again.
// PostgreSQL looks up the tables while preparing, so on a new database this can only work after
// the migration.
void PrepareAll(pqxx::connection& c) {
    for (const auto& [name, sql] : kStatements) c.prepare(name, sql);
}

// Two lower-case digits per byte, the form that decode($n, 'hex') reads in the statements: the
// bytes 0x0a 0xff give "0aff".
std::string Hex(const SecretHash& hash) {
    std::string out;
    char byte[3];
    for (uint8_t b : hash) {
        std::snprintf(byte, sizeof byte, "%02x", b);
        out += byte;
    }
    return out;
}

// Turns the text of encode(..., 'hex') back into bytes. After false, out may be partly
// overwritten, so callers must not use it.
bool FromHex(const std::string& text, SecretHash& out) {
    // Checked first, so that each offset 2 * i below lies inside the text.
    if (text.size() != out.size() * 2) return false;
    for (size_t i = 0; i < out.size(); ++i) {
        unsigned v = 0;
        if (std::sscanf(text.c_str() + 2 * i, "%2x", &v) != 1) return false;
        out[i] = static_cast<uint8_t>(v);
    }
    return true;
}

// One plus the better scores plus the equal scores reported earlier. For seq 10000 the bucket is
// 10000 / 4096 = 2, starting at 8192: the sums of buckets 0 and 1 are added, and only the rows
// with seq 8192 to 9999 are counted one by one. The row itself is left out by seq < $4.
int64_t RankOf(pqxx::transaction_base& t, int32_t score, int64_t seq) {
    const int64_t bucket = seq / kRankBlock;
    return t.exec_prepared1("rank", score, bucket, bucket * kRankBlock, seq)[0].as<int64_t>();
}

// Its only state is the pool. What must hold between threads or server processes is kept by the
// database: primary keys, row locks and the version test inside put_save.
class PostgresStore final : public Store {
  public:
    // The lambda copies url, so it does not depend on the argument staying alive.
    PostgresStore(const std::string& url, int connections)
        : pool_(connections, [url] {
              auto c = Connect(url);
              PrepareAll(*c);
              return c;
          }) {
        // A connection without prepared statements, used for the migration alone and closed when
        // the constructor ends; on a new database the tables those statements name do not exist
        // yet.
        auto c = Connect(url);
        Migrate(*c);
    }

    std::string_view Kind() const override { return "postgresql"; }

    int SchemaVersion() override {
        return Call([](pqxx::connection& c) {
            pqxx::nontransaction t(c);
            return t.exec_prepared1("schema_version")[0].as<int>();
        });
    }

    // The result is of no interest: a database that cannot answer shows as a StoreError from Call.
    void Ping() override {
        Call([](pqxx::connection& c) {
            pqxx::nontransaction t(c);
            t.exec_prepared1("ping");
            return 0;
        });
    }

    // An id already in use breaks the primary key and comes out as a StoreError; the existing
    // account is not touched.
    void CreateAccount(const AccountRecord& a, int64_t now) override {
        Call([&](pqxx::connection& c) {
            pqxx::nontransaction t(c);
            t.exec_prepared0("create_account", a.id, Hex(a.secretHash), a.name, now);
            return 0;
        });
    }

    // The query gives one row per joined device with the account's columns repeated, or a single
    // row with a null third column when no device has joined. So the account is read from the
    // first row and the devices from all of them.
    std::optional<AccountRecord> FindAccount(std::string_view id) override {
        return Call([&](pqxx::connection& c) -> std::optional<AccountRecord> {
            pqxx::nontransaction t(c);
            const pqxx::result r = t.exec_prepared("find_account", std::string(id));
            if (r.empty()) return std::nullopt;
            AccountRecord a;
            a.id = id;
            // A stored hash of the wrong length makes the account count as not found, while a
            // device hash of that kind is only skipped below.
            if (!FromHex(r[0][0].as<std::string>(), a.secretHash)) return std::nullopt;
            a.name = r[0][1].as<std::string>();
            for (const auto& row : r) {
                SecretHash device{};
                if (!row[2].is_null() && FromHex(row[2].as<std::string>(), device))
                    a.deviceHashes.push_back(device);
            }
            return a;
        });
    }

    // Replaces the account's code, and clears the expired codes of all accounts on the way. False
    // means the same code hash is already stored; the delete is committed even then, so the
    // account's former code is gone.
    bool PutLinkCode(std::string_view accountId, const SecretHash& codeHash, int64_t expiresAt,
                     int64_t now) override {
        const std::string id(accountId);
        return Call([&](pqxx::connection& c) {
            pqxx::work t(c);
            t.exec_prepared0("drop_link_codes", now, id);
            const pqxx::result r = t.exec_prepared("put_link_code", Hex(codeHash), id, expiresAt);
            t.commit();
            return r.affected_rows() == 1;
        });
    }

    // Spends a code to add a device. The DELETE ... RETURNING both finds and takes the code, so of
    // two joins with the same code the second waits for the first and finds nothing once that has
    // committed.
    LinkJoinResult JoinWithLinkCode(const SecretHash& codeHash, const SecretHash& deviceSecret,
                                    int64_t now, int maxDevices) override {
        return Call([&](pqxx::connection& c) {
            pqxx::work t(c);
            LinkJoinResult out;
            const pqxx::result code = t.exec_prepared("take_link_code", Hex(codeHash));
            if (code.empty()) return out;
            const std::string id = code[0][0].as<std::string>();
            // A code is dead from expires_at itself on, as in drop_link_codes. Committing here
            // makes its removal last, although the join fails.
            if (code[0][1].as<int64_t>() <= now) {
                t.commit();
                return out;
            }
            // The account's row is locked so that two joins at once cannot both pass the count.
            t.exec_prepared("lock_account", id);
            // Only device_secrets is counted, not the first device's secret in accounts: with
            // maxDevices 4, four devices can join beside the first, and the fifth is refused.
            if (t.exec_prepared1("count_devices", id)[0].as<int64_t>() >= maxDevices) {
                out.outcome = LinkJoinResult::Outcome::TooManyDevices;
                return out;  // rolled back: the code stays
            }
            t.exec_prepared0("add_device", id, Hex(deviceSecret), now);
            out.account.name = t.exec_prepared1("account_name", id)[0].as<std::string>();
            t.commit();
            out.outcome = LinkJoinResult::Outcome::Joined;
            out.account.id = id;
            // The record returned holds the id, the name and this one device; secretHash and the
            // other devices' hashes are not filled in.
            out.account.deviceHashes.push_back(deviceSecret);
            return out;
        });
    }

    // The version test is part of the upsert, so two uploads at once cannot both pass on an old
    // reading. With version 7 stored, an upload of 8 replaces it, while 7 or 6 changes no row and
    // gives false. A first save always goes in.
    bool PutSave(std::string_view accountId, const SaveRecord& s, int64_t now) override {
        return Call([&](pqxx::connection& c) {
            pqxx::nontransaction t(c);
            const pqxx::result r =
                t.exec_prepared("put_save", std::string(accountId), s.meta.version, s.meta.savedAt,
                                s.meta.level, s.meta.playSeconds, s.texts[0], s.texts[1],
                                s.texts[2], s.texts[3], s.texts[4], now);
            return r.affected_rows() == 1;
        });
    }

    std::optional<SaveMeta> GetSaveMeta(std::string_view accountId) override {
        return Call([&](pqxx::connection& c) -> std::optional<SaveMeta> {
            pqxx::nontransaction t(c);
            const pqxx::result r = t.exec_prepared("save_meta", std::string(accountId));
            if (r.empty()) return std::nullopt;
            return SaveMeta{r[0][0].as<int64_t>(), r[0][1].as<int64_t>(), r[0][2].as<int32_t>(),
                            r[0][3].as<int64_t>()};
        });
    }

    std::optional<SaveRecord> GetSave(std::string_view accountId) override {
        return Call([&](pqxx::connection& c) -> std::optional<SaveRecord> {
            pqxx::nontransaction t(c);
            const pqxx::result r = t.exec_prepared("save_download", std::string(accountId));
            if (r.empty()) return std::nullopt;
            SaveRecord s;
            s.meta = SaveMeta{r[0][0].as<int64_t>(), r[0][1].as<int64_t>(), r[0][2].as<int32_t>(),
                              r[0][3].as<int64_t>()};
            // Columns 4 to 8 are the five texts, in the order in which PutSave binds them. A
            // change to the order in one place needs the same change in the other.
            for (int i = 0; i < 5; ++i)
                s.texts[static_cast<size_t>(i)] = r[0][4 + i].as<std::string>();
            return s;
        });
    }

    // Stores a score only when it beats the account's best, and gives the best with its rank.
    // report_start locks the account's row, so the old score and seq read here stay true until the
    // commit, and the counts are lowered for exactly the row that put_score replaces.
    ScoreResult ReportScore(std::string_view accountId, int32_t score, int32_t margin,
                            int64_t now) override {
        const std::string id(accountId);
        return Call([&](pqxx::connection& c) {
            pqxx::work t(c);
            const pqxx::result first = t.exec_prepared("report_start", id);
            // No save counts as level 0. So does an unknown account, whose report is stopped at
            // the latest by the foreign key in put_score, which undoes the counts too.
            const int64_t level =
                first.empty() || first[0][0].is_null() ? 0 : first[0][0].as<int64_t>();
            // With level 20 and margin 5, a score of 25 passes and 26 does not. The sum is taken
            // in 64 bits, so a large margin cannot overflow it. Nothing has been written, and the
            // rollback frees the lock.
            if (score > level + margin) return ScoreResult{ScoreResult::Outcome::Implausible, 0, 0};
            const bool hasOld = !first.empty() && !first[0][1].is_null();
            const int32_t oldScore = hasOld ? first[0][1].as<int32_t>() : 0;
            const int64_t oldSeq = hasOld ? first[0][2].as<int64_t>() : 0;
            // An equal score is not stored again: a new seq would put the account behind the
            // others with that score.
            if (hasOld && score <= oldScore) {
                ScoreResult r{ScoreResult::Outcome::Stored, oldScore, first[0][3].as<int64_t>()};
                t.commit();
                return r;
            }
            // A sequence does not go back on rollback, so numbers may be missing. Ranks depend
            // only on the order of seq and on the rows counted, not on unbroken numbering.
            const int64_t seq = t.exec_prepared1("next_seq")[0].as<int64_t>();
            // Rows are changed in one order (counts, then buckets; lower score first), so two
            // reports never wait for each other in a circle.
            if (hasOld) t.exec_prepared("count_down", oldScore);
            // The first report of a score creates its row with 1. A count that has dropped to 0
            // keeps its row, which adds nothing to the sums.
            t.exec_prepared("count_up", score);
            if (hasOld) t.exec_prepared("bucket_down", oldScore, oldSeq / kRankBlock);
            // Example: from score 30 with seq 5000 to score 45 with seq 9000, bucket (30, 1) loses
            // one and bucket (45, 2) gains one.
            t.exec_prepared("bucket_up", score, seq / kRankBlock);
            t.exec_prepared("put_score", id, score, seq, now);
            // Read after the changes and in the same transaction, so the account's old score no
            // longer counts.
            ScoreResult r{ScoreResult::Outcome::Stored, score, RankOf(t, score, seq)};
            t.commit();
            return r;
        });
    }

    // One statement (board): Read Committed gives each statement its own snapshot anyway, so a
    // transaction around several would only add round trips.
    Board Leaderboard(std::string_view accountId) override {
        const std::string id(accountId);
        return Call([&](pqxx::connection& c) {
            pqxx::nontransaction t(c);
            Board b;
            const pqxx::result rows = t.exec_prepared("board", id);
            // The query's "mine" part yields one row even for an account without a score, so the
            // total arrives on an empty board too.
            if (rows.empty()) return b;
            b.total = rows[0][0].as<int64_t>();
            if (!rows[0][1].is_null()) {
                b.myScore = rows[0][1].as<int32_t>();
                b.myRank = rows[0][2].as<int64_t>();
            }
            // The rows come best first, so a place is simply the number of entries so far plus
            // one. A null score marks the lone row of an empty board.
            for (const auto& row : rows)
                if (!row[3].is_null())
                    b.top.push_back(RankEntry{static_cast<int64_t>(b.top.size()) + 1,
                                              row[4].as<std::string>(), row[3].as<int32_t>()});
            return b;
        });
    }

    // All events of a call are stored or none, with the same received_at. An empty list commits an
    // empty transaction.
    void AddEvents(std::string_view accountId, const std::vector<AnalyticsEvent>& events,
                   int64_t now) override {
        const std::string id(accountId);
        Call([&](pqxx::connection& c) {
            pqxx::work t(c);
            for (const AnalyticsEvent& e : events)
                t.exec_prepared("add_event", id, e.time, e.name, e.paramsJson, now);
            t.commit();
            return 0;
        });
    }

    // A key that was never set and a key set to an empty text look the same to the caller.
    std::string GetSetting(std::string_view key) override {
        return Call([&](pqxx::connection& c) {
            pqxx::nontransaction t(c);
            const pqxx::result r = t.exec_prepared("get_setting", std::string(key));
            return r.empty() ? std::string() : r[0][0].as<std::string>();
        });
    }

    void SetSetting(std::string_view key, std::string_view value) override {
        Call([&](pqxx::connection& c) {
            pqxx::nontransaction t(c);
            t.exec_prepared("set_setting", std::string(key), std::string(value));
            return 0;
        });
    }

  private:
    // Runs `body` on a pooled connection: a lost race is run again, a broken connection is
    // dropped, every database error becomes a StoreError.
    template <class Body>
    auto Call(Body body) -> decltype(body(std::declval<pqxx::connection&>())) {
        // The body may run up to three times, so it must build its result from scratch and leave
        // nothing changed outside the database.
        for (int attempt = 1;; ++attempt) {
            auto lease = pool_.Take();
            try {
                return body(*lease);
            } catch (const pqxx::broken_connection& e) {
                // Not run again here: the caller gets the error, and the dead connection is kept
                // from later calls.
                lease.Discard();
                throw StoreError(std::string("postgresql: connection lost: ") + e.what());
            } catch (const pqxx::in_doubt_error& e) {
                lease.Discard();
                // The connection broke during the commit, which may or may not have taken effect.
                // A second run could do the work twice, such as storing the same events again.
                throw StoreError(std::string("postgresql: commit in doubt: ") + e.what());
            } catch (const pqxx::transaction_rollback& e) {
                // On the first two attempts control falls through to the next turn of the loop;
                // the transaction was already rolled back when the exception left the body.
                if (attempt >= 3) throw StoreError(std::string("postgresql: ") + e.what());
            } catch (const pqxx::failure& e) {
                // A server that restarted can fail a statement before the socket shows it.
                if (!lease->is_open()) lease.Discard();
                throw StoreError(std::string("postgresql: ") + e.what());
            } catch (const std::exception& e) {
                // Reached by errors outside pqxx::failure, such as a value that does not convert
                // or exec_prepared1 not getting exactly one row.
                if (!lease->is_open()) lease.Discard();
                throw StoreError(std::string("postgresql: ") + e.what());
            }
        }
    }

    // Runs the missing steps in one transaction together with their records. PostgreSQL rolls back
    // table changes too, so if step 2 fails, a step 1 run just before it is undone as well.
    static void Migrate(pqxx::connection& c) {
        try {
            pqxx::work t(c);
            // Servers started together: one migrates, the others wait here and then find it done.
            t.exec("SELECT pg_advisory_xact_lock(6102026)");
            t.exec(
                "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, "
                "applied_at BIGINT NOT NULL)");
            // Has to be read under the lock, or two servers could both see the old version. A new
            // database gives 0.
            const int have =
                t.exec1("SELECT COALESCE(MAX(version), 0) FROM schema_migrations")[0].as<int>();
            // Relies on rising version numbers: with 1 recorded, step 1 is skipped and step 2
            // runs. A step added later with a number below the recorded maximum would never run.
            for (const Migration& m : Migrations()) {
                if (m.version <= have) continue;
                // Sent as plain text without parameters, since a step holds several statements and
                // a parameterised call takes only one.
                t.exec(m.postgres);
                t.exec_params(
                    "INSERT INTO schema_migrations (version, applied_at) VALUES ($1, extract(epoch "
                    "from now())::bigint)",
                    m.version);
            }
            t.commit();
        } catch (const std::exception& e) {
            throw StoreError(std::string("postgresql: cannot migrate the schema: ") + e.what());
        }
    }

    ConnectionPool<pqxx::connection> pool_;
};

}  // namespace

// Returns once the schema is up to date; a failed connection or migration throws a StoreError
// instead.
std::unique_ptr<Store> OpenPostgresStore(const std::string& url, int connections) {
    return std::make_unique<PostgresStore>(url, connections);
}

}  // namespace server
