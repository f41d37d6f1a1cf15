// libFuzzer target for the settings file (platform/store): the input is settings.json. The text
// codec reads it first; a text it takes must write back to bytes it reads the same. Then the
// store opens a data folder holding it, as the game does at start, and every key is read.
// Any input must end in a store (loaded, or recovered with its one error line); the sanitizers
// catch the rest.
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app/debug.h"
#include "platform/store/settings_codec.h"
#include "platform/store/settings_store.h"

namespace {

namespace fs = std::filesystem;
fs::path g_root;

void ReadEveryKey(const platform::SettingsStore& store) {
    for (const auto& [key, value] : store.values()) {
        (void)store.GetInt(key);
        (void)store.GetFloat(key);
        (void)store.GetString(key);
        if (!store.HasKey(key)) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Debug::SetLevel(platform::LogLevel::None);
    char pattern[] = "/tmp/dashline-fuzz-settings-XXXXXX";
    if (!::mkdtemp(pattern)) std::abort();
    g_root = pattern;
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(g_root, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    platform::SettingsCodec::Values values;
    std::string why;
    if (platform::SettingsCodec::Decode(text, values, why)) {
        const std::string written = platform::SettingsCodec::Encode(values);
        platform::SettingsCodec::Values again;
        if (!platform::SettingsCodec::Decode(written, again, why) ||
            platform::SettingsCodec::Encode(again) != written)
            __builtin_trap();
    } else if (why.empty()) {
        __builtin_trap();
    }

    // The real start: a data folder with this file as settings.json, nothing else.
    const fs::path dir = g_root / "data";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    std::ofstream(dir / platform::SettingsStore::kFileName, std::ios::binary)
        .write(text.data(), text.size());
    platform::SettingsStoreDef def;
    def.clock = [] {
        return std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 50));
    };
    platform::SettingsStore store(def);
    store.Open(dir);
    ReadEveryKey(store);
    return 0;
}
