#include "server/migrations.h"

namespace server {
namespace {

// accounts: no name, mail or device data; only the hash of the secret.
// saves: one cloud save per account, the five texts as uploaded (checked before they got here).
// scores: the best score per account, numbered by report (seq) for the ties; score_counts and
// score_buckets hold the counts a rank is added up from (store.h, kRankBlock).
// events: analytics, with the account but no address.
// device_secrets: the secrets (hashes) of devices that joined an account with a link code, beside
// the first device's in accounts; link_codes: the hash of each account's live one-time code.
constexpr Migration kMigrations[] = {
    {1,
     R"(
CREATE TABLE accounts (
  id TEXT PRIMARY KEY,
  secret_hash BLOB NOT NULL,
  name TEXT NOT NULL,
  created_at INTEGER NOT NULL);
CREATE TABLE saves (
  account_id TEXT PRIMARY KEY REFERENCES accounts(id),
  version INTEGER NOT NULL,
  saved_at INTEGER NOT NULL,
  level INTEGER NOT NULL,
  play_seconds INTEGER NOT NULL,
  account_data TEXT NOT NULL,
  inventory TEXT NOT NULL,
  store TEXT NOT NULL,
  etc TEXT NOT NULL,
  quest TEXT NOT NULL,
  uploaded_at INTEGER NOT NULL);
CREATE TABLE scores (
  account_id TEXT PRIMARY KEY REFERENCES accounts(id),
  score INTEGER NOT NULL,
  seq INTEGER NOT NULL,
  reported_at INTEGER NOT NULL);
CREATE INDEX scores_rank ON scores (score DESC, seq);
CREATE TABLE score_counts (score INTEGER PRIMARY KEY, n INTEGER NOT NULL);
CREATE TABLE score_buckets (
  score INTEGER NOT NULL, bucket INTEGER NOT NULL, n INTEGER NOT NULL,
  PRIMARY KEY (score, bucket));
CREATE TABLE counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL);
INSERT INTO counters (name, value) VALUES ('score_seq', 0);
CREATE TABLE events (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  account_id TEXT NOT NULL,
  time INTEGER NOT NULL,
  event TEXT NOT NULL,
  params TEXT NOT NULL,
  received_at INTEGER NOT NULL);
CREATE TABLE remote_settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);
)",
     R"(
CREATE TABLE accounts (
  id TEXT PRIMARY KEY,
  secret_hash BYTEA NOT NULL,
  name TEXT NOT NULL,
  created_at BIGINT NOT NULL);
CREATE TABLE saves (
  account_id TEXT PRIMARY KEY REFERENCES accounts(id),
  version BIGINT NOT NULL,
  saved_at BIGINT NOT NULL,
  level INTEGER NOT NULL,
  play_seconds BIGINT NOT NULL,
  account_data TEXT NOT NULL,
  inventory TEXT NOT NULL,
  store TEXT NOT NULL,
  etc TEXT NOT NULL,
  quest TEXT NOT NULL,
  uploaded_at BIGINT NOT NULL);
CREATE TABLE scores (
  account_id TEXT PRIMARY KEY REFERENCES accounts(id),
  score INTEGER NOT NULL,
  seq BIGINT NOT NULL,
  reported_at BIGINT NOT NULL);
CREATE INDEX scores_rank ON scores (score DESC, seq);
CREATE TABLE score_counts (score INTEGER PRIMARY KEY, n BIGINT NOT NULL);
CREATE TABLE score_buckets (
  score INTEGER NOT NULL, bucket BIGINT NOT NULL, n BIGINT NOT NULL,
  PRIMARY KEY (score, bucket));
CREATE SEQUENCE score_seq;
CREATE TABLE events (
  id BIGSERIAL PRIMARY KEY,
  account_id TEXT NOT NULL,
  time BIGINT NOT NULL,
  event TEXT NOT NULL,
  params TEXT NOT NULL,
  received_at BIGINT NOT NULL);
CREATE TABLE remote_settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);
)"},
    {2,
     R"(
CREATE TABLE device_secrets (
  account_id TEXT NOT NULL REFERENCES accounts(id),
  secret_hash BLOB NOT NULL,
  created_at INTEGER NOT NULL);
CREATE INDEX device_secrets_account ON device_secrets (account_id);
CREATE TABLE link_codes (
  code_hash BLOB PRIMARY KEY,
  account_id TEXT NOT NULL REFERENCES accounts(id),
  expires_at INTEGER NOT NULL);
CREATE INDEX link_codes_account ON link_codes (account_id);
CREATE INDEX link_codes_expiry ON link_codes (expires_at);
)",
     R"(
CREATE TABLE device_secrets (
  account_id TEXT NOT NULL REFERENCES accounts(id),
  secret_hash BYTEA NOT NULL,
  created_at BIGINT NOT NULL);
CREATE INDEX device_secrets_account ON device_secrets (account_id);
CREATE TABLE link_codes (
  code_hash BYTEA PRIMARY KEY,
  account_id TEXT NOT NULL REFERENCES accounts(id),
  expires_at BIGINT NOT NULL);
CREATE INDEX link_codes_account ON link_codes (account_id);
CREATE INDEX link_codes_expiry ON link_codes (expires_at);
)"},
};

}  // namespace

std::span<const Migration> Migrations() {
    return kMigrations;
}

}  // namespace server
