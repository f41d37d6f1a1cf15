#include "shop_env.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "assets/character_portraits.h"
#include "assets/collection_popup_templates.h"
#include "assets/game_scene_builder.h"
#include "assets/model_assets.h"
#include "assets/sounds/sound_assets.h"
#include "assets/table_paths.h"
#include "assets/theme_assets.h"
#include "assets/ui_roots.h"
#include "assets/ui_sprites.h"
#include "core/time_mgr.h"
#include "platform/app/debug.h"
#include "platform/app/random.h"
#include "platform/app/application.h"
#include "platform/input/input.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/graphics.h"
#include "platform/render/software_canvas.h"
#include "platform/resources/resources.h"
#include "platform/time/date_time.h"
#include "platform/time/time.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "services/sound_mgr.h"
#include "state/inven_info.h"

namespace shop_test {
namespace {

int64_t g_nowMicros = 1'700'000'000'000'000;
int64_t FakeClock() { return g_nowMicros; }

std::filesystem::path ShippedResources() { return std::filesystem::path(DASHLINE_SOURCE_DIR) / "resources"; }

void RegisterContent(const std::filesystem::path& root, bool sounds) {
    platform::Resources::ClearRegistry();
    platform::ui::SpriteAtlas::Clear();
    platform::Resources::SetRoot(root);
    assets::RegisterUiRoots();
    assets::RegisterCollectionPopups();
    assets::RegisterUiSprites();
    const assets::TablePaths tables = assets::TablePaths::Read();
    assets::RegisterThemes(tables);
    assets::RegisterModels(tables);
    assets::CharacterPortraits::Register(tables);
    assets::GameSceneBuilder::Register(tables);
    if (sounds) assets::RegisterSoundAssets();
}

}  // namespace

platform::SceneObject* FindIn(platform::SceneObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (platform::Transform* child : root.transform().children())
        if (platform::SceneObject* found = FindIn(child->sceneObject(), name)) return found;
    return nullptr;
}

bool ActiveIn(platform::SceneObject& root, std::string_view name) {
    platform::SceneObject* obj = FindIn(root, name);
    return obj && obj->activeInHierarchy();
}

void ShopTest::SetUp() {
    platform::SettingsStore::SetCurrent(&store);
    platform::DateTime::SetClock(&FakeClock);
    platform::Time::Reset();
    platform::Random::Seed(11);
    platform::Graphics::ResetLighting();
    platform::Input::BeginFrame();
    game::TimeMgr::Reset();
    game::GameMgr::Quited = false;
    platform::Debug::SetSink([this](platform::LogLevel level, std::string_view line) {
        if (level == platform::LogLevel::Error) errors.emplace_back(line);
    });
}

void ShopTest::TearDown() {
    world.reset();
    platform::Input::BeginFrame();
    platform::FrameRenderer::Release();
    platform::Resources::ClearRegistry();
    platform::ui::SpriteAtlas::Clear();
    platform::Debug::SetSink(nullptr);
    platform::DateTime::SetClock(nullptr);
    platform::SettingsStore::SetCurrent(nullptr);
    if (!tempResources.empty()) std::filesystem::remove_all(tempResources);
}

std::filesystem::path ShopTest::ShippedWithCharacters(const std::function<void(platform::JsonValue&)>& edit) {
    const auto* testInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    tempResources = std::filesystem::temp_directory_path() /
                    ("dashline_shop_" + std::string(testInfo->name()) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(tempResources);
    std::filesystem::copy(ShippedResources(), tempResources, std::filesystem::copy_options::recursive);
    const std::filesystem::path table = tempResources / "Json" / "character.json";
    std::ifstream in(table);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    platform::JsonValue json = platform::JsonValue::parse(text);
    edit(json["character"]);
    std::ofstream(table) << json.dump(2);
    return tempResources;
}

void ShopTest::StartLobby(const std::filesystem::path& resources) {
    RegisterContent(resources.empty() ? ShippedResources() : resources, withSounds);
    world.reset();
    world = std::make_unique<platform::World>();
    game::GameMgr* mgr = game::GameMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    info = &mgr->gameInfo();
    info->SetGamePageType(game::GamePageType::Lobby);
    ASSERT_TRUE(world->LoadScene("GameScene"));
    scene = world->FindObjectOfType<game::GameScene>();
    ASSERT_NE(scene, nullptr);
    Step();
    scene->PlayGame();
    Step(30);
}

void ShopTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        world->Step(1.0 / 60);
        g_nowMicros += 16'667;
        platform::Input::BeginFrame();
    }
}

void ShopTest::PressBack() {
    platform::Input::BeginFrame();
    platform::Input::AddKeyUp(platform::Key::Escape);
    world->Step(1.0 / 60);
    platform::Input::BeginFrame();
}

void ShopTest::Tap(const platform::ui::Widget& widget, int count) {
    const platform::ui::UiRoot* root = platform::ui::UiRoot::Of(widget.sceneObject());
    ASSERT_NE(root, nullptr);
    const platform::Vector2 at = root->CanvasToScreen(widget.CanvasRect().center());
    platform::Input::BeginFrame();
    for (int i = 0; i < count; ++i) platform::Input::AddTap(at);
    world->Step(1.0 / 60);
    platform::Input::BeginFrame();
}

int32_t ShopTest::Open(game::PopupType type, game::PopupFinishCallback cb) {
    const int32_t idx = game::PopupManager::Instance()->ShowPopup(type, game::PopupBtType::kOk, nullptr, std::move(cb));
    Step();
    return idx;
}

bool ShopTest::ClickHeardWithin(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (game::SoundMgr* sound = game::SoundMgr::InstanceIfExists())
            for (platform::AudioSource* s : sound->busyChannels())
                if (s->clip() && s->clip()->name().find("click") != std::string::npos && s->isPlaying()) return true;
        Step();
    }
    return false;
}

void ShopTest::SetGems(double gems) {
    info->invenInfo().AddMoney(game::MoneyType::Gem, gems - info->invenInfo().Gem());
}

platform::render::Image ShopTest::Render(const std::string& shotName) {
    platform::render::SoftwareCanvas canvas(platform::Screen::width(), platform::Screen::height());
    EXPECT_TRUE(canvas.IsValid());
    platform::FrameRenderer::Draw(*world, canvas.renderer(), platform::Screen::width(), platform::Screen::height());
    platform::FrameRenderer::Release();
    if (const char* dir = std::getenv("DASHLINE_SHOTS"); dir != nullptr && *dir != 0) {
        std::filesystem::create_directories(dir);
        canvas.SavePng(std::filesystem::path(dir) / (shotName + ".png"));
    }
    return canvas.Capture();
}

}  // namespace shop_test
