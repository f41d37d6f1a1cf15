#pragma once
// Where the server keeps accounts, cloud saves, scores, analytics events and the remote
// settings: one interface, two databases (SQLite in one file, PostgreSQL), one schema with
// versioned migrations (migrations.h).
//
// A Store is shared by every request thread: each call takes a connection of its own from the
// store's pool, so calls may run at once. A server process keeps nothing else between requests,
// which is what lets several of them share one PostgreSQL behind a load balancer.
//
// Errors: a database that does not answer (or fails a statement) throws StoreError; the request
// then answers "unavailable" and the client retries. Nothing is acknowledged before its
// transaction has committed.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "server/secrets.h"

namespace server {

class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct SaveMeta {
    int64_t version = 0;
    int64_t savedAt = 0;
    int32_t level = 0;
    int64_t playSeconds = 0;
};

struct SaveRecord {
    SaveMeta meta;
    std::array<std::string, 5> texts;  // in the order of kSaveKeys
};

struct AccountRecord {
    std::string id;
    SecretHash secretHash{};  // the device that signed in
    std::string name;
    // The devices that joined with a link code, each with a secret of its own.
    std::vector<SecretHash> deviceHashes;
};

struct LinkJoinResult {
    enum class Outcome { Joined, NoCode, TooManyDevices } outcome = Outcome::NoCode;
    AccountRecord account;  // when joined
};

struct RankEntry {
    int64_t rank = 0;
    std::string name;
    int32_t score = 0;
};

struct Board {
    std::vector<RankEntry> top;  // best first, at most 10
    int64_t myRank = 0;          // 0: the account has no score
    int32_t myScore = 0;
    int64_t total = 0;  // accounts with a score
};

struct ScoreResult {
    enum class Outcome { Stored, Implausible } outcome = Outcome::Stored;
    int32_t best = 0;
    int64_t rank = 0;
};

struct AnalyticsEvent {
    int64_t time = 0;
    std::string name;
    std::string paramsJson;  // a JSON object
};

class Store {
  public:
    virtual ~Store() = default;

    // "sqlite" or "postgresql".
    virtual std::string_view Kind() const = 0;
    // The schema version the database is at (the highest migration applied).
    virtual int SchemaVersion() = 0;
    // A round trip to the database; throws StoreError when it does not answer.
    virtual void Ping() = 0;

    virtual void CreateAccount(const AccountRecord& account, int64_t now) = 0;
    // The account with every device's secret hash.
    virtual std::optional<AccountRecord> FindAccount(std::string_view id) = 0;

    // Link codes. Put keeps `codeHash` as the account's only live code, until `expiresAt`
    // (expired codes of every account go at the same time); false, nothing changed, when another
    // account's live code has the same hash (the caller draws another code).
    virtual bool PutLinkCode(std::string_view accountId, const SecretHash& codeHash,
                             int64_t expiresAt, int64_t now) = 0;
    // Takes the code (it is gone whatever the outcome but TooManyDevices) and, when it was live,
    // adds `deviceSecret` to its account, at most `maxDevices` joined devices: one transaction.
    virtual LinkJoinResult JoinWithLinkCode(const SecretHash& codeHash,
                                            const SecretHash& deviceSecret, int64_t now,
                                            int maxDevices) = 0;

    // Stores the save when its version is above the stored one (or none is stored); false,
    // nothing changed, otherwise.
    virtual bool PutSave(std::string_view accountId, const SaveRecord& save, int64_t now) = 0;
    virtual std::optional<SaveMeta> GetSaveMeta(std::string_view accountId) = 0;
    virtual std::optional<SaveRecord> GetSave(std::string_view accountId) = 0;

    // Keeps the account's best score. A score above the level of the account's stored save
    // (0 when it has none) plus `margin` is refused as implausible and changes nothing;
    // otherwise the answer is the best score and its rank.
    virtual ScoreResult ReportScore(std::string_view accountId, int32_t score, int32_t margin,
                                    int64_t now) = 0;
    virtual Board Leaderboard(std::string_view accountId) = 0;

    virtual void AddEvents(std::string_view accountId, const std::vector<AnalyticsEvent>& events,
                           int64_t now) = 0;

    // The operator's remote settings ("" for a key never set).
    virtual std::string GetSetting(std::string_view key) = 0;
    virtual void SetSetting(std::string_view key, std::string_view value) = 0;
};

// Opens (creating and migrating as needed) the database of `url`: "sqlite:FILE" (FILE may be
// ":memory:" for one connection) or "postgresql://...". `connections` is the pool size.
std::unique_ptr<Store> OpenStore(const std::string& url, int connections);

// Ties within one score go to the earlier report. Reports are numbered; the rank counts those
// with a higher score (a count per score) and those of the same score reported earlier (a count
// per block of kRankBlock numbers, then the rows of the block itself), so a rank costs a few
// hundred index rows at most even among millions of accounts.
inline constexpr int64_t kRankBlock = 4096;

}  // namespace server
