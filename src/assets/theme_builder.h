#pragma once
// Assembles a ThemeData from a theme's look: the biome's zones of track pieces, three cloud
// pieces in the theme's cloud colour, the sky mesh and the distant view.

#include <memory>

#include "assets/theme_look.h"
#include "sim/theme_data.h"

namespace assets {

class ThemeBuilder {
  public:
    static std::shared_ptr<game::ThemeData> Build(const ThemeLook& look);
};

}  // namespace assets
