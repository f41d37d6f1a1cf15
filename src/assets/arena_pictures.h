#pragma once
// The arena shop's pictures: a small window onto each arena, painted from the look of its first
// lobby theme (sky, sun, the biome's ground and skyline), registered in the UI sprite atlas under
// the icon name each arena record asks for.

#include <string>

#include "assets/theme_look.h"
#include "platform/render/image.h"

namespace assets {

class ArenaPictures {
  public:
    static constexpr int kSize = 128;

    static platform::render::Image Paint(const ThemeLook& look);
    // Reads the arena and track tables through platform::Resources; arenas whose first track or
    // icon name is missing get no picture (the shop shows its generic one).
    static void Register();
};

}  // namespace assets
