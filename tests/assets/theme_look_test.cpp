// What a theme path names: its biome, the biome of its road and its time of day; and a mixed
// look's pieces, the road biome's own road on the country's ground.

#include "assets/theme_look.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/distant_view.h"
#include "assets/scenery.h"

namespace {

using assets::Biome;
using assets::ThemeLook;
using assets::TimeOfDay;

TEST(ThemeLookTest, APathNamesItsCountryRoadAndTime) {
    struct Case {
        const char* path;
        bool race;
        Biome country, road;
        TimeOfDay time;
    };
    const Case cases[] = {
        {"Themes/MeadowSunset", false, Biome::Meadow, Biome::Meadow, TimeOfDay::Sunset},
        // Two biomes without the word keep the first of the biome list, as the shipped looks do.
        {"Themes/CityHarborDusk", false, Biome::Harbor, Biome::Harbor, TimeOfDay::Dusk},
        // A mix: the first biome named after the word lays the road, the second is the country.
        {"Themes/MixCanyonMeadowDusk", false, Biome::Meadow, Biome::Canyon, TimeOfDay::Dusk},
        {"Themes/MixMeadowCanyonDusk", false, Biome::Canyon, Biome::Meadow, TimeOfDay::Dusk},
        {"Themes/MixSkylineHarborNeon", false, Biome::Harbor, Biome::Skyline, TimeOfDay::Neon},
        // Words before the mix do not count; one biome after it is no mix.
        {"Themes/HarborMixCanyonNight", false, Biome::Harbor, Biome::Harbor, TimeOfDay::Night},
        {"Themes/MixCanyonMorning", false, Biome::Canyon, Biome::Canyon, TimeOfDay::Morning},
        // Race courses stay their biome's own, straight for the lanes.
        {"Themes/MixCanyonMeadowDay", true, Biome::Meadow, Biome::Meadow, TimeOfDay::Day},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const ThemeLook look = ThemeLook::ForPath(c.path, c.race, 0);
        EXPECT_EQ(look.biome, c.country);
        EXPECT_EQ(look.road, c.road);
        EXPECT_EQ(look.time, c.time);
    }
}

// The mixed look streams the road biome's pieces with the road and its markings unchanged, and
// the ground beside it in the country's colours.
TEST(ThemeLookTest, AMixedLookLaysTheRoadOnTheCountrysGround) {
    const ThemeLook own = ThemeLook::ForPath("Themes/CanyonDusk", false, 0);
    const ThemeLook mixed = ThemeLook::ForPath("Themes/MixCanyonMeadowDusk", false, 0);
    const auto ownZones = assets::Scenery::Zones(own);
    const auto mixedZones = assets::Scenery::Zones(mixed);
    ASSERT_EQ(ownZones.size(), mixedZones.size());
    const glm::vec4 far = assets::DistantView::FarGround(mixed);
    int grounds = 0, farGrounds = 0;
    for (size_t z = 0; z < ownZones.size(); ++z) {
        ASSERT_EQ(ownZones[z].pieces.size(), mixedZones[z].pieces.size());
        for (size_t p = 0; p < ownZones[z].pieces.size(); ++p) {
            const auto& a = ownZones[z].pieces[p];
            const auto& b = mixedZones[z].pieces[p];
            EXPECT_EQ(a.name, b.name);
            ASSERT_EQ(a.bands.size(), b.bands.size());
            for (size_t i = 0; i < a.bands.size(); ++i) {
                EXPECT_EQ(a.bands[i].x0, b.bands[i].x0);
                if (a.bands[i].layer != 0) {
                    EXPECT_EQ(a.bands[i].color, b.bands[i].color) << a.name << " band " << i;
                    continue;
                }
                ++grounds;
                EXPECT_NE(a.bands[i].color, b.bands[i].color) << a.name << " band " << i;
                if (std::min(std::fabs(b.bands[i].x0), std::fabs(b.bands[i].x1)) >= 7.5f) {
                    EXPECT_EQ(b.bands[i].color, far);
                    ++farGrounds;
                }
            }
        }
    }
    EXPECT_GT(grounds, 0);
    EXPECT_GT(farGrounds, 0);
}

}  // namespace
