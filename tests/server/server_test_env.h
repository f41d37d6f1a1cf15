#pragma once
// What the server's tests share: a database of each kind (SQLite in a temporary file; the
// PostgreSQL cluster that scripts/pg-cluster run starts around the test program), cloud-save
// texts written by the game's own serializer, and form encoding.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/serial/serializer.h"
#include "server/save_check.h"
#include "server/secrets.h"
#include "server/store.h"
#include "state/account_data.h"
#include "state/etc_data.h"
#include "state/inven_data.h"
#include "state/quests_data.h"
#include "state/store_data.h"

namespace server::test {

namespace fs = std::filesystem;

// The database kinds a suite runs on: SQLite always; PostgreSQL when the program runs inside
// scripts/pg-cluster run (ctest's server_postgres does that, so CI runs both).
inline std::vector<std::string> Backends() {
    std::vector<std::string> kinds{"sqlite"};
    if (std::getenv("DASHLINE_TEST_POSTGRES_URL")) kinds.push_back("postgresql");
    return kinds;
}

inline std::string PostgresUrl() {
    const char* url = std::getenv("DASHLINE_TEST_POSTGRES_URL");
    return url ? url : "";
}

// A fresh, empty database of `kind`. PostgreSQL: its tables are emptied (one cluster serves
// the whole program, tests run one after another).
class TestDatabase {
  public:
    explicit TestDatabase(const std::string& kind, int connections = 4) {
        Secrets::Init();
        static std::atomic<int> serial{0};
        if (kind == "sqlite") {
            dir_ =
                fs::temp_directory_path() / ("dashline-server-test-" + std::to_string(::getpid()) +
                                             "-" + std::to_string(serial++));
            fs::remove_all(dir_);
            fs::create_directories(dir_);
            url_ = "sqlite:" + (dir_ / "server.db").string();
        } else {
            url_ = PostgresUrl();
            Wipe();
        }
        store_ = OpenStore(url_, connections);
    }
    ~TestDatabase() {
        store_.reset();
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    Store& store() { return *store_; }
    const std::string& url() const { return url_; }
    // Opens a second store on the same database (another server process would).
    std::unique_ptr<Store> OpenAgain(int connections = 4) { return OpenStore(url_, connections); }

  private:
    void Wipe();
    fs::path dir_;
    std::string url_;
    std::unique_ptr<Store> store_;
};

// The five texts of a playable save at `level`, written as the game writes them.
inline std::array<std::string, 5> SaveTexts(double level, int64_t playSeconds = 3600) {
    game::AccountData account;
    account._totalPlaySec = playSeconds;
    game::InvenData inven;
    inven._currBalance = 1234.5;
    inven._level = level;
    game::ArenaData arena;
    arena._arena = "arena_01";
    for (game::StatType t : {game::StatType::MPD, game::StatType::TAPV, game::StatType::V,
                             game::StatType::HP, game::StatType::RP})
        arena._baseStat._stats[t] = 1;
    arena._trainers.push_back(game::TrainerData{"trainer_01", 2});
    inven._arenas.push_back(arena);
    game::StoreData store;
    game::EtcData etc;
    game::QuestsData quests;
    return {platform::serial::Encode(account), platform::serial::Encode(inven),
            platform::serial::Encode(store), platform::serial::Encode(etc),
            platform::serial::Encode(quests)};
}

inline std::string FormEncode(const std::map<std::string, std::string>& fields) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const auto& [k, v] : fields) {
        if (!out.empty()) out += '&';
        for (const std::string* part : {&k, &v}) {
            for (unsigned char c : *part) {
                if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
                    out += static_cast<char>(c);
                } else {
                    out += '%';
                    out += hex[c >> 4];
                    out += hex[c & 15];
                }
            }
            if (part == &k) out += '=';
        }
    }
    return out;
}

// The form of an upload of `texts` at `version`.
inline std::map<std::string, std::string> UploadFields(const std::array<std::string, 5>& texts,
                                                       int64_t version, int level) {
    std::map<std::string, std::string> f{{"version", std::to_string(version)},
                                         {"saved_at", "1767000000"},
                                         {"level", std::to_string(level)},
                                         {"play_seconds", "3600"}};
    for (size_t i = 0; i < texts.size(); ++i) f[std::string(kSaveKeys[i])] = texts[i];
    return f;
}

}  // namespace server::test
