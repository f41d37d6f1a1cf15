#pragma once
// Carries a theme's sky and light. It rides on the theme's distant view, which the scene
// instantiates whenever it loads a theme, so switching themes switches the sun, the ambient
// light, the fog and the sky gradient of every camera with it.

#include "assets/theme_look.h"
#include "platform/scene/component.h"

namespace assets {

class ThemeAtmosphere : public platform::Component {
  public:
    Atmosphere air;

    // Writes the lighting and the cameras' sky colours.
    void Apply() const;

    void OnEnable() override { Apply(); }
    // Cameras enabled after the theme loaded get their sky too.
    void Start() override { Apply(); }
};

}  // namespace assets
