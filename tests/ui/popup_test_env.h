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
#include "support/game_test.h"
#include "ui/popup.h"
#include "ui/popup_manager.h"

namespace popup_test {

using test_support::FakeClock;
using test_support::FindIn;
using test_support::g_nowMicros;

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

class PopupTest : public test_support::GameTest {
  protected:
    PopupTest() { keepLog = true; }

    void SetUp() override {
        platform::Resources::ClearRegistry();
        platform::Resources::SetRoot(test_support::ShippedResources());
        assets::RegisterPopups();
        GameTest::SetUp();
        world = std::make_unique<platform::World>();
        ui = world->CreateObject("UI Root");
        popupParent = world->CreateObject("PopupParent", &ui->transform());
        mgr = game::PopupManager::Instance();
        ASSERT_NE(mgr, nullptr);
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

    platform::SceneObject* ui = nullptr;
    platform::SceneObject* popupParent = nullptr;
    game::PopupManager* mgr = nullptr;  // hides the game manager: these tests drive the popups
};

}  // namespace popup_test
