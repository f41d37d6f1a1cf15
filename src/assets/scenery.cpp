#include "assets/scenery.h"

#include <algorithm>
#include <cmath>

#include "assets/distant_view.h"
#include "assets/palette.h"

namespace assets {
namespace {
int gRaceLanes = 5;

// A mixed look's road runs through the other biome's country: the ground on either side of the
// road takes the country's colour, lighter near the road, the road itself and its props stay.
void LayInCountry(std::vector<ZoneRecipe>& zones, const ThemeLook& look) {
    const glm::vec4 far = DistantView::FarGround(look);
    const glm::vec4 near = Palette::Shade(far, 1.12f);
    for (ZoneRecipe& zone : zones)
        for (PieceRecipe& piece : zone.pieces)
            for (Band& band : piece.bands) {
                if (band.layer != 0) continue;
                const bool outer = std::min(std::fabs(band.x0), std::fabs(band.x1)) >= 7.5f;
                band.color = outer ? far : near;
                if (band.altColor.a > 0) band.altColor = Palette::Shade(band.color, 1.06f);
            }
}
}  // namespace

float Scatter::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ % 100000u) / 100000.0f;
}

void Scenery::SetRaceLanes(int racers) {
    gRaceLanes = std::max(1, racers);
}
int Scenery::raceLanes() {
    return gRaceLanes;
}

float Scenery::RaceHalfWidth(int racers) {
    // Rivals take lanes right, left, right... of the runner's centre lane.
    const int perSide = (std::max(1, racers) + 1) / 2;
    // Five racers round up to 3 a side, giving 3.5 x 1.15 + 0.35 = 4.375.
    return (static_cast<float>(perSide) + 0.5f) * kLaneWidth + 0.35f;
}

void Scenery::AddLaneLines(std::vector<Band>& bands, float halfWidth, const glm::vec4& color) {
    for (float x = kLaneWidth * 0.5f; x < halfWidth - 0.2f; x += kLaneWidth)
        AddPair(bands,
                {.x0 = x - 0.035f, .x1 = x + 0.035f, .color = color, .layer = 2, .y = 0.01f});
}

void Scenery::AddPair(std::vector<Band>& bands, Band b) {
    bands.push_back(b);
    Band m = b;
    m.x0 = -b.x1;
    m.x1 = -b.x0;
    bands.push_back(m);
}

std::vector<ZoneRecipe> Scenery::Zones(const ThemeLook& look) {
    std::vector<ZoneRecipe> zones;
    switch (look.road) {
        case Biome::Meadow:
            zones = Meadow(look);
            break;
        case Biome::Harbor:
            zones = Harbor(look);
            break;
        case Biome::Canyon:
            zones = Canyon(look);
            break;
        case Biome::Skyline:
            zones = Skyline(look);
            break;
    }
    if (look.road != look.biome) LayInCountry(zones, look);
    return zones;
}

}  // namespace assets
