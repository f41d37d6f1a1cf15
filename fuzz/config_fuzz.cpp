// libFuzzer target for dashline-config.json as the game reads it (a file in a resources folder,
// core/dashline_config.h): any file ends in a configuration whose numbers are within their
// ranges, with at most a warning per member.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/dashline_config.h"
#include "platform/app/debug.h"
#include "platform/resources/resources.h"

namespace {
std::filesystem::path g_root;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Debug::SetLevel(platform::LogLevel::None);
    char pattern[] = "/tmp/dashline-fuzz-config-XXXXXX";
    if (!::mkdtemp(pattern)) std::abort();
    g_root = pattern;
    std::filesystem::create_directories(g_root / "Json");
    platform::Resources::SetRoot(g_root);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(g_root, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ofstream(g_root / "Json/dashline-config.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const game::DashlineConfig c = game::DashlineConfig::Load();
    for (double sec : {c.adLoadLatencySec, c.adVideoSec, c.adInterstitialSec, c.adSkipAfterSec})
        if (!(sec >= 0 && sec <= 3600)) __builtin_trap();
    if (!(c.adFillRate >= 0 && c.adFillRate <= 1) || !std::isfinite(c.autosaveSec))
        __builtin_trap();
    return 0;
}
