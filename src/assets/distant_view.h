#pragma once
// The far scenery of a theme: the backdrop ring (hills and mountains, harbour islands and a
// lighthouse, mesas, city towers) over a ground disc that reaches the horizon, and the sky mesh
// (sun or moon, stars at night). The backdrop template carries the theme's atmosphere; both
// backdrop and sky follow the camera (the scene's environment root and sky holder do that).

#include <memory>

#include "assets/theme_look.h"
#include "platform/render/mesh.h"
#include "platform/scene/object_template.h"

namespace assets {

class DistantView {
  public:
    static constexpr float kRingRadius = 150;

    static std::shared_ptr<platform::ObjectTemplate> Template(const ThemeLook& look);
    static platform::render::Mesh SkyMesh(const ThemeLook& look);
    static platform::render::Mesh Backdrop(const ThemeLook& look, platform::render::Mesh* glow);
    static glm::vec4 FarGround(const ThemeLook& look);
    // The surface a race course is laid in (for the stretch behind its start).
    static glm::vec4 Course(const ThemeLook& look);
};

}  // namespace assets
