/*
 * Derives a theme's look from the last part of its asset path. ForPath lowercases that name,
 * searches it for biome and time keywords, and uses the fallback number or a race default where
 * the name says nothing. It then passes the biome and time to AtmosphereFor, which sets sky, light
 * and lamp values by time of day and fog distances by biome. No state is kept between calls.
 */
#include "assets/theme_look.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>
#include <vector>

#include "assets/palette.h"

namespace assets {
namespace {

std::string Lower(std::string s) {
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative for bytes above 127, hence the unsigned char parameter.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool Has(const std::string& s, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (s.find(w) != std::string::npos) return true;
    return false;
}

struct BiomeWords {
    Biome biome;
    std::initializer_list<const char*> words;
};
// Row order decides in BiomeOf when a name mentions several biomes: "beach_park" is Meadow because
// that row comes first. The words must be lower case, as the names are lowercased before the
// search.
const BiomeWords kBiomeWords[] = {
    {Biome::Meadow, {"meadow", "field", "farm", "park", "circuit", "grass"}},
    {Biome::Harbor, {"harbor", "harbour", "pier", "port", "beach", "sea", "coast"}},
    {Biome::Canyon, {"canyon", "desert", "mesa", "dune", "sand"}},
    {Biome::Skyline, {"skyline", "city", "town", "street", "bridge", "urban"}},
};

std::optional<Biome> BiomeOf(const std::string& s) {
    for (const BiomeWords& b : kBiomeWords)
        if (Has(s, b.words)) return b.biome;
    return std::nullopt;
}

// The biomes a name mentions, in the order it mentions them.
std::vector<Biome> BiomesInOrder(const std::string& s) {
    std::vector<std::pair<size_t, Biome>> found;
    for (const BiomeWords& b : kBiomeWords) {
        size_t first = std::string::npos;
        // find returns npos for an absent word, and npos is the largest size_t, so min keeps the
        // earliest hit and leaves npos when no word occurs.
        for (const char* w : b.words) first = std::min(first, s.find(w));
        if (first != std::string::npos) found.emplace_back(first, b.biome);
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Biome> out;
    for (const auto& f : found) out.push_back(f.second);
    return out;
}

// The order of the tests settles names with several matches: "neon_night" is Neon, and
// "sunday_dusk" is Dusk because "day" is tried last.
std::optional<TimeOfDay> TimeOf(const std::string& s) {
    if (Has(s, {"neon"})) return TimeOfDay::Neon;
    if (Has(s, {"night", "lights", "midnight"})) return TimeOfDay::Night;
    if (Has(s, {"sunset", "evening"})) return TimeOfDay::Sunset;
    if (Has(s, {"dusk", "twilight"})) return TimeOfDay::Dusk;
    if (Has(s, {"morning", "dawn", "sunrise"})) return TimeOfDay::Morning;
    if (Has(s, {"day", "noon"})) return TimeOfDay::Day;
    return std::nullopt;
}

glm::vec3 Rgb(uint32_t hex) {
    return glm::vec3(Palette::Hex(hex));
}

}  // namespace

const char* ThemeLook::BiomeName(Biome b) {
    switch (b) {
        case Biome::Meadow:
            return "Meadow";
        case Biome::Harbor:
            return "Harbor";
        case Biome::Canyon:
            return "Canyon";
        case Biome::Skyline:
            return "Skyline";
    }
    // A value outside the four cases reads as Meadow.
    return "Meadow";
}

ThemeLook ThemeLook::ForPath(const std::string& path, bool race, int fallback) {
    const std::string name = Lower(
        path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1));
    ThemeLook look;
    look.path = path;
    look.race = race;
    // The double modulo keeps the number within 0 to 3 even for a negative fallback: -1 % 4 is -1,
    // and adding 4 gives 3.
    look.biome = BiomeOf(name).value_or(static_cast<Biome>(((fallback % 4) + 4) % 4));
    look.road = look.biome;
    // In a lobby name with "mix", the first biome named after it sets the road and the second the
    // biome: "mix_city_beach" gives a Skyline road in a Harbor biome. With fewer than two named,
    // road and biome stay the same.
    if (const size_t mix = name.find("mix"); mix != std::string::npos && !race) {
        const std::vector<Biome> named = BiomesInOrder(name.substr(mix + 3));
        if (named.size() >= 2) {
            look.road = named[0];
            look.biome = named[1];
        }
    }
    // A race course without a time runs in daylight (the bridge at dusk, for the lights).
    const TimeOfDay raceDefault = look.biome == Biome::Skyline ? TimeOfDay::Dusk : TimeOfDay::Day;
    // Dividing the fallback by 4 moves the time on once the biomes have gone round: 5 gives biome
    // 1 with time 1, and 9 gives biome 1 with time 2. The pairs repeat after 24.
    look.time = TimeOf(name).value_or(race ? raceDefault
                                           : static_cast<TimeOfDay>(((fallback / 4) % 6 + 6) % 6));
    look.air = AtmosphereFor(look.biome, look.time);
    return look;
}

Atmosphere ThemeLook::AtmosphereFor(Biome biome, TimeOfDay time) {
    // Fields that a case leaves unset keep Atmosphere's own defaults; Day, for example, assigns no
    // lightDirection, horizon, lampsOn or stars.
    Atmosphere a;
    switch (time) {
        case TimeOfDay::Day:
            a.skyTop = Palette::Hex(0x3C8CE8);
            a.skyHorizon = Palette::Hex(0xCFE8FA);
            // The factor dims all three channels alike, so brightness can be tuned without
            // shifting the hue.
            a.lightColor = Rgb(0xF4ECD8) * 0.85f;
            a.ambientColor = Rgb(0x8FA6C4) * 0.62f;
            a.sun = Palette::Hex(0xFFF6D8);
            a.cloud = Palette::Hex(0xFFFFFF);
            a.lampLight = Palette::Hex(0xD8D4C0);
            a.sunElevationDeg = 3.2f;
            break;
        case TimeOfDay::Morning:
            a.skyTop = Palette::Hex(0x6FA8DC);
            a.skyHorizon = Palette::Hex(0xFBD9C0);
            a.lightColor = Rgb(0xFFE2C0) * 0.85f;
            a.ambientColor = Rgb(0xA0A8C8) * 0.58f;
            a.lightDirection = {-0.55f, -0.45f, 0.6f};
            a.sun = Palette::Hex(0xFFF0C8);
            a.sunAzimuthDeg = -9;
            a.sunElevationDeg = 2.6f;
            a.cloud = Palette::Hex(0xFFF1EA);
            a.lampLight = Palette::Hex(0xE8D8B8);
            break;
        case TimeOfDay::Sunset:
            a.skyTop = Palette::Hex(0x4A5BA8);
            a.skyHorizon = Palette::Hex(0xFFA65C);
            a.horizon = 0.42f;
            a.lightColor = Rgb(0xFFB070) * 0.9f;
            a.ambientColor = Rgb(0x8C7AA8) * 0.55f;
            a.lightDirection = {0.5f, -0.35f, -0.7f};
            a.sun = Palette::Hex(0xFFD27A);
            a.sunElevationDeg = 2.2f;
            a.sunAzimuthDeg = 7;
            a.cloud = Palette::Hex(0xFFC4A0);
            a.lampLight = Palette::Hex(0xFFD890);
            a.lampsOn = true;
            break;
        case TimeOfDay::Dusk:
            a.skyTop = Palette::Hex(0x2B2F6B);
            a.skyHorizon = Palette::Hex(0xE88A7A);
            a.horizon = 0.4f;
            a.lightColor = Rgb(0xF0A090) * 0.75f;
            a.ambientColor = Rgb(0x8A84B8) * 0.8f;
            a.lightDirection = {-0.45f, -0.3f, -0.75f};
            a.sun = Palette::Hex(0xFFC0A0);
            a.sunElevationDeg = 1.8f;
            a.sunAzimuthDeg = -8;
            a.cloud = Palette::Hex(0xC89AB0);
            a.lampLight = Palette::Hex(0xFFD27E);
            a.lampsOn = true;
            break;
        case TimeOfDay::Night:
            a.skyTop = Palette::Hex(0x0B1230);
            a.skyHorizon = Palette::Hex(0x2C3C6E);
            a.horizon = 0.38f;
            a.lightColor = Rgb(0x9FB4E8) * 0.45f;
            a.ambientColor = Rgb(0x3A4878) * 0.75f;
            a.lightDirection = {0.3f, -0.7f, 0.5f};
            a.sun = Palette::Hex(0xE8EEFF);
            a.sunElevationDeg = 7.5f;
            a.sunAzimuthDeg = -8;
            a.cloud = Palette::Hex(0x56608A);
            a.lampLight = Palette::Hex(0xFFE29A);
            a.lampsOn = true;
            a.stars = true;
            break;
        case TimeOfDay::Neon:
            a.skyTop = Palette::Hex(0x150A2E);
            a.skyHorizon = Palette::Hex(0x6A2A7A);
            a.horizon = 0.4f;
            a.lightColor = Rgb(0xC0A0FF) * 0.4f;
            a.ambientColor = Rgb(0x5A3C8A) * 0.75f;
            a.lightDirection = {-0.3f, -0.7f, 0.5f};
            a.sun = Palette::Hex(0xFF7AD0);
            a.sunElevationDeg = 6.5f;
            a.cloud = Palette::Hex(0x6A3E8E);
            a.lampLight = Palette::Hex(0x5CF2FF);
            a.lampsOn = true;
            a.stars = true;
            break;
    }
    // Fog takes the horizon colour so that distant ground fades into the sky behind it. This has
    // to follow the switch above, which sets skyHorizon.
    a.fogColor = glm::vec3(a.skyHorizon);
    // Open country sees far; the city closes in sooner.
    switch (biome) {
        case Biome::Meadow:
            a.fogStart = 40, a.fogEnd = 240;
            break;
        case Biome::Harbor:
            a.fogStart = 35, a.fogEnd = 220;
            break;
        case Biome::Canyon:
            a.fogStart = 45, a.fogEnd = 260;
            break;
        case Biome::Skyline:
            // This fog band is 170 units deep, from 30 to 200, against 215 for Canyon, from 45 to
            // 260.
            a.fogStart = 30, a.fogEnd = 200;
            break;
    }
    return a;
}

}  // namespace assets
