/*
 * Answers sprite lookups by name from a table that Awake builds, so lookups before then find
 * nothing.
 */
#include "fx/runtime_sprites.h"

#include <algorithm>

#include "platform/app/debug.h"
#include "platform/render/sprite.h"

namespace game {

void RuntimeSprites::Awake() {
    map_.clear();
    // Unpaired entries are dropped: 3 names and 2 sprites leave the third name unknown to
    // GetSprite.
    const size_t count = std::min(_names.size(), _sprites.size());
    if (_names.size() != _sprites.size())
        platform::Debug::LogWarning("sprites: " + sceneObject().name() + " has " +
                                    std::to_string(_names.size()) + " names for " +
                                    std::to_string(_sprites.size()) + " sprites");
    for (size_t i = 0; i < count; ++i) {
        // emplace leaves an existing entry alone, so the first sprite of a repeated name wins.
        if (!map_.emplace(_names[i], _sprites[i]).second)
            platform::Debug::LogError("sprites: repeated sprite name " + _names[i] + " in " +
                                      sceneObject().name());
    }
}

std::shared_ptr<const platform::render::Sprite> RuntimeSprites::GetSprite(
    std::string_view name) const {
    auto it = map_.find(std::string(name));
    if (it == map_.end()) {
        platform::Debug::LogError("sprites: no sprite named " + std::string(name));
        return nullptr;
    }
    // A name paired with a null sprite also returns null, but without the error line.
    return it->second;
}

}  // namespace game
