/*
 * Writes an image as a PNG and reads one back as four-channel pixels. Writing encodes the whole
 * picture first, so an encoding failure leaves an existing file untouched. Failures are logged
 * here, and callers only see false or an empty optional.
 */
#include "platform/render/png_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

// The one copy of stb's PNG writer and reader.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "platform/app/debug.h"
#include "platform/text/log_text.h"

namespace platform::render {

bool PngFile::Write(const std::filesystem::path& path, const Image& image) {
    if (image.empty()) {
        Debug::LogError("render: nothing to write to " + path.string());
        return false;
    }
    if (path.has_parent_path()) {
        std::error_code ec;
        // The error is not looked at: if the folder could not be made, opening the file fails and
        // is reported below.
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    // Encoded in memory, then written with every step checked: a full disk (or /dev/full) shows
    // up at fwrite, fflush or fclose, and is a failure, not a file cut short in silence.
    std::string png;
    // The encoder may deliver its output in several pieces, and each is added to the string passed
    // as context.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<size_t>(size));
    };
    if (stbi_write_png_to_func(append, &png, image.width(), image.height(), 4, image.data(),
                               image.pitch()) == 0) {
        Debug::LogError("render: cannot encode the picture for " + LogText::Escape(path.string()));
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool ok = file != nullptr;
    // Read at once, before another library call can change errno; it matters only if the open
    // failed.
    int err = errno;
    if (ok) {
        ok = std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0;
        if (!ok) err = errno;
        // The file is closed even after a failed write, but then the first error is the one kept
        // for the log.
        if (std::fclose(file) != 0 && ok) {
            ok = false;
            err = errno;
        }
    }
    if (!ok) {
        Debug::LogError("render: cannot write " + LogText::Escape(path.string()) + ": " +
                        std::strerror(err));
        return false;
    }
    return true;
}

std::optional<Image> PngFile::Read(const std::filesystem::path& path) {
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count.
    stbi_uc* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    if (pixels == nullptr) {
        Debug::LogError("render: cannot read " + path.string() + ": " + stbi_failure_reason());
        return std::nullopt;
    }
    // Rows are tightly packed, so a width of 100 gives a pitch of 400 bytes.
    Image img = Image::FromRgba(pixels, w, h, w * 4);
    stbi_image_free(pixels);
    return img;
}

}  // namespace platform::render
