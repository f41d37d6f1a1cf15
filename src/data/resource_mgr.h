#pragma once
// Owner of every table loader, and the resource helpers the whole game uses.
//
// Each loader property creates and loads its loader on first use and keeps it for the rest of
// the run. A load fault leaves the property as TableLoadError and stores nothing, so the next
// request reads the table again (a table fixed on disk then loads). The caption and image
// loaders are the only ones loaded again, in place, when the language changes
// (ReloadLanguageTables). Loaders and their records live as long as the manager, which survives
// every scene load.

#include <memory>
#include <string>
#include <string_view>

#include "core/dont_destroy_singleton.h"
#include "core/game_types.h"
#include "platform/resources/asset.h"
#include "platform/scene/math_types.h"
#include "platform/scene/object_template.h"
#include "platform/scene/scene_object.h"

namespace game {

class ArenaLoader;
class BaseStatLoader;
class CaptionLoader;
class CharacterLoader;
class EffectLoader;
class FxLoader;
class ImageLoader;
class ItemLoader;
class LevelLoader;
class QuestLoader;
class RaceLoader;
class RacerLoader;
class SettingLoader;
class SoundLoader;
class StoreLoader;
class TrackLoader;
class TrainerLoader;
class TutorialLoader;

class ResourceMgr : public DontDestroySingleton<ResourceMgr> {
  public:
    ResourceMgr();
    ~ResourceMgr() override;

    CaptionLoader& captLoader();
    EffectLoader& effectLoader();
    FxLoader& fxLoader();
    ImageLoader& imgLoader();
    ArenaLoader& arenaLoader();
    BaseStatLoader& baseStatLoader();
    CharacterLoader& characterLoader();
    ItemLoader& itemLoader();
    LevelLoader& levelLoader();
    QuestLoader& questLoader();
    RaceLoader& raceLoader();
    RacerLoader& racerLoader();
    SettingLoader& settingLoader();
    SoundLoader& soundLoader();
    StoreLoader& storeLoader();
    TrackLoader& trackLoader();
    TrainerLoader& trainerLoader();
    TutorialLoader& tutorialLoader();

    // The number of loading stages (Res::LoaderType::TotalCount).
    int GetLoaderCount() const { return static_cast<int>(Res::LoaderType::TotalCount); }
    // Setting makes sure the settings are loaded; every other table loads on first use.
    void LoadAllData(Res::LoaderType loaderType);
    // After a language change: captions, then image paths, reread in the new language. Loaders
    // not created yet are created (in the new language).
    void ReloadLanguageTables();

    // The resource at path (template, text, clip, sprite...), or null.
    static std::shared_ptr<platform::Asset> Load(std::string_view path);
    // Builds the template under parent (if any) and places it so that both its world and its
    // local placement equal position and rotation (with a parent the local one wins). Null for a
    // missing template or when no world runs.
    static platform::SceneObject* InstantiateGameObj(std::string_view path,
                                                     const platform::Vector3& position,
                                                     const platform::Quaternion& rotation,
                                                     platform::Transform* parent = nullptr);
    static platform::SceneObject* InstantiateGameObj(const platform::ObjectTemplate* tpl,
                                                     const platform::Vector3& position,
                                                     const platform::Quaternion& rotation,
                                                     platform::Transform* parent = nullptr);
    static void DestroyGameObj(platform::SceneObject* gameObj, float delaySec = 0);
    // The caption in the current language; the empty text for an unknown id (and for an id
    // whose text is null: a label given it shows nothing).
    static std::string GetCapt(std::string_view captId);

    // The language the caption and image tables are read in: the game manager's, or English
    // while no game manager exists (tools, tests).
    static LangType CurrentLanguage();

  private:
    std::unique_ptr<CaptionLoader> _captLoader;
    std::unique_ptr<EffectLoader> _effectLoader;
    std::unique_ptr<FxLoader> _fxLoader;
    std::unique_ptr<ImageLoader> _imageLoader;
    std::unique_ptr<ArenaLoader> _arenaLoader;
    std::unique_ptr<BaseStatLoader> _baseStatLoader;
    std::unique_ptr<CharacterLoader> _characterLoader;
    std::unique_ptr<ItemLoader> _itemLoader;
    std::unique_ptr<LevelLoader> _levelLoader;
    std::unique_ptr<QuestLoader> _questLoader;
    std::unique_ptr<RaceLoader> _raceLoader;
    std::unique_ptr<RacerLoader> _racerLoader;
    std::unique_ptr<SettingLoader> _settingLoader;
    std::unique_ptr<SoundLoader> _soundLoader;
    std::unique_ptr<StoreLoader> _storeLoader;
    std::unique_ptr<TrackLoader> _trackLoader;
    std::unique_ptr<TrainerLoader> _trainerLoader;
    std::unique_ptr<TutorialLoader> _tutorialLoader;
};

}  // namespace game
