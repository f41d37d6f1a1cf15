/*
 * Passes images to and from PNG files through stb, with four bytes a pixel both ways, and logs a
 * failed call before reporting it in the return value.
 */
#include "platform/render/png_file.h"

#include <string>
#include <system_error>

// The one copy of stb's PNG writer and reader.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "platform/app/debug.h"

namespace platform::render {

bool PngFile::Write(const std::filesystem::path& path, const Image& image) {
    if (image.empty()) {
        Debug::LogError("render: nothing to write to " + path.string());
        return false;
    }
    if (path.has_parent_path()) {
        std::error_code ec;
        // The error_code overload does not throw; a folder that is still missing makes the write
        // below fail, and that is logged.
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    if (stbi_write_png(path.string().c_str(), image.width(), image.height(), 4, image.data(),
                       image.pitch()) == 0) {
        Debug::LogError("render: cannot write " + path.string());
        return false;
    }
    return true;
}

std::optional<Image> PngFile::Read(const std::filesystem::path& path) {
    int w = 0, h = 0, channels = 0;
    // The last 4 makes stb expand the pixels to RGBA whatever `channels` reports, so a row is w *
    // 4 bytes: 400 for a width of 100.
    stbi_uc* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    if (pixels == nullptr) {
        Debug::LogError("render: cannot read " + path.string() + ": " + stbi_failure_reason());
        return std::nullopt;
    }
    Image img = Image::FromRgba(pixels, w, h, w * 4);
    stbi_image_free(pixels);
    return img;
}

}  // namespace platform::render
