/*
 * Copies the theme's Atmosphere into the global lighting and then into the background and sky
 * material of every camera listed, replacing the values there.
 */
#include "assets/theme_atmosphere.h"

#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/material.h"

namespace assets {

void ThemeAtmosphere::Apply() const {
    platform::render::SceneLighting& l = platform::Graphics::lighting();
    l.lightDirection = air.lightDirection;
    l.lightColor = air.lightColor;
    l.ambientColor = air.ambientColor;
    l.fog = true;
    l.fogColor = air.fogColor;
    l.fogStart = air.fogStart;
    l.fogEnd = air.fogEnd;
    for (platform::Camera* cam : platform::Camera::allCameras()) {
        cam->settings.backgroundColor = air.skyHorizon;
        // A camera without a sky material still gets the horizon colour as background, the same
        // colour AtmosphereFor gives the fog.
        if (!cam->sky) continue;
        cam->sky->SetColor("_Color", air.skyTop);
        cam->sky->SetColor("_Color2", air.skyHorizon);
        cam->sky->SetFloat("_Horizon", air.horizon);
    }
}

}  // namespace assets
