#pragma once
// Head-and-shoulders portraits of the runner characters and the trainers, painted from the same
// look as their 3D figures (kit colours, skin, hair, headgear), registered in the UI sprite atlas
// under the icon name each character or trainer record asks for. Also the greyed gem the shops show
// on a buy button the player cannot afford ("icon_ticket_disabled"), made from the shared gem icon.

#include "assets/figure_look.h"
#include "assets/table_paths.h"
#include "platform/render/image.h"

namespace assets {

class CharacterPortraits {
  public:
    static constexpr int kSize = 128;
    static constexpr const char* kDisabledGem = "icon_ticket_disabled";

    static platform::render::Image Paint(const FigureLook& look);
    // A portrait per character and per trainer of the tables; the greyed gem.
    static void Register(const TablePaths& tables);
    // The colours of `image` turned to soft greys (alpha kept).
    static platform::render::Image Greyed(const platform::render::Image& image);
};

}  // namespace assets
