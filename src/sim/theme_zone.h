#pragma once
// One stretch of a theme's track: it lasts `length` world units (measured with the visible
// speed) and draws its pieces from `segmentTemplates` (each a template whose root carries a
// TrackSegment; at least one).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/object_template.h"

namespace game {

struct ThemeZone {
    int32_t length = 0;
    std::vector<std::shared_ptr<const platform::ObjectTemplate>> segmentTemplates;
};

}  // namespace game
