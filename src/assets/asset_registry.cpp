#include "assets/asset_registry.h"

#include "assets/arena_pictures.h"
#include "assets/character_portraits.h"
#include "assets/collection_popup_templates.h"
#include "assets/game_scene_builder.h"
#include "assets/label_templates.h"
#include "assets/model_assets.h"
#include "assets/scenes.h"
#include "assets/sounds/sound_assets.h"
#include "assets/table_paths.h"
#include "assets/theme_assets.h"
#include "assets/ui_roots.h"
#include "assets/ui_sprites.h"

namespace assets {

void RegisterAll() {
    // Each call registers everything again, replacing earlier entries: the factories are lazy,
    // and the table-driven assets must follow the resources folder of the moment (a test that
    // cleared the registry, or another folder, gets a full and current set).
    RegisterScenes();
    RegisterSoundAssets();
    RegisterUiRoots();
    RegisterLabelTemplates();
    RegisterUiSprites();
    RegisterCollectionPopups();
    // Themes, models and the scene's slots follow the shipped tables, so every path a table
    // names has an asset behind it.
    const TablePaths tables = TablePaths::Read();
    RegisterThemes(tables);
    RegisterModels(tables);
    CharacterPortraits::Register(tables);
    ArenaPictures::Register();
    GameSceneBuilder::Register(tables);
}

}  // namespace assets
