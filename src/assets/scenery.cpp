/*
 * Holds what the biome builders share: seeded random numbers, road widths and mirrored bands, plus
 * the choice of builder by biome. The lane count is state for the whole program, read while race
 * zones are built.
 */
#include "assets/scenery.h"

#include <algorithm>

namespace assets {
namespace {
int gRaceLanes = 5;
}

float Scatter::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ % 100000u) / 100000.0f;
}

void Scenery::SetRaceLanes(int racers) { gRaceLanes = std::max(1, racers); }
int Scenery::raceLanes() { return gRaceLanes; }

float Scenery::RaceHalfWidth(int racers) {
    // Rivals take lanes right, left, right... of the runner's centre lane.
    const int perSide = (std::max(1, racers) + 1) / 2;
    // Five racers round up to 3 a side, giving 3.5 x 1.15 + 0.35 = 4.375.
    return (static_cast<float>(perSide) + 0.5f) * kLaneWidth + 0.35f;
}

void Scenery::AddLaneLines(std::vector<Band>& bands, float halfWidth, const glm::vec4& color) {
    // Lines fall on lane borders: 0.575, 1.725 and so on.
    for (float x = kLaneWidth * 0.5f; x < halfWidth - 0.2f; x += kLaneWidth)
        AddPair(bands, {.x0 = x - 0.035f, .x1 = x + 0.035f, .color = color, .layer = 2, .y = 0.01f});
}

void Scenery::AddPair(std::vector<Band>& bands, Band b) {
    bands.push_back(b);
    Band m = b;
    m.x0 = -b.x1;
    m.x1 = -b.x0;
    bands.push_back(m);
}

std::vector<ZoneRecipe> Scenery::Zones(const ThemeLook& look) {
    switch (look.biome) {
        case Biome::Meadow: return Meadow(look);
        case Biome::Harbor: return Harbor(look);
        case Biome::Canyon: return Canyon(look);
        case Biome::Skyline: return Skyline(look);
    }
    return Meadow(look);
}

}  // namespace assets
