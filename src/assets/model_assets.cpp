/*
 * Turns each table entry's name, index and two colours into a look, then registers a factory under
 * the entry's path that builds the figure template from it.
 */
#include "assets/model_assets.h"

#include "assets/figure_builder.h"
#include "platform/resources/resources.h"

namespace assets {
namespace {

void Register(const std::vector<ModelPath>& models, FigureKind kind) {
    for (const ModelPath& m : models) {
        const FigureLook look = FigureLook::Make(kind, m.name(), m.index, m.color, m.color2);
        // The look is captured by value, so the factory needs nothing from the tables later.
        platform::Resources::Register(m.path, [look] { return FigureBuilder::Template(look); });
    }
}

}  // namespace

void RegisterModels(const TablePaths& tables) {
    Register(tables.characters, FigureKind::Character);
    Register(tables.trainers, FigureKind::Trainer);
    Register(tables.racers, FigureKind::Racer);
}

}  // namespace assets
