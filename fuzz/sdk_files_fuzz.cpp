// libFuzzer target for the local services' files in the data folder, read through the real
// services (platform/sdk): the first byte picks the file, the rest is its content.
//   0  profile.json          sign-in
//   1  leaderboard.json      loading a board, and now and then reporting a score into it
//   2  remote-settings.json  remote settings
// Each must end in an answer or one error line; the sanitizers catch the rest.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/sdk/local_analytics.h"
#include "platform/sdk/local_game_services.h"

namespace {

namespace fs = std::filesystem;
namespace sdk = platform::sdk;
fs::path g_root;

void Put(const fs::path& file, const uint8_t* data, size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Debug::SetLevel(platform::LogLevel::None);
    char pattern[] = "/tmp/dashline-fuzz-sdk-XXXXXX";
    if (!::mkdtemp(pattern)) std::abort();
    g_root = pattern;
    fs::create_directories(g_root / "profile");
    fs::create_directories(g_root / "boards");
    fs::create_directories(g_root / "remote");
    // The boards are read by a signed-in player.
    std::ofstream(g_root / "boards" / sdk::LocalGameServices::kProfileFile)
        << R"({"userId": "local-0123456789abcdef", "name": "Fuzz"})";
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(g_root, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t pick = data[0] % 3;
    const uint8_t flags = size > 1 ? data[1] : 0;
    ++data;
    --size;
    if (pick == 0) {
        platform::Application::SetDataDir(g_root / "profile");
        Put(g_root / "profile" / sdk::LocalGameServices::kProfileFile, data, size);
        auto services = std::make_shared<sdk::LocalGameServices>();
        bool answered = false;
        services->Authenticate([&](bool ok) {
            answered = true;
            if (ok != services->IsAuthenticated() || (ok && services->localUserId().empty()))
                __builtin_trap();
        });
        if (!answered) __builtin_trap();
    } else if (pick == 1) {
        platform::Application::SetDataDir(g_root / "boards");
        const fs::path file = g_root / "boards" / sdk::LocalGameServices::kLeaderboardFile;
        Put(file, data, size);
        auto services = std::make_shared<sdk::LocalGameServices>();
        services->Authenticate(nullptr);
        if (!services->IsAuthenticated()) __builtin_trap();
        (void)sdk::LocalGameServices::ReadBoards();
        const sdk::LeaderboardDef def{
            .id = "DLbrd0allTime00001", .firstRank = 1 + (flags & 3), .count = flags >> 4};
        auto board = services->CreateLeaderboard(def);
        board->LoadScores(nullptr);
        // Reporting rewrites the file (with an fsync): one input in eight.
        if ((flags & 0x1C) == 0x1C)
            services->ReportScore(static_cast<int64_t>(flags) * 1000, def.id, nullptr);
    } else {
        platform::Application::SetDataDir(g_root / "remote");
        Put(g_root / "remote" / sdk::LocalAnalytics::kRemoteSettingsFile, data, size);
        sdk::LocalAnalytics analytics;
        (void)analytics.RemoteString("aos_review_version", "1.0.0");
        int completed = 0;
        analytics.SubscribeRemoteSettings(nullptr, [&] { ++completed; });
        analytics.Update();
        if (completed != 1) __builtin_trap();
    }
    return 0;
}
