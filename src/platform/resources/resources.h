#pragma once
// The resource loader: authored assets registered by path (templates, themes, clips, sprites,
// meshes) and text resources read from the resources folder.
//
// Load(path) first asks the asset registry; a registered factory runs once and its result is
// cached for the rest of the run. Otherwise the path names a text file under the resources
// folder: "Json/arena" reads <root>/Json/arena.json (or the exact file name when it exists).
// Text files are read on every call, so a table fixed on disk loads fresh on the next request.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/asset.h"

namespace platform {

class Resources {
  public:
    using Factory = std::function<std::shared_ptr<Asset>()>;

    // The folder that holds Json/ and the other text resources.
    static void SetRoot(std::filesystem::path dir);
    static const std::filesystem::path& Root();

    // Registers an authored asset; a later registration under the same path replaces it.
    static void Register(std::string path, Factory factory);
    static bool IsRegistered(std::string_view path);
    // Every registered path, sorted (checks that walk all templates).
    static std::vector<std::string> RegisteredPaths();
    // Drops every registration and cached asset (tests).
    static void ClearRegistry();

    static std::shared_ptr<Asset> Load(std::string_view path);
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(Load(path));
    }

    // The text of a text resource, or nothing when the file is missing or unreadable. A file
    // must be a regular file of at most kMaxTextBytes (a FIFO, a device or a larger file is
    // refused before it is read); `why` says which ("the file is missing", "arena.json cannot be
    // opened: Permission denied", "arena.json is a pipe, not a file").
    static constexpr size_t kMaxTextBytes = 16u << 20;
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::string> LoadText(std::string_view path, std::string& why);
};

}  // namespace platform
