/*
 * Resolves a resource path to an asset, first through a process-wide registry of factories and
 * then through text files under the root folder. Load creates a registered asset on demand and
 * keeps it in its entry, while a text file becomes a new TextAsset on each call. LoadText tries up
 * to three file names in order and reports through `why` what stopped it.
 */
#include "platform/resources/resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "platform/file/file_reader.h"

namespace platform {
namespace {

struct Entry {
    Resources::Factory factory;
    std::shared_ptr<Asset> cached;
};

struct Registry {
    std::filesystem::path root = std::filesystem::path(DASHLINE_SOURCE_DIR) / "resources";
    std::unordered_map<std::string, Entry> entries;
};

Registry& Reg() {
    // Built on first use, so a registration from another file's static initializer finds it ready.
    static Registry r;
    return r;
}

bool SafeRelative(std::string_view path) {
    // Resource paths come from tables; they may never leave the resources folder.
    std::filesystem::path p{std::string(path)};
    if (p.is_absolute()) return false;
    // Whole components are compared: Json/../x is refused, while Json/a..b passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return !path.empty();
}

}  // namespace

void Resources::SetRoot(std::filesystem::path dir) {
    Reg().root = std::move(dir);
}
const std::filesystem::path& Resources::Root() {
    return Reg().root;
}

void Resources::Register(std::string path, Factory factory) {
    // Replacing the entry drops its cached asset too; callers that hold the old shared pointer
    // keep that asset alive.
    Reg().entries[std::move(path)] = Entry{std::move(factory), nullptr};
}

bool Resources::IsRegistered(std::string_view path) {
    return Reg().entries.count(std::string(path)) != 0;
}

std::vector<std::string> Resources::RegisteredPaths() {
    std::vector<std::string> out;
    out.reserve(Reg().entries.size());
    for (const auto& [path, entry] : Reg().entries) out.push_back(path);
    std::sort(out.begin(), out.end());
    return out;
}

void Resources::ClearRegistry() {
    Reg().entries.clear();
}

std::shared_ptr<Asset> Resources::Load(std::string_view path) {
    auto& reg = Reg();
    if (auto it = reg.entries.find(std::string(path)); it != reg.entries.end()) {
        // A null result counts as not cached, so such a factory runs again on the next Load, and
        // the text files are still not tried.
        if (!it->second.cached && it->second.factory) it->second.cached = it->second.factory();
        return it->second.cached;
    }
    if (auto text = LoadText(path)) return std::make_shared<TextAsset>(std::move(*text));
    return nullptr;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::string why;
    return LoadText(path, why);
}

std::optional<std::string> Resources::LoadText(std::string_view path, std::string& why) {
    why = "the file is missing";
    if (!SafeRelative(path)) return std::nullopt;
    const auto base = Reg().root / std::string(path);
    // Json/arena is tried as arena, arena.json, then arena.txt. The suffix is appended, not
    // swapped in, so a.b becomes a.b.json.
    for (const auto& candidate : {base, std::filesystem::path(base.string() + ".json"),
                                  std::filesystem::path(base.string() + ".txt")}) {
        std::string text, reason;
        switch (FileReader::ReadAll(candidate, kMaxTextBytes, text, reason)) {
            case FileReader::Result::Ok:
                return text;
            case FileReader::Result::Missing:
                continue;
            // A folder of that name next to the file (Json/arena beside Json/arena.json) is
            // not the resource; anything else that is there but cannot be read is the answer.
            case FileReader::Result::NotRegular:
                if (candidate == base) continue;
                [[fallthrough]];
            default:
                // Stopping here keeps an unreadable arena.json from being silently replaced by
                // arena.txt.
                why = candidate.filename().string() + " " + reason;
                return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace platform
