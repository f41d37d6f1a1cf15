/*
 * Walks up from the running executable, stopping short of the filesystem root, and falls back on
 * the source directory fixed at compile time.
 */
#include "app_paths.h"

namespace app {

std::filesystem::path DefaultResources() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
             dir = dir.parent_path())
            if (fs::is_directory(dir / "resources" / "Json", ec)) return dir / "resources";
    }
    return fs::path(DASHLINE_SOURCE_DIR) / "resources";
}

}  // namespace app
