// libFuzzer target for the data tables through the real loaders: a resources folder holds the
// shipped tables, one of which (picked by the first byte) is replaced by the rest of the input,
// and the tables check loads every table with the game's loaders and checks them against each
// other (data/tables_check.h) — the check the game runs before its first scene. Any input must
// end in "all good" or in problem lines; the sanitizers catch the rest.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/tables_check.h"
#include "platform/app/debug.h"
#include "platform/resources/resources.h"

namespace {

namespace fs = std::filesystem;
fs::path g_root;
std::vector<fs::path> g_tables;      // sorted, so the first byte always means the same table
std::vector<std::string> g_shipped;  // their shipped text, put back after each input

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Put(const fs::path& file, const char* data, size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(data, static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Debug::SetLevel(platform::LogLevel::None);
    char pattern[] = "/tmp/dashline-fuzz-tables-XXXXXX";
    if (!::mkdtemp(pattern)) std::abort();
    g_root = pattern;
    fs::copy(fs::path(DASHLINE_RESOURCES_DIR) / "Json", g_root / "Json",
             fs::copy_options::recursive);
    for (const auto& entry : fs::directory_iterator(g_root / "Json"))
        if (entry.path().extension() == ".json") g_tables.push_back(entry.path());
    std::sort(g_tables.begin(), g_tables.end());
    for (const auto& t : g_tables) g_shipped.push_back(ReadAll(t));
    platform::Resources::SetRoot(g_root);
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(g_root, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || g_tables.empty()) return 0;
    const size_t pick = data[0] % g_tables.size();
    Put(g_tables[pick], reinterpret_cast<const char*>(data + 1), size - 1);
    std::ostringstream out;
    const int status = game::TablesCheck::Run(out);
    const std::string lines = out.str();
    if (status != 0 && status != 1) __builtin_trap();
    // The status and the last line agree (the last: a problem line may quote any text of a table).
    const size_t end = lines.empty() ? 0 : lines.size() - 1;
    const size_t lastStart = lines.rfind('\n', end == 0 ? 0 : end - 1);
    const std::string last = lines.substr(lastStart == std::string::npos ? 0 : lastStart + 1);
    if ((status == 0) != (last.rfind("tables: all good", 0) == 0)) __builtin_trap();
    Put(g_tables[pick], g_shipped[pick].data(), g_shipped[pick].size());
    return 0;
}
