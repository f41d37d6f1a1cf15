#pragma once
// What a theme looks like, decided from its path: a biome (the ground, the road, the props and the
// backdrop) and a time of day (sky, sun, fog and whether the lamps glow). "Themes/MeadowSunset"
// is the meadow at sunset; a race theme ("Themes/CanyonPass") is its biome's race course.
// A path that names no known biome or time gets one by its position, so new table entries still
// get a distinct look. A path with the word "mix" mixes two biomes: the first one named after it
// lays the road and what stands beside it, the second the country around (backdrop, far ground,
// fog): "Themes/MixCanyonMeadowDusk" is the canyon's road through the meadow at dusk.

#include <glm/glm.hpp>
#include <string>

namespace assets {

enum class Biome { Meadow, Harbor, Canyon, Skyline };
enum class TimeOfDay { Day, Morning, Sunset, Dusk, Night, Neon };

struct Atmosphere {
    glm::vec4 skyTop{1}, skyHorizon{1};
    float horizon = 0.35f;  // viewport height where the gradient reaches skyHorizon
    glm::vec3 fogColor{1};
    float fogStart = 30, fogEnd = 200;
    glm::vec3 lightDirection{0.4f, -0.8f, 0.45f};
    glm::vec3 lightColor{0.8f}, ambientColor{0.4f};
    glm::vec4 sun{1};                              // disc colour (a moon at night)
    float sunElevationDeg = 8, sunAzimuthDeg = 6;  // from straight ahead, to the right
    glm::vec4 cloud{1};
    glm::vec4 lampLight{1};  // what lamp heads and windows show
    bool lampsOn = false;
    bool stars = false;
};

struct ThemeLook {
    std::string path;
    Biome biome = Biome::Meadow;  // the country: backdrop, far ground, fog
    Biome road = Biome::Meadow;  // the track pieces and their props; the country's own unless mixed
    TimeOfDay time = TimeOfDay::Day;
    bool race = false;  // the course runs straight along z
    Atmosphere air;

    // `fallback` picks biome and time for a path that names neither.
    static ThemeLook ForPath(const std::string& path, bool race, int fallback);
    static Atmosphere AtmosphereFor(Biome biome, TimeOfDay time);
    static const char* BiomeName(Biome b);
};

}  // namespace assets
