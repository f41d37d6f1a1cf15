// The game in a browser page: the same game as the desktop window, on the same platform layer.
// The page (index.html) puts the data tables and the fonts into the file system, mounts the
// saved data folder /data on IndexedDB and reads it back before main runs (taking the newest
// intact copy of the save, see below); the browser then calls Frame at every animation frame
// (or at most ?fps=N times a second, FramePacer), and each runs the game's due steps, 60 a
// second whatever the display.
//
// Saving. A page may be torn down between two frames with no event it could still act on (a
// reload, a closed tab, a phone killing a background tab), so the game saves while it plays:
// the player state at the end of every frame with an event and every second otherwise
// (SavePacer), and after every write of the settings store the page copies the file at once
// into localStorage (kept even when the page ends a moment later) and then into IndexedDB.
//
// The page talks to the game through five exported calls: dashline_page_hidden (the tab went
// to the background or is closing: pause and save now, no frame may follow), dashline_back (the
// browser's back gesture: the game's back key), dashline_sound_allowed (the first touch: sound
// may start), dashline_state (the run's JSON summary, for the page's test) and dashline_widget
// (where a named widget is drawn, for the test's touches).
//
// The page's address takes the desktop's play options that make sense in a page:
// "?lang=kr", "?renderer=software|accelerated|auto", "?fps=N" and "?autoplay" (the game plays
// itself, tapping what a player would, as `dashline --autoplay` does).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "../report.h"
#include "assets/asset_registry.h"
#include "autoplay/auto_player.h"
#include "core/const_helper.h"
#include "core/game_mgr.h"
#include "data/tables_check.h"
#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/app/runner.h"
#include "platform/audio/audio_device.h"
#include "platform/backend/sdl/sdl_audio_device.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/input/input.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"
#include "platform/store/settings_store.h"
#include "platform/time/time.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"
#include "platform/web/frame_pacer.h"
#include "platform/web/save_pacer.h"
#include "services/dashline_server.h"
#include "services/vanta_service_ctrl.h"
#include "state/game_info.h"
#include "ui/popup.h"
#include "ui/popup_manager.h"

namespace {

constexpr const char* kDataDir = "/data";
constexpr const char* kResources = "/resources";

struct WebGame {
    platform::SettingsStore store;
    platform::SdlBackend backend;
    platform::World world;
    platform::RunnerDef def;
    std::unique_ptr<platform::FrameLoop> loop;
    std::optional<game::AutoPlayer> player;
    platform::FramePacer pacer;
    platform::SavePacer savePacer;
    int32_t popupsSeen = 0;
    // How long the latest frames took inside the game, and the time from one frame's start to
    // the next (the page's frame rate, drawing included), in ms, for the page's test.
    std::array<double, 120> frameMs{};
    std::array<double, 120> intervalMs{};
    int64_t timedFrames = 0;
    double lastStart = -1;
    bool backPending = false;
    bool backHeld = false;
    bool over = false;
    bool soundOpened = false;
};

WebGame* g_game = nullptr;

// The store wrote /data/settings.json: the page copies it into localStorage now and into
// IndexedDB in the background (it coalesces overlapping writes).
void SyncData() {
    // clang-format off
    EM_ASM({
        if (Module.dashlineSaved) Module.dashlineSaved();
    });
    // clang-format on
}

// Something happened this frame that a player would hate to lose (see SavePacer).
bool FrameWasEventful() {
    using platform::Input;
    using platform::Key;
    bool eventful = !Input::taps().empty() || !Input::presses().empty();
    for (const Key key : {Key::Escape, Key::Enter, Key::Space})
        eventful = eventful || Input::GetKeyDown(key) || Input::GetKeyUp(key);
    const game::PopupManager* popups = game::PopupManager::InstanceIfExists();
    const int32_t open = popups ? popups->GetCurPopupCnt() : 0;
    if (open != g_game->popupsSeen) {
        g_game->popupsSeen = open;
        eventful = true;
    }
    return eventful;
}

void SaveAndSync() {
    if (g_game->savePacer.Due(FrameWasEventful(), emscripten_get_now() / 1000.0))
        if (game::GameMgr* manager = game::GameMgr::InstanceIfExists())
            manager->gameInfo().SaveData();
    const bool wrote = g_game->store.dirty();
    g_game->store.FlushIfDirty();
    if (wrote && !g_game->store.dirty()) SyncData();
}

// The back gesture arrives between frames; it becomes the back key of the next frame (pressed,
// then released a frame later), after the backend has read that frame's own input.
void FeedBackKey() {
    if (g_game->backHeld) {
        platform::Input::AddKeyUp(platform::Key::Escape);
        g_game->backHeld = false;
    }
    if (g_game->backPending) {
        platform::Input::AddKeyDown(platform::Key::Escape);
        g_game->backPending = false;
        g_game->backHeld = true;
    }
}

void Frame() {
    if (g_game->over) return;
    const double start = emscripten_get_now();
    if (!g_game->pacer.Due(start, platform::Application::frameRateLimit())) return;
    const bool going = g_game->loop->Step();
    const size_t slot = static_cast<size_t>(g_game->timedFrames++) % g_game->frameMs.size();
    g_game->frameMs[slot] = emscripten_get_now() - start;
    g_game->intervalMs[slot] = g_game->lastStart < 0 ? 0 : start - g_game->lastStart;
    g_game->lastStart = start;
    if (going) return;
    g_game->over = true;
    g_game->loop->Finish();
    g_game->world.Shutdown();
    g_game->store.Flush();
    SyncData();
    emscripten_cancel_main_loop();
    // The page says the game is paused and starts it again on a tap.
    // clang-format off
    EM_ASM({
        if (Module.dashlineStopped) Module.dashlineStopped();
    });
    // clang-format on
}

// Whether the page's address names `key` ("?autoplay", "?autoplay=1", "&autoplay").
bool PageHasParam(const char* key) {
    // clang-format off
    return EM_ASM_INT({ return new URLSearchParams(location.search).has(UTF8ToString($0)) ? 1 : 0; }, key) != 0;
    // clang-format on
}

// The page decides the language (it loads the Korean face only for Korean).
bool PageAsksForKorean() {
    // clang-format off
    return EM_ASM_INT({ return Module.dashlineKorean ? 1 : 0; }) != 0;
    // clang-format on
}

// "?fps=N" on the page's address (10 to 240 frames a second drawn at most), or 0: every
// animation frame of the browser. Anything else is said in the console and ignored.
int PageFrameRateLimit() {
    // clang-format off
    const int fps = EM_ASM_INT({
        var text = new URLSearchParams(location.search).get("fps");
        if (text === null) return -1;
        var n = Number(text);
        return text.length > 0 && text.length <= 3 && Number.isInteger(n) && n >= 0 ? n : 0;
    });
    // clang-format on
    if (fps == -1) return 0;
    if (fps < platform::Application::kMinFrameRateLimit ||
        fps > platform::Application::kMaxFrameRateLimit) {
        platform::Debug::LogWarning("web: ?fps must be a whole number from " +
                                    std::to_string(platform::Application::kMinFrameRateLimit) +
                                    " to " +
                                    std::to_string(platform::Application::kMaxFrameRateLimit) +
                                    "; drawing at the display's rate");
        return 0;
    }
    return fps;
}

// The page's choice from "?renderer=software|accelerated|auto" and what the browser has (no
// WebGL: software); auto when it names none.
platform::RendererMode PageRenderer() {
    // (a wasm32 pointer fits the int the macro returns)
    // clang-format off
    char* text = reinterpret_cast<char*>(EM_ASM_INT({
        return allocateUTF8(Module.dashlineRenderer ? Module.dashlineRenderer() : "");
    }));
    // clang-format on
    const std::string name = text ? text : "";
    std::free(text);
    return platform::ParseRendererMode(name).value_or(platform::RendererMode::Auto);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void dashline_page_hidden(int hidden) {
    if (!g_game || g_game->over) return;
    g_game->backend.SetHidden(g_game->world, hidden != 0);
    if (hidden) {
        g_game->store.Flush();
        SyncData();
    }
}

// The player's first touch, click or key, called by the page right after that event: a browser
// lets a page make sound only from then on, so the sound device is opened here, not at start-up
// (where it costs a long task and would stay suspended anyway). Until then the game plays on the
// headless device, which keeps every channel's time; the music that was playing goes on, from
// its start, on the new device (AudioChannel carries a playing loop over).
EMSCRIPTEN_KEEPALIVE void dashline_sound_allowed() {
    if (!g_game || g_game->over || !g_game->loop || g_game->soundOpened) return;
    g_game->soundOpened = true;
    platform::AudioDevice::SetCurrent(platform::SdlAudioDevice::OpenOrHeadless());
}

EMSCRIPTEN_KEEPALIVE void dashline_back() {
    if (g_game) g_game->backPending = true;
}

EMSCRIPTEN_KEEPALIVE const char* dashline_state() {
    static std::string text;
    if (!g_game) return "{}";
    if (g_game->over) return R"({"over":true})";  // the world is gone
    nlohmann::json state =
        nlohmann::json::parse(app::BuildReport(g_game->world, platform::Time::frameCount()));
    const size_t n =
        std::min<size_t>(static_cast<size_t>(g_game->timedFrames), g_game->frameMs.size());
    const auto sorted = [n](const std::array<double, 120>& ring) {
        std::vector<double> v(ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(n));
        std::sort(v.begin(), v.end());
        return v;
    };
    const std::vector<double> times = sorted(g_game->frameMs),
                              intervals = sorted(g_game->intervalMs);
    state["frameMsMedian"] = times.empty() ? 0.0 : times[times.size() / 2];
    state["frameMsWorst"] = times.empty() ? 0.0 : times.back();
    state["frameIntervalMsMedian"] = intervals.empty() ? 0.0 : intervals[intervals.size() / 2];
    // The open popups by kind, and what the autoplay did, so the test knows what the page shows.
    nlohmann::json popups = nlohmann::json::array();
    if (const game::PopupManager* manager = game::PopupManager::InstanceIfExists();
        manager && manager->ExistPopup())
        for (game::Popup* popup : g_game->world.FindObjectsOfType<game::Popup>())
            if (popup->isActiveAndEnabled())
                popups.push_back(game::PopupManager::PopupTypeName(popup->popupType()));
    state["popups"] = popups;
    // The game's account on its server, without its secret.
    if (const game::GameMgr* mgr = game::GameMgr::InstanceIfExists();
        mgr && mgr->vantaCtrl().server()) {
        const game::DashlineServer& server = *mgr->vantaCtrl().server();
        state["online"] = {{"server", server.server()},
                           {"signedIn", server.signedIn()},
                           {"account", server.signedIn() ? server.account()->accountId : ""},
                           {"name", server.signedIn() ? server.account()->name : ""}};
    }
    state["renderer"] = g_game->backend.rendererName();
    state["drawSize"] = {platform::Screen::width(), platform::Screen::height()};
    if (g_game->player) {
        const game::AutoPlayer::Stats& done = g_game->player->stats();
        state["autoplay"] = {
            {"taps", done.taps}, {"races", done.races}, {"last", g_game->player->lastAction()}};
    }
    text = state.dump();
    return text.c_str();
}

}  // extern "C"

namespace {

// The start-up, one step an animation frame: run in one go, the tables check, the canvas and
// the first scene hold the page's thread for the sum of their times, and the browser can neither
// draw nor answer a touch meanwhile. (The sound device opens at the player's first touch,
// dashline_sound_allowed.) False once the game cannot start (said
// in the log and on the page).
bool StartUpStep(int step) {
    const auto fail = [](const std::string& why) {
        platform::Debug::LogError("web: " + why);
        // clang-format off
        EM_ASM({ if (typeof failed === "function") failed(UTF8ToString($0)); }, why.c_str());
        // clang-format on
        return false;
    };
    switch (step) {
        case 0:
            assets::RegisterAll();
            return true;
        case 1:
            // A broken table stops the game before anything reads the save, as on the desktop.
            if (game::TablesCheck::RunAtStartup() != 0)
                return fail("the data tables are broken (see the lines above)");
            return true;
        case 2:
            g_game = new WebGame();  // lives as long as the page
            g_game->store.Open(kDataDir);
            platform::SettingsStore::SetCurrent(&g_game->store);
            if (!g_game->backend.Open({.renderer = PageRenderer()}))
                return fail("cannot open the game's canvas");
            // SDL's software renderer draws at CSS pixels: the page sizes the canvas for it.
            // clang-format off
            EM_ASM({ if (Module.dashlineRendererIs) Module.dashlineRendererIs(UTF8ToString($0)); },
                   g_game->backend.rendererName().c_str());
            // clang-format on
            return true;
        default:
            g_game->world.LoadScene(game::ConstHelper::kPregameScene);
            g_game->def.endOfFrame = [] { SaveAndSync(); };
            if (PageHasParam("autoplay")) g_game->player.emplace();
            g_game->def.afterInput = [] {
                FeedBackKey();
                if (g_game->player) g_game->player->Step(platform::Time::time());
            };
            g_game->loop =
                std::make_unique<platform::FrameLoop>(g_game->world, g_game->backend, g_game->def);
            g_game->loop->Begin();
            return true;
    }
}

void StartUpFrame() {
    static int step = 0;
    if (StartUpStep(step++)) {
        if (g_game && g_game->loop) {
            // 0: called at every animation frame of the browser; Frame lets through those due at
            // the page's cap (FramePacer, none without ?fps), and each runs the steps due by real
            // time.
            emscripten_cancel_main_loop();
            emscripten_set_main_loop(Frame, 0, 0);
        }
        return;
    }
    emscripten_cancel_main_loop();
}

// The shown objects named `name` under `object`, depth first.
void FindShownNamed(platform::SceneObject& object, std::string_view name,
                    std::vector<platform::SceneObject*>& out) {
    if (!object.activeInHierarchy()) return;
    if (object.name() == name) out.push_back(&object);
    for (platform::Transform* child : object.transform().children())
        FindShownNamed(child->sceneObject(), name, out);
}

}  // namespace

extern "C" {

// Where the shown widget named `name` is drawn, in the canvas's pixels, and its label's text:
// {"x","y","top","text","screen"}; "top" when a touch there reaches it (not covered by a popup
// above it). Of several with the name, the one a touch reaches. {} when none is shown.
EMSCRIPTEN_KEEPALIVE const char* dashline_widget(const char* name) {
    static std::string text;
    if (!g_game || g_game->over || !name) return "{}";
    std::vector<platform::SceneObject*> found;
    for (platform::SceneObject* root : g_game->world.RootObjects())
        FindShownNamed(*root, name, found);
    nlohmann::json best = nlohmann::json::object();
    for (platform::SceneObject* object : found) {
        const auto* widget = object->GetComponent<platform::ui::Widget>();
        platform::ui::UiRoot* root = widget ? platform::ui::UiRoot::Of(*object) : nullptr;
        if (!root) continue;
        const platform::Vector2 centre = widget->CanvasRect().center();
        const platform::ui::Widget* hit = root->HitTest(centre);
        bool top = false;
        for (const platform::Transform* t = hit ? &hit->transform() : nullptr; t && !top;
             t = t->parent())
            top = &t->sceneObject() == object;
        const auto* label = object->GetComponent<platform::ui::Label>();
        if (!label) label = object->GetComponentInChildren<platform::ui::Label>();
        const platform::Vector2 px = root->CanvasToScreen(centre);
        if (best.empty() || (top && !best["top"].get<bool>()))
            best = {{"x", px.x},
                    {"y", px.y},
                    {"top", top},
                    {"text", label ? label->text() : ""},
                    {"screen", {platform::Screen::width(), platform::Screen::height()}}};
    }
    text = best.dump();
    return text.c_str();
}

}  // extern "C"

int main() {
    platform::Resources::SetRoot(kResources);
    platform::Application::SetHeadless(false);
    platform::Application::SetDataDir(kDataDir);
    platform::Application::SetSystemLanguage(PageAsksForKorean() ? "ko_KR" : "en_US");
    platform::Application::SetFrameRateLimit(PageFrameRateLimit());

    std::string why;
    if (!platform::SettingsStore::CheckDataDir(kDataDir, &why)) {
        platform::Debug::LogError("web: " + why);
        return 1;
    }
    emscripten_set_main_loop(StartUpFrame, 0, 1);
    return 0;
}
