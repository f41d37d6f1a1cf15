#pragma once
// How one runner model looks: colours, build and outfit. Characters take their record's colours
// where it has them; trainers and racers draw from the palette by their position in the table,
// and the name picks hair, build and accessory, so every figure of a scene is told apart.

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace assets {

enum class FigureKind { Character, Trainer, Racer };
enum class HairStyle { Short, Ponytail, Spiky, Bald };
enum class Headgear { None, Cap, Headband, Visor };

struct FigureLook {
    std::string name;
    FigureKind kind = FigureKind::Character;
    glm::vec4 shirt{1}, trim{1}, shorts{1}, skin{1}, hair{1}, shoes{1};
    HairStyle hairStyle = HairStyle::Short;
    Headgear headgear = Headgear::None;
    bool longSleeves = false;  // trainers wear track suits
    bool longPants = false;
    bool bib = false;  // racers carry a start number
    float height = 1;  // scale of the whole figure
    float bulk = 1;    // scale across the shoulders and hips

    // `index`: the record's position in its table; `primary`/`secondary`: the record's own
    // colours, when it has them.
    static FigureLook Make(FigureKind kind, const std::string& name, int index,
                           std::optional<glm::vec4> primary = std::nullopt,
                           std::optional<glm::vec4> secondary = std::nullopt);
};

}  // namespace assets
