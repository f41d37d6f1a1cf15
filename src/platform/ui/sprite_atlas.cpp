/*
 * Holds one process-wide table from sprite names to textures and slice borders. Register and Clear
 * raise a generation number, and a caller that caches a Find result compares that number to know
 * when to look again.
 */
#include "platform/ui/sprite_atlas.h"

#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "platform/app/debug.h"
#include "platform/render/texture.h"

namespace platform::ui {
namespace {

// The transparent hash, together with equal_to<>, lets find take a string_view without building a
// string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Registry {
    std::unordered_map<std::string, AtlasSprite, NameHash, std::equal_to<>> sprites;
    std::unordered_set<std::string, NameHash, std::equal_to<>> reported;
    // Starts at 1, so a cached generation of 0 means that nothing has been looked up yet.
    uint64_t generation = 1;
};

Registry& R() {
    static Registry r;
    return r;
}

}  // namespace

void SpriteAtlas::Register(std::string name, std::shared_ptr<const render::Texture> texture,
                           Border sliceBorder) {
    auto& r = R();
    auto it = r.sprites.find(name);
    if (it == r.sprites.end()) {
        // The key needs its own copy because name is moved into the entry.
        std::string key = name;
        r.sprites.emplace(std::move(key),
                          AtlasSprite{std::move(name), std::move(texture), sliceBorder});
    } else {
        it->second.texture = std::move(texture);
        it->second.border = sliceBorder;
    }
    ++r.generation;
}

const AtlasSprite* SpriteAtlas::Find(std::string_view name) {
    auto& r = R();
    auto it = r.sprites.find(name);
    return it != r.sprites.end() ? &it->second : nullptr;
}

void SpriteAtlas::Clear() {
    auto& r = R();
    r.sprites.clear();
    // After a Clear, a name that is still missing is logged once more.
    r.reported.clear();
    ++r.generation;
}

size_t SpriteAtlas::count() {
    return R().sprites.size();
}

uint64_t SpriteAtlas::generation() {
    return R().generation;
}

void SpriteAtlas::ReportMissing(std::string_view name) {
    auto& r = R();
    if (r.reported.find(name) != r.reported.end()) return;
    r.reported.emplace(name);
    Debug::LogWarning("ui: unknown sprite '" + std::string(name) + "'");
}

}  // namespace platform::ui
