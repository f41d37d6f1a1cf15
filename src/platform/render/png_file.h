#pragma once
// PNG files to and from images (stb_image_write and stb_image; this file's .cpp holds their one
// implementation in the program).

#include <filesystem>
#include <optional>

#include "platform/render/image.h"

namespace platform::render {

class PngFile {
public:
    // Creates the parent folder when missing; false (logged) when the file cannot be written.
    static bool Write(const std::filesystem::path& path, const Image& image);
    // Any PNG, converted to RGBA; nothing (logged) for a missing or damaged file.
    static std::optional<Image> Read(const std::filesystem::path& path);
};

}  // namespace platform::render
