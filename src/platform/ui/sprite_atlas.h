#pragma once
// The sprites the UI draws by name: a texture each, with an optional 9-slice border (texture
// pixels kept unstretched at each edge by Sliced sprite widgets). A static registry, filled at
// start by the game's asset code; not a component.
//
// Lifetime: a pointer from Find stays valid until Clear (registering the name again updates it
// in place).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform::render {
class Texture;
}

namespace platform::ui {

struct Border {
    int left = 0, right = 0, top = 0, bottom = 0;
    bool empty() const { return left <= 0 && right <= 0 && top <= 0 && bottom <= 0; }
    friend bool operator==(const Border&, const Border&) = default;
};

struct AtlasSprite {
    std::string name;
    std::shared_ptr<const render::Texture> texture;
    Border border;
};

class SpriteAtlas {
  public:
    static void Register(std::string name, std::shared_ptr<const render::Texture> texture,
                         Border sliceBorder = {});
    static const AtlasSprite* Find(std::string_view name);
    // Forgets every sprite (and which unknown names were reported).
    static void Clear();
    static size_t count();
    // Bumped by Register and Clear, so cached lookups know to look again.
    static uint64_t generation();

    // Logs "ui: unknown sprite '<name>'" the first time a name is asked for and missing.
    static void ReportMissing(std::string_view name);
};

}  // namespace platform::ui
