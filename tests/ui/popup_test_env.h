#pragma once
// What the popup tests share: the shipped tables (read in place), the game's popup templates, an
// in-memory settings store, a world with a UI holding the "PopupParent", the back key, and a
// probe popup kind that records what the manager does to it.

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/popup_templates.h"
#include "core/game_mgr.h"
#include "core/time_mgr.h"
#include "platform/app/debug.h"
#include "platform/app/random.h"
#include "platform/input/input.h"
#include "platform/resources/resources.h"
#include "platform/scene/object_template.h"
#include "platform/scene/world.h"
#include "platform/store/settings_store.h"
#include "platform/time/date_time.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "ui/popup.h"
#include "ui/popup_manager.h"

namespace popup_test {

inline int64_t g_nowMicros = 1'700'000'000'000'000;
inline int64_t FakeClock() { return g_nowMicros; }

// Stands in for a kind built elsewhere: counts its set-ups and listener calls, closes on demand.
class ProbePopup : public game::Popup {
public:
    void Show(game::PopupBtType dialogType, int32_t baseDepth, int32_t popupIdx, int32_t myPopupCnt,
              const std::shared_ptr<game::PopupData>& popupData, ManagerFinishCallback finishCb,
              game::PopupFinishCallback closeFinishCb) override {
        payload = popupData;
        Popup::Show(dialogType, baseDepth, popupIdx, myPopupCnt, popupData, std::move(finishCb),
                    std::move(closeFinishCb));
    }
    void SetupDialog() override {
        Popup::SetupDialog();
        ++setups;
    }
    void RegisterEventListener() override { ++registered; }
    void UnregisterEventListener() override { ++unregistered; }
    void Close(game::BtResultType result, std::any data = {}) { ProcHide(result, data); }
    std::shared_ptr<game::PopupData> payload;
    int setups = 0;
    int registered = 0;
    int unregistered = 0;
};

// The probe under a kind's path: a main panel named after the kind and one inner panel.
inline void RegisterProbe(game::PopupType type) {
    const std::string name(game::PopupManager::PopupTypeName(type));
    platform::Resources::Register(game::PopupManager::GetPopupPath(type), [name] {
        return std::make_shared<platform::ObjectTemplate>([name](platform::World& w) {
            platform::SceneObject* root = w.CreateObject(name);
            auto* popup = root->AddComponent<ProbePopup>();
            popup->SetMainPanel(root->AddComponent<platform::ui::Panel>());
            platform::SceneObject* inner = w.CreateObject("List", &root->transform());
            inner->AddComponent<platform::ui::Panel>();
            return root;
        });
    });
}

// A close callback that records every call.
struct Closes {
    struct Call {
        game::BtResultType result;
        std::any data;
    };
    std::vector<Call> calls;
    game::PopupFinishCallback Cb() {
        return [this](game::BtResultType r, const std::any& d) { calls.push_back({r, d}); };
    }
};

// First object of that name in the subtree (the object itself included), or null; with
// `shownOnly`, only among the objects active in the hierarchy (what the player sees).
inline platform::SceneObject* FindIn(platform::SceneObject& root, std::string_view name, bool shownOnly = false) {
    if (shownOnly && !root.activeInHierarchy()) return nullptr;
    if (root.name() == name) return &root;
    for (platform::Transform* child : root.transform().children())
        if (platform::SceneObject* found = FindIn(child->sceneObject(), name, shownOnly)) return found;
    return nullptr;
}

class PopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Resources::ClearRegistry();
        platform::Resources::SetRoot(std::filesystem::path(DASHLINE_SOURCE_DIR) / "resources");
        assets::RegisterPopups();
        platform::SettingsStore::SetCurrent(&store);
        platform::DateTime::SetClock(&FakeClock);
        platform::Time::Reset();
        platform::Random::Seed(5);
        platform::Input::BeginFrame();
        game::TimeMgr::Reset();
        game::GameMgr::Quited = false;
        platform::Debug::SetSink([this](platform::LogLevel level, std::string_view line) {
            if (level == platform::LogLevel::Error) errors.emplace_back(line);
            lines.emplace_back(line);
        });
        world = std::make_unique<platform::World>();
        ui = world->CreateObject("UI Root");
        popupParent = world->CreateObject("PopupParent", &ui->transform());
        mgr = game::PopupManager::Instance();
        ASSERT_NE(mgr, nullptr);
    }
    void TearDown() override {
        world.reset();
        platform::Input::BeginFrame();
        platform::Resources::ClearRegistry();
        platform::Debug::SetSink(nullptr);
        platform::DateTime::SetClock(nullptr);
        platform::SettingsStore::SetCurrent(nullptr);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world->Step(1.0 / 60);
            g_nowMicros += 16'667;
        }
    }
    // One frame in which the back key is released.
    void PressBack() {
        platform::Input::BeginFrame();
        platform::Input::AddKeyUp(platform::Key::Escape);
        Step();
        platform::Input::BeginFrame();
    }
    template <class P = game::Popup>
    P* Open(int32_t idx) const {
        return dynamic_cast<P*>(mgr->GetPopup(idx));
    }
    // Clicks the shown button of that name inside the popup.
    static void Click(game::Popup& popup, std::string_view buttonName) {
        platform::SceneObject* obj = FindIn(popup.sceneObject(), buttonName, true);
        ASSERT_NE(obj, nullptr) << buttonName;
        auto* bt = obj->GetComponent<platform::ui::Button>();
        ASSERT_NE(bt, nullptr) << buttonName;
        bt->Click();
    }
    static bool ActiveIn(game::Popup& popup, std::string_view name) {
        platform::SceneObject* obj = FindIn(popup.sceneObject(), name);
        return obj && obj->activeInHierarchy();
    }

    platform::SettingsStore store;
    std::unique_ptr<platform::World> world;
    platform::SceneObject* ui = nullptr;
    platform::SceneObject* popupParent = nullptr;
    game::PopupManager* mgr = nullptr;
    std::vector<std::string> errors;
    std::vector<std::string> lines;
};

}  // namespace popup_test
