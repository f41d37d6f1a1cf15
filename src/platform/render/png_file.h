#pragma once
// PNG files to and from images, with stb_image_write and stb_image.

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
