#pragma once
// The track pieces of each biome, as zones: which pieces a theme streams, what their surfaces look
// like and which props stand beside them. Lobby themes mix straight pieces and S-bends; race
// courses are straight pieces only, wide enough for every racer lane.

#include <cstdint>
#include <vector>

#include "assets/piece_builder.h"
#include "assets/theme_look.h"

namespace assets {

struct ZoneRecipe {
    int length = 0;
    std::vector<PieceRecipe> pieces;
};

// A small deterministic random stream, so every build lays out the same scenery.
class Scatter {
  public:
    explicit Scatter(uint32_t seed) : state_(seed * 2654435761u + 1013904223u) {}
    float Next();  // [0, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
    int Pick(int n) { return static_cast<int>(Next() * static_cast<float>(n)) % n; }
    float Side() { return Next() < 0.5f ? -1.0f : 1.0f; }

  private:
    uint32_t state_;
};

class Scenery {
  public:
    static constexpr float kLaneWidth = 1.15f;
    static constexpr float kPieceLength = 12;
    static constexpr float kBendLength = 16;
    static constexpr float kBend = 2.2f;

    static std::vector<ZoneRecipe> Zones(const ThemeLook& look);

    // Half width of a race course with lanes for `racers` rivals beside the runner.
    static float RaceHalfWidth(int racers);
    // Lane lines between the runner's lane and the rivals' (one band each).
    static void AddLaneLines(std::vector<Band>& bands, float halfWidth, const glm::vec4& color);
    // Mirror-symmetric band pair (x0..x1 and -x1..-x0).
    static void AddPair(std::vector<Band>& bands, Band b);

    static std::vector<ZoneRecipe> Meadow(const ThemeLook& look);
    static std::vector<ZoneRecipe> Harbor(const ThemeLook& look);
    static std::vector<ZoneRecipe> Canyon(const ThemeLook& look);
    static std::vector<ZoneRecipe> Skyline(const ThemeLook& look);
    // Room for the largest race; set before the themes are built.
    static void SetRaceLanes(int racers);
    static int raceLanes();
};

}  // namespace assets
