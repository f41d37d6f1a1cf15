/*
 * Creates the table loaders on demand and wraps the engine's resource, instantiate and destroy
 * calls. A request for a table goes through its accessor to Lazy, which constructs the loader, and
 * construction performs the whole load. The two language-dependent loaders differ in receiving
 * CurrentLanguage as a callback, which ties their content to the game manager's language. The
 * object helpers are independent of the loaders and need a running world.
 */
#include "data/resource_mgr.h"

#include "core/game_mgr.h"
#include "data/arena_loader.h"
#include "data/base_stat_loader.h"
#include "data/caption_loader.h"
#include "data/character_loader.h"
#include "data/effect_loader.h"
#include "data/fx_loader.h"
#include "data/image_loader.h"
#include "data/item_loader.h"
#include "data/level_loader.h"
#include "data/quest_loader.h"
#include "data/race_loader.h"
#include "data/racer_loader.h"
#include "data/setting_loader.h"
#include "data/sound_loader.h"
#include "data/store_loader.h"
#include "data/track_loader.h"
#include "data/trainer_loader.h"
#include "data/tutorial_loader.h"
#include "platform/app/debug.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"

namespace game {
namespace {

// The loader is stored only once its constructor (the whole load) has returned.
template <class L, class... Args>
L& Lazy(std::unique_ptr<L>& slot, Args&&... args) {
    // The arguments matter only to the call that creates the loader; later calls ignore them.
    if (!slot) slot = std::make_unique<L>(std::forward<Args>(args)...);
    return *slot;
}

}  // namespace

// Defined here, with the destructor, because the unique_ptr members need complete loader types and
// the header only forward-declares them.
ResourceMgr::ResourceMgr() = default;
ResourceMgr::~ResourceMgr() = default;

CaptionLoader& ResourceMgr::captLoader() {
    return Lazy(_captLoader, &CurrentLanguage);
}
EffectLoader& ResourceMgr::effectLoader() {
    return Lazy(_effectLoader);
}
FxLoader& ResourceMgr::fxLoader() {
    return Lazy(_fxLoader);
}
ImageLoader& ResourceMgr::imgLoader() {
    // Passes the function, not its result: the loader keeps it and asks for the language again on
    // each reload.
    return Lazy(_imageLoader, &CurrentLanguage);
}
ArenaLoader& ResourceMgr::arenaLoader() {
    return Lazy(_arenaLoader);
}
BaseStatLoader& ResourceMgr::baseStatLoader() {
    return Lazy(_baseStatLoader);
}
CharacterLoader& ResourceMgr::characterLoader() {
    return Lazy(_characterLoader);
}
ItemLoader& ResourceMgr::itemLoader() {
    return Lazy(_itemLoader);
}
LevelLoader& ResourceMgr::levelLoader() {
    return Lazy(_levelLoader);
}
QuestLoader& ResourceMgr::questLoader() {
    return Lazy(_questLoader);
}
RaceLoader& ResourceMgr::raceLoader() {
    return Lazy(_raceLoader);
}
RacerLoader& ResourceMgr::racerLoader() {
    return Lazy(_racerLoader);
}
SettingLoader& ResourceMgr::settingLoader() {
    return Lazy(_settingLoader);
}
SoundLoader& ResourceMgr::soundLoader() {
    return Lazy(_soundLoader);
}
StoreLoader& ResourceMgr::storeLoader() {
    return Lazy(_storeLoader);
}
TrackLoader& ResourceMgr::trackLoader() {
    return Lazy(_trackLoader);
}
TrainerLoader& ResourceMgr::trainerLoader() {
    return Lazy(_trainerLoader);
}
TutorialLoader& ResourceMgr::tutorialLoader() {
    return Lazy(_tutorialLoader);
}

void ResourceMgr::LoadAllData(Res::LoaderType loaderType) {
    if (loaderType == Res::LoaderType::Setting) settingLoader().Empty();
}

// The loader objects stay the same, so references to them remain valid, but pointers to single
// image entries do not. A fault in the captions throws before the image paths are touched.
void ResourceMgr::ReloadLanguageTables() {
    captLoader().LoadAllData();
    imgLoader().LoadAllData();
}

LangType ResourceMgr::CurrentLanguage() {
    // Asking for a caption must not bring up the whole game state, so no manager is created here.
    const GameMgr* mgr = GameMgr::InstanceIfExists();
    // A language table first loaded while no manager exists is read in English and stays so until
    // ReloadLanguageTables runs.
    return mgr ? mgr->langType() : LangType::En;
}

std::shared_ptr<platform::Asset> ResourceMgr::Load(std::string_view path) {
    return platform::Resources::Load(path);
}

platform::SceneObject* ResourceMgr::InstantiateGameObj(std::string_view path,
                                                       const platform::Vector3& position,
                                                       const platform::Quaternion& rotation,
                                                       platform::Transform* parent) {
    // An asset of another kind fails the cast and is handled like a missing one.
    auto tpl = std::dynamic_pointer_cast<platform::ObjectTemplate>(Load(path));
    if (!tpl) {
        platform::Debug::LogWarning("resources: no object template at '" + std::string(path) + "'");
        return nullptr;
    }
    // The local shared pointer keeps the template alive until the raw-pointer overload returns.
    return InstantiateGameObj(tpl.get(), position, rotation, parent);
}

platform::SceneObject* ResourceMgr::InstantiateGameObj(const platform::ObjectTemplate* tpl,
                                                       const platform::Vector3& position,
                                                       const platform::Quaternion& rotation,
                                                       platform::Transform* parent) {
    auto* world = platform::World::CurrentOrNull();
    if (!tpl || !world) return nullptr;
    platform::SceneObject* obj = world->Instantiate(tpl, position, rotation, parent);
    if (!obj) return nullptr;
    auto& t = obj->transform();
    t.SetPosition(position);
    // Must follow the world setter, or the local placement would not win. With an unrotated,
    // unscaled parent at x = 10 and position x = 1, the world setter gives local x = -9; this line
    // then makes it 1, so the object ends at world x = 11.
    t.SetLocalPosition(position);
    t.SetRotation(rotation);
    t.SetLocalRotation(rotation);
    return obj;
}

void ResourceMgr::DestroyGameObj(platform::SceneObject* gameObj, float delaySec) {
    auto* world = platform::World::CurrentOrNull();
    // A null object, or no running world, makes this a no-op.
    if (gameObj && world) world->Destroy(gameObj, delaySec);
}

std::string ResourceMgr::GetCapt(std::string_view captId) {
    ResourceMgr* mgr = Instance();
    DASH_ASSERT(mgr != nullptr, "captions need a running world for the resource manager");
    // The first caption requested loads the whole table, so a load fault can surface here as
    // TableLoadError.
    return mgr->captLoader().GetCaption(captId).value_or(std::string());
}

}  // namespace game
