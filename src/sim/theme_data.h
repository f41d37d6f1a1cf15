#pragma once
// A track theme, loaded by resource path (Resources::Load<ThemeData>(themePath)): the zones of
// track pieces used in turn, the clouds of the parallax layer, the sky mesh and a distant
// backdrop. Authored in assets/ and shared read-only by every scene that streams it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/mesh.h"
#include "platform/resources/asset.h"
#include "platform/scene/math_types.h"
#include "platform/scene/object_template.h"
#include "sim/theme_zone.h"

namespace game {

class ThemeData : public platform::Asset {
  public:
    std::string themeName;  // display name; the game does not read it
    // Used in order, then from the first again.
    std::vector<ThemeZone> zones;
    // Cloud pieces; the cloud layer runs only when there is at least one.
    std::vector<std::shared_ptr<const platform::ObjectTemplate>> cloudTemplates;
    // x: sideways offset, y: height, z: spacing along the track between consecutive clouds.
    platform::Vector3 cloudMinimumDistance{0, 20, 15};
    // Random spread per axis: each axis varies by up to half its value either way.
    platform::Vector3 cloudSpread{5, 0, 1};
    int32_t cloudNumber = 10;  // clouds kept alive on the parallax layer
    std::shared_ptr<const platform::render::Mesh> skyMesh;
    // Backdrop instantiated under the scene's environment root; may be null.
    std::shared_ptr<const platform::ObjectTemplate> distantViewTemplate;
    std::shared_ptr<const platform::render::Mesh> UIGroundMesh;  // not read by the game
    platform::Color fogColor;                                    // not read by the game
};

}  // namespace game
