// The server's request handling from raw bytes: a request is made from the input (method,
// path, Authorization header, query and body, split at the first bytes), then handled by the
// real operations on a SQLite database in memory, which already holds one account with a
// cloud save and a score. Every answer must be a JSON object with an integer ResultCode whose
// HTTP status matches it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>

#include "platform/serial/serializer.h"
#include "server/api.h"
#include "server/save_check.h"
#include "server/secrets.h"
#include "server/store.h"
#include "state/account_data.h"
#include "state/etc_data.h"
#include "state/inven_data.h"
#include "state/quests_data.h"
#include "state/store_data.h"

namespace {

struct World {
    std::unique_ptr<server::Store> store;
    std::unique_ptr<server::Api> api;
    std::string header;
    std::array<std::string, 5> texts;  // a good save
};

World& TheWorld() {
    static World* world = [] {
        server::Secrets::Init();
        auto* w = new World;
        w->store = server::OpenStore("sqlite::memory:", 1);
        server::ApiOptions options;
        options.perAddress = {1e9, 1e9};
        options.perAccount = {1e9, 1e9};
        options.signinPerAddress = {1e9, 1e9};
        options.linkCodesPerAccount = {1e9, 1e9};
        options.linkJoinsPerAddress = {1e9, 1e9};
        w->api =
            std::make_unique<server::Api>(*w->store, options, [] { return int64_t{1767225600}; });
        // One account with a save and a score, so reads and reports reach their rows.
        server::AccountRecord account{"AAAAAAAAAAAAAAAAAAAAAA",
                                      server::Secrets::Hash(std::string(43, 'B')),
                                      "Runner 000000",
                                      {}};
        w->store->CreateAccount(account, 1);
        w->header = "Dashline " + account.id + ":" + std::string(43, 'B');
        game::InvenData inven;
        inven._level = 10;
        inven._arenas.resize(1);
        for (game::StatType t : {game::StatType::MPD, game::StatType::TAPV, game::StatType::V,
                                 game::StatType::HP, game::StatType::RP})
            inven._arenas[0]._baseStat._stats[t] = 1;
        server::SaveRecord save;
        save.meta = {1, 1, 10, 1};
        save.texts = {platform::serial::Encode(game::AccountData{}),
                      platform::serial::Encode(inven), platform::serial::Encode(game::StoreData{}),
                      platform::serial::Encode(game::EtcData{}),
                      platform::serial::Encode(game::QuestsData{})};
        w->store->PutSave(account.id, save, 1);
        w->texts = save.texts;
        w->store->ReportScore(account.id, 8, 5, 1);
        return w;
    }();
    return *world;
}

constexpr const char* kPaths[] = {"/dev/signin",        "/dev/save_upload",  "/dev/save_meta",
                                  "/dev/save_download", "/dev/score_report", "/dev/leaderboard",
                                  "/dev/settings",      "/dev/events",       "/dev/link_code",
                                  "/dev/link_join",     "/health",           "/dev/"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& w = TheWorld();
    if (size < 2) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Byte 0: path (low 4 bits), method (bit 4), which Authorization (bits 5-6).
    // The rest: query, then body, split at the first NUL (no NUL: all body).
    const uint8_t op = data[0];
    server::ApiRequest r;
    r.path = kPaths[(op & 15) % std::size(kPaths)];
    r.method = (op & 16) ? "POST" : "GET";
    switch ((op >> 5) & 3) {
        case 0:
            break;
        case 1:
            r.authorization = w.header;
            break;
        case 2:
            r.authorization = "Dashline AAAAAAAAAAAAAAAAAAAAAA:" + std::string(43, 'C');
            break;
        case 3:
            r.authorization = std::string(bytes.substr(1, 70));
            break;
    }
    std::string_view rest = bytes.substr(1);
    const size_t nul = rest.find('\0');
    if (nul != std::string_view::npos) {
        r.query = rest.substr(0, nul);
        rest = rest.substr(nul + 1);
    }
    r.body = rest;
    r.remoteAddr = "127.0.0.1";
    // Bit 7: an upload of a well-formed form whose inventory is the Base64 of the body's bytes,
    // so arbitrary streams reach the save reader through the handler.
    if (op & 128) {
        const std::string inventory = platform::serial::Base64::Encode(std::span<const uint8_t>(
            reinterpret_cast<const uint8_t*>(r.body.data()), r.body.size()));
        std::string form =
            "version=" + std::to_string(2 + (size % 1000)) + "&saved_at=1&level=10&play_seconds=1";
        for (size_t i = 0; i < w.texts.size(); ++i) {
            std::string text = i == 1 ? inventory : w.texts[i];
            std::string encoded;
            for (char c : text) {
                if (c == '+')
                    encoded += "%2B";
                else if (c == '/')
                    encoded += "%2F";
                else if (c == '=')
                    encoded += "%3D";
                else
                    encoded += c;
            }
            form += "&" + std::string(server::kSaveKeys[i]) + "=" + encoded;
        }
        r.path = "/dev/save_upload";
        r.method = "POST";
        r.authorization = w.header;
        r.body = form;
    }
    const server::ApiResponse answer = w.api->Handle(r);
    const auto json = nlohmann::json::parse(answer.body, nullptr, false);
    if (!json.is_object() || !json.contains("ResultCode") ||
        !json["ResultCode"].is_number_integer())
        std::abort();
    if (answer.status != 404 && answer.status != server::HttpStatus(answer.code)) std::abort();
    return 0;
}
