#include <filesystem>

#include "platform/render/font_locator.h"

namespace platform::render {

// The browser has no fontconfig: the page carries the two Nanum faces in its file system
// (see apps/dashline/CMakeLists.txt), both covering Hangul and Latin.
std::optional<std::string> FontLocator::Find(const FontQuery& query) {
    const std::string path =
        query.bold ? "/fonts/NanumSquareRoundB.ttf" : "/fonts/NanumSquareRoundR.ttf";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    return path;
}

}  // namespace platform::render
