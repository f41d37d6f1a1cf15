#pragma once
// The account a Dashline server made for this player, kept with the rest of the player's files:
//
//   <data dir>/account.json     {"server": "https://…", "accountId": "…", "secret": "…",
//                                "name": "Runner 4F2A9C"}
//   <data dir>/cloud-sync.json  {"cloudVersion": 3, "offeredVersion": 3}
//
// The files are the player's alone (0600, replaced atomically) and the secret is never logged or
// shown. account.json is the account itself: copied to another device's data folder, it makes
// that device share the cloud save. cloud-sync.json is this device's own: the version of the
// cloud save it last uploaded or loaded, and the newest one it has offered the player at start
// (each is offered once); a missing or damaged one reads as nothing synced. An account belongs to
// one server: a file made with another server is not used.
//
// A file that is there but damaged (not a regular file, over kMaxBytes, not this shape, an id
// or secret with characters a header cannot carry) reads as none with a reason; the caller signs
// in again and the new file replaces it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace game {

struct ServerAccount {
    static constexpr const char* kFileName = "account.json";
    static constexpr const char* kSyncFileName = "cloud-sync.json";
    static constexpr size_t kMaxBytes = 16 << 10;

    std::string server;
    std::string accountId;
    std::string secret;
    std::string name;
    int64_t cloudVersion = 0;
    int64_t offeredVersion = 0;

    // None when absent (why empty) or damaged (why says what is wrong).
    static std::optional<ServerAccount> Load(const std::filesystem::path& dataDir,
                                             std::string& why);
    bool Save(const std::filesystem::path& dataDir, std::string& why) const;
    bool SaveSync(const std::filesystem::path& dataDir, std::string& why) const;
    // Letters, digits, '-' and '_' only, 1 to 128 of them: what the server hands out, and safe
    // inside an Authorization header.
    static bool IsToken(const std::string& text);
    // "Dashline <id>:<secret>"
    std::string Authorization() const { return "Dashline " + accountId + ":" + secret; }
};

}  // namespace game
