// The cloud popup and the device link through the real templates, as a player presses them, against
// dashline-server on loopback: save, load after its confirmation (a cancel changes nothing), the
// scene reload, and a link code both ways (shown here and typed on the shipped command line, shown
// there and typed on this keypad).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "core/dashline_config.h"
#include "data/resource_mgr.h"
#include "screens/screens_env.h"
#include "services/cloud_save.h"
#include "services/dashline_server.h"
#include "services/vanta_service_ctrl.h"
#include "state/game_info.h"
#include "state/inven_info.h"
#include "ui/popups/cloud_popup.h"
#include "ui/popups/link_popup.h"
#include "ui/popups/msg_popup.h"
#include "util/text_format.h"

namespace {

namespace fs = std::filesystem;
using game::GamePageType;
using game::MoneyType;

std::string Capt(std::string_view id) {
    return game::ResourceMgr::GetCapt(id);
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The "accountId" of an account file.
std::string AccountIdIn(const fs::path& file) {
    const std::string text = ReadAll(file);
    const size_t k = text.find("\"accountId\": \"");
    return k == std::string::npos ? std::string() : text.substr(k + 14, 22);
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

class CloudPopupUiTest : public screens_test::ScreenTest {
  protected:
    CloudPopupUiTest() { keepLog = true; }
    void SetUp() override {
        ScreenTest::SetUp();
        char pattern[] = "/tmp/dashline-cloud-ui-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        fs::create_directories(dir / "device");
        oldDataDir = platform::Application::dataDir();
        platform::Application::SetDataDir(dir / "device");
        StartServer();
        game::DashlineConfig::SetServerOverride(server);
    }
    void TearDown() override {
        world.reset();
        game::DashlineConfig::SetServerOverride("");
        platform::Application::SetDataDir(oldDataDir);
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        ScreenTest::TearDown();
        fs::remove_all(dir);
    }

    void StartServer() {
        for (int attempt = 0; attempt < 5 && server.empty(); ++attempt) {
            const int port = 20000 + static_cast<int>((::getpid() * 7 + attempt * 131) % 20000);
            pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                const std::string listen = "127.0.0.1:" + std::to_string(port);
                const std::string db = "sqlite:" + (dir / "server.db").string();
                const std::string log = (dir / "server.log").string();
                freopen(log.c_str(), "w", stderr);
                freopen(log.c_str(), "a", stdout);
                execl(DASHLINE_SERVER_BINARY, DASHLINE_SERVER_BINARY, "--listen", listen.c_str(),
                      "--db", db.c_str(), static_cast<char*>(nullptr));
                _exit(127);
            }
            const std::string url = "http://127.0.0.1:" + std::to_string(port);
            for (int i = 0; i < 300; ++i) {
                if (std::system(("curl -sf " + url + "/health >/dev/null 2>&1").c_str()) == 0) {
                    server = url;
                    return;
                }
                int status = 0;
                if (waitpid(pid, &status, WNOHANG) == pid)
                    break;  // the port was taken: another one
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
        ASSERT_FALSE(server.empty()) << ReadAll(dir / "server.log");
    }

    // Frames (with the real time the loopback server needs) until `done`, at most 30 s.
    template <class P>
    bool StepUntil(P done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // The shipped command line on a data folder of its own, against the same server.
    std::string Cli(const std::string& args, const std::string& folder, int* status = nullptr) {
        const fs::path out = dir / "cli.out";
        const std::string cmd = "timeout 120 " + std::string(DASHLINE_BINARY) + " " + args +
                                " --data-dir " + (dir / folder).string() + " --server " + server +
                                " >" + out.string() + " 2>&1";
        const int raw = std::system(cmd.c_str());
        if (status) *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return ReadAll(out);
    }

    // A real tap at the middle of the named widget, whichever root (screen or popup) it is on;
    // true when that widget is the top-most there and its root took the tap. Taps on the hidden
    // or the covered fail.
    bool Press(const std::string& name, platform::SceneObject* within = nullptr) {
        platform::SceneObject* o = within ? test_support::FindIn(*within, name, true) : nullptr;
        if (!within)
            for (platform::SceneObject* r : world->RootObjects())
                if ((o = test_support::FindIn(*r, name, true))) break;
        if (!o) return false;
        const auto* w = o->GetComponent<platform::ui::Widget>();
        platform::ui::UiRoot* root = platform::ui::UiRoot::Of(*o);
        if (!w || !root) return false;
        const platform::Vector2 centre = w->CanvasRect().center();
        const platform::ui::Widget* hit = root->HitTest(centre);
        bool mine = false;
        for (const platform::Transform* t = hit ? &hit->sceneObject().transform() : nullptr;
             t && !mine; t = t->parent())
            mine = &t->sceneObject() == o;
        if (!mine) return false;
        const platform::Vector2 px = root->CanvasToScreen(centre);
        platform::Input::AddPress(px);
        platform::Input::AddTap(px);
        platform::Input::SetPointer(px, false);
        Step();
        return root->tapConsumed();
    }

    game::DashlineServer* client() { return mgr->vantaCtrl().server(); }
    game::CloudPopup* cloud() { return world->FindObjectOfType<game::CloudPopup>(); }
    game::LinkPopup* link() { return world->FindObjectOfType<game::LinkPopup>(); }
    size_t popups() { return game::PopupManager::Instance()->GetCurPopupCnt(); }

    // A fresh process as the player starts it: the first scene (which starts the online
    // services) and then the lobby, its tap guide closed.
    void BootFromStart() {
        world.reset();
        assets::RegisterAll();
        world = std::make_unique<platform::World>();
        mgr = game::GameMgr::Instance();
        ASSERT_NE(mgr, nullptr);
        info = &mgr->gameInfo();
        ASSERT_TRUE(world->LoadScene(game::ConstHelper::kPregameScene));
        ASSERT_TRUE(StepUntil([&] {
            ui = world->FindObjectOfType<game::GameUiCtrl>();
            return ui && mgr->isInGameUi() && lobby();
        }));
        Step(5);
        if (auto* popups = game::PopupManager::InstanceIfExists(); popups && popups->ExistPopup()) {
            popups->ForceHidePopup();
            Step();
        }
    }
    // The lobby, signed in, with the cloud looked at; then options, then its cloud button.
    void OpenCloud() {
        ASSERT_TRUE(StepUntil([&] {
            return client() && client()->signedIn() && mgr->vantaCtrl().cloudChecked();
        })) << Joined(lines);
        ASSERT_TRUE(Press("_optionBt"));
        Step(30);
        ASSERT_TRUE(Press("_cloudBt"));
        Step(30);
        ASSERT_NE(cloud(), nullptr);
        ASSERT_TRUE(StepUntil([&] { return cloud()->cloudShown(); }));
        Step(20);
    }
    // The message shown (a confirmation; not the connecting popup), its text, and a press on one of
    // its buttons.
    game::MsgPopup* Message() {
        for (game::MsgPopup* m : world->FindObjectsOfType<game::MsgPopup>())
            if (m->isActiveAndEnabled() && m->popupType() == game::PopupType::MsgPopup) return m;
        return nullptr;
    }
    // The open popups by kind and the message's text, for a failure's note.
    std::string Shown() {
        std::string out;
        for (game::Popup* p : world->FindObjectsOfType<game::Popup>())
            if (p->isActiveAndEnabled())
                out += std::string(game::PopupManager::PopupTypeName(p->popupType())) + " ";
        return out + "/ message: " + TopMessage();
    }
    std::string TopMessage() {
        game::MsgPopup* m = Message();
        const auto* lb = m ? m->_contentLb.Get() : nullptr;
        return lb ? lb->text() : std::string();
    }
    // On the message whose button is the top-most (one that is closing may still be there).
    bool Answer(const std::string& button) {
        for (game::MsgPopup* m : world->FindObjectsOfType<game::MsgPopup>())
            if (m->isActiveAndEnabled() && m->popupType() == game::PopupType::MsgPopup &&
                Press(button, &m->sceneObject()))
                return true;
        return false;
    }
    // A new game scene is up (the old one's handle reads as gone) with its lobby.
    bool Reloaded(const platform::Ref<game::GameScene>& before) {
        return StepUntil([&] {
            game::GameScene* now = world->FindObjectOfType<game::GameScene>();
            return !before.Get() && now && now->isActiveAndEnabled();
        });
    }

    fs::path dir, oldDataDir;
    std::string server;
    pid_t pid = -1;
};

TEST_F(CloudPopupUiTest, SaveThenLoadAfterItsConfirmationReloadsTheSavedProgress) {
    BootFromStart();
    OpenCloud();
    game::InvenInfo& inven = info->invenInfo();
    inven.AddMoney(MoneyType::Gem, 777 - inven.Gem());

    // Save: straight up when the cloud holds nothing, else after a confirmation naming it.
    const int64_t before = mgr->vantaCtrl().cloudMeta() ? mgr->vantaCtrl().cloudMeta()->version : 0;
    ASSERT_TRUE(Press("_saveBt")) << Shown();
    Step(20);
    if (before > 0) {
        EXPECT_NE(TopMessage().find("LEVEL"), std::string::npos) << TopMessage();
        ASSERT_TRUE(Answer("OkBt")) << Shown();
    }
    ASSERT_TRUE(StepUntil([&] {
        const auto& meta = mgr->vantaCtrl().cloudMeta();
        return meta && meta->version > before;
    }));
    Step(30);
    const size_t open = popups();  // the options and the cloud popup
    const int level = static_cast<int>(inven.Level());
    EXPECT_EQ(TextOf("_cloudCommanderLb"), game::FormatText(Capt("cloud_level"), level));
    Shot("cloud_popup_saved");

    // Spent on this device after the save; a second save would need a confirmation now.
    inven.AddMoney(MoneyType::Gem, -770);
    ASSERT_TRUE(Press("_saveBt")) << Shown();
    Step(20);
    EXPECT_NE(TopMessage().find(game::FormatText(Capt("cloud_level"), level)), std::string::npos)
        << TopMessage();
    ASSERT_TRUE(Answer("CancelBt")) << Shown();
    Step(20);
    EXPECT_EQ(popups(), open) << "the cancel closed only the question";

    // Load, cancelled: nothing on this device changes.
    ASSERT_TRUE(Press("_loadBt")) << Shown();
    ASSERT_TRUE(StepUntil([&] { return !TopMessage().empty(); }));
    Step(40);
    EXPECT_NE(TopMessage().find(game::FormatText(Capt("cloud_level"), level)), std::string::npos)
        << "the question names the cloud save: " << TopMessage();
    Shot("cloud_popup_confirm_load");
    ASSERT_TRUE(Answer("CancelBt")) << Shown();
    Step(30);
    EXPECT_DOUBLE_EQ(inven.Gem(), 7);
    ASSERT_NE(cloud(), nullptr);

    // Load, confirmed: every owner takes the cloud text, the state is saved, the scene reloads.
    const platform::Ref<game::GameScene> scene0(world->FindObjectOfType<game::GameScene>());
    ASSERT_TRUE(Press("_loadBt")) << Shown();
    ASSERT_TRUE(StepUntil([&] { return !TopMessage().empty(); }));
    Step(40);
    ASSERT_TRUE(Answer("OkBt")) << Shown();
    ASSERT_TRUE(Reloaded(scene0));
    Step(60);
    EXPECT_DOUBLE_EQ(mgr->gameInfo().invenInfo().Gem(), 777) << "the cloud save's gems are back";
    game::GameInfo reread;  // what a later start of the game reads from the store
    reread.FirstSetting();
    EXPECT_DOUBLE_EQ(reread.invenInfo().Gem(), 777) << "and saved on this device";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(CloudPopupUiTest, ALinkCodeWorksBothWaysThroughTheKeypad) {
    // Another device with an account and a cloud save of its own (the shipped command line).
    int status = -1;
    Cli("--headless --frames 200", "other");
    Cli("cloud upload", "other", &status);
    ASSERT_EQ(status, 0);
    const std::string otherId = AccountIdIn(dir / "other" / "account.json");
    ASSERT_EQ(otherId.size(), 22u);

    BootFromStart();
    OpenCloud();
    ASSERT_TRUE(Press("_linkBt"));
    Step(30);
    ASSERT_NE(link(), nullptr);

    // This device's code, typed on a third device, makes it share this device's account.
    ASSERT_TRUE(Press("_codeBt"));
    ASSERT_TRUE(StepUntil([&] { return !link()->shownCode().empty(); }));
    Step(20);
    const std::string shown = TextOf("_codeLb");
    ASSERT_EQ(shown.size(), 11u) << shown;
    EXPECT_EQ(shown[5], '-');
    Shot("link_popup_code");
    const std::string joined = Cli("cloud join " + shown, "third", &status);
    EXPECT_EQ(status, 0) << joined;
    EXPECT_EQ(AccountIdIn(dir / "third" / "account.json"), client()->account()->accountId);

    // The other device's code typed here: a wrong digit taken back with the pad's delete key.
    const std::string out = Cli("cloud link", "other", &status);
    ASSERT_EQ(status, 0) << out;
    const size_t at = out.find("link code ");
    ASSERT_NE(at, std::string::npos) << out;
    const std::string code = game::DashlineServer::NormalizeLinkCode(out.substr(at + 10, 11));
    ASSERT_EQ(code.size(), 10u) << out;
    ASSERT_TRUE(Press("Digit" + std::string(1, code[0] == '9' ? '0' : '9')));
    ASSERT_TRUE(Press("DeleteBt"));
    for (const char digit : code) ASSERT_TRUE(Press(std::string("Digit") + digit));
    EXPECT_EQ(link()->typed(), code);
    EXPECT_EQ(TextOf("_typedLb"), game::DashlineServer::FormatLinkCode(code));
    Step(10);
    Shot("link_popup_typed");
    const std::string ownId = client()->account()->accountId;
    const platform::Ref<game::GameScene> scene0(world->FindObjectOfType<game::GameScene>());
    ASSERT_TRUE(Press("_joinBt"));
    // Joined: the other device's cloud save is offered, naming what it replaces.
    ASSERT_TRUE(StepUntil([&] { return !TopMessage().empty(); }));
    Step(40);
    EXPECT_EQ(client()->account()->accountId, otherId);
    EXPECT_EQ(AccountIdIn(dir / "device" / "account.json"), otherId);
    bool kept = false;
    for (const auto& e : fs::directory_iterator(dir / "device"))
        kept = kept || (e.path().filename().string().rfind("account.json.before-link-", 0) == 0 &&
                        AccountIdIn(e.path()) == ownId);
    EXPECT_TRUE(kept) << "this device's own account file is kept beside";
    ASSERT_TRUE(Answer("OkBt")) << Shown();
    ASSERT_TRUE(Reloaded(scene0));
    Step(30);

    // The code was used once: typed again, it is refused with the wrong-code message.
    Cli("cloud join " + code, "fourth", &status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
