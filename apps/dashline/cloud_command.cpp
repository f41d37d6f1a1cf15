/*
 * Turns one `dashline cloud` subcommand into calls on the game's own server client. The
 * constructor registers the subcommands; Run() then checks the resources, the server and the data
 * folder, takes the folder's lock, signs in and carries out the chosen action, with join handled
 * before the sign-in. The client answers through callbacks that set a shared result and a done
 * flag, and Session::Wait steps a world until that flag is set, which makes the calls blocking.
 * Upload and download go through a GameInfo, which works on whichever SettingsStore is current, so
 * the order in which stores are made current matters.
 */
#include "cloud_command.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app_paths.h"
#include "core/dashline_config.h"
#include "data/table_load_error.h"
#include "platform/app/application.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"
#include "platform/store/data_dir_lock.h"
#include "platform/store/settings_store.h"
#include "platform/text/log_text.h"
#include "save_command.h"
#include "services/cloud_save.h"
#include "services/cloud_sync.h"
#include "services/dashline_server.h"
#include "services/vanta_web.h"
#include "state/game_info.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using game::CloudSave;
using game::DashlineServer;

// The text may come from the server or a file, so it goes through the log's escaping with a limit
// of 400.
int CloudFail(const std::string& message) {
    std::fprintf(stderr, "dashline: %s\n", platform::LogText::Escape(message, 400).c_str());
    return 1;
}

int CloudRefuse(const std::string& message) {
    std::fprintf(stderr, "dashline: %s\n", message.c_str());
    return 2;
}

// The world the web client runs in, moved on until a call has answered (or a minute passed).
struct Session {
    explicit Session(platform::SettingsStore& store) {
        platform::SettingsStore::SetCurrent(&store);
    }
    ~Session() {
        // The world goes first, so that whatever runs during Shutdown() still finds a current
        // store.
        world.Shutdown();
        platform::SettingsStore::SetCurrent(nullptr);
    }
    // Taken by reference because a callback changes the flag while the loop runs; a flag already
    // set returns at once. The limit is 60 s of real time. World time can run faster, at 1/60 s
    // for a sleep of 2 ms, so up to 30,000 steps, or 500 s of world time, fit in.
    bool Wait(const bool& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done && std::chrono::steady_clock::now() < deadline) {
            world.Step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done;
    }
    platform::World world;
};

std::string Reason(const DashlineServer::Result& r) {
    return r.reason + (r.code >= 0 ? " (ResultCode " + std::to_string(r.code) + ")" : "");
}

}  // namespace

CloudCommand::CloudCommand(CLI::App& cli) {
    cloud_ = cli.add_subcommand("cloud", "Upload or download the cloud save, or show the ranking");
    // Exactly one action is required, which lets Run() treat the case left over after its tests as
    // download.
    cloud_->require_subcommand(1);
    // The subcommands share the same members for these options; one subcommand per run means they
    // do not overwrite one another. The validator accepts by returning an empty string and refuses
    // with the text it returns.
    const auto common = [this](CLI::App* sub) {
        sub->add_option("--data-dir", dataDir_, "Folder of the saved progress (settings.json)")
            ->check(CLI::Validator(
                [](std::string& text) {
                    return text.empty() ? std::string(
                                              "must not be empty (leave the option out for the "
                                              "default folder)")
                                        : std::string();
                },
                "NOT EMPTY"));
        sub->add_option("--server", server_,
                        "The Dashline server (default: \"server\" of dashline-config.json)");
        sub->add_option("--resources", resources_, "Folder of the data tables (holds Json/)");
    };
    upload_ = cloud_->add_subcommand("upload", "This folder's progress becomes the cloud save");
    download_ = cloud_->add_subcommand(
        "download", "The cloud save replaces this folder's progress (checked first)");
    rank_ = cloud_->add_subcommand("rank", "The top ten and this account's place");
    link_ = cloud_->add_subcommand("link",
                                   "A one-time code with which another device joins this account");
    join_ = cloud_->add_subcommand(
        "join", "This folder joins the account of a code shown on another device");
    join_->add_option("CODE", code_, "The ten digits the other device shows (01234-56789)")
        ->required();
    common(upload_);
    common(download_);
    common(rank_);
    common(link_);
    common(join_);
}

bool CloudCommand::chosen() const {
    return cloud_->parsed();
}

int CloudCommand::Run() const {
    const fs::path resources = resources_.empty() ? DefaultResources() : fs::path(resources_);
    std::error_code ec;
    if (!fs::is_directory(resources / "Json", ec))
        return CloudRefuse("resources folder not found (no Json/ inside): " + resources.string());
    platform::Resources::SetRoot(resources);
    if (!server_.empty()) game::DashlineConfig::SetServerOverride(server_);
    const std::string server = DashlineServer::NormalizeServer(game::DashlineConfig::Load().server);
    if (server.empty())
        return CloudRefuse(
            "no server: give --server http(s)://HOST[:PORT] or set \"server\" in "
            "dashline-config.json");

    const fs::path dir = platform::SettingsStore::ResolveDataDir(dataDir_);
    std::string why;
    if (!platform::SettingsStore::CheckDataDir(dir, &why)) return CloudFail(why);
    platform::DataDirLock lock;
    // Taken before the save is read and held until Run() returns, so a running game that takes the
    // same lock cannot change the save in between.
    if (!lock.Acquire(dir, why)) return CloudFail("cloud: " + why);
    platform::Application::SetDataDir(dir);

    // Destruction runs in reverse: the client first, then the session with its world, then this
    // store, and the lock last.
    platform::SettingsStore store;
    Session session(store);
    game::VantaWeb* web = game::VantaWeb::Instance();
    if (!web) return CloudFail("cloud: no web client");
    web->SetConnectingPopup(nullptr, nullptr);
    DashlineServer client(server, dir);
    client.SetWeb(web);

    DashlineServer::Result result;
    // Shared by the calls below. The flag must be cleared before another call, or Wait() would
    // return at once with the earlier answer.
    bool done = false;
    // Join comes before SignIn(), which would make a new account for a folder that has none, while
    // this folder is to take the account behind the code.
    if (*join_) {
        if (DashlineServer::NormalizeLinkCode(code_).empty())
            return CloudRefuse("cloud join: a link code is ten digits (01234-56789)");
        client.JoinWithCode(code_, [&](const DashlineServer::Result& r) {
            result = r;
            done = true;
        });
        // Wait() must stand on the left, since the result is filled in while it runs.
        if (!session.Wait(done) || !result.ok) return CloudFail("cloud join: " + Reason(result));
        std::printf(
            "this folder now shares the account %s; `dashline cloud download` loads its cloud "
            "save\n",
            platform::LogText::Escape(client.account()->name, 80).c_str());
        return 0;
    }
    client.SignIn([&](const DashlineServer::Result& r) {
        result = r;
        done = true;
    });
    if (!session.Wait(done) || !result.ok)
        return CloudFail("cloud: cannot sign in to " + server + ": " + Reason(result));

    if (*link_) {
        done = false;
        std::string code;
        int64_t expiresIn = 0;
        client.LinkCode(
            [&](const DashlineServer::Result& r, const std::string& c, int64_t seconds) {
                result = r;
                code = c;
                expiresIn = seconds;
                done = true;
            });
        if (!session.Wait(done) || !result.ok) return CloudFail("cloud link: " + Reason(result));
        const std::string shown = DashlineServer::FormatLinkCode(code);
        // Minutes are rounded up: 600 s shows 10, 601 s shows 11, and a last single second still
        // shows 1.
        std::printf(
            "link code %s, valid once for %lld minutes: on the other device choose Link in the "
            "cloud save,\n"
            "or run: dashline cloud join %s --server %s\n",
            shown.c_str(), static_cast<long long>((expiresIn + 59) / 60), shown.c_str(),
            server.c_str());
        return 0;
    }
    if (*rank_) {
        done = false;
        DashlineServer::Ranking ranking;
        client.Leaderboard(
            false, [&](const DashlineServer::Result& r, const DashlineServer::Ranking& got) {
                result = r;
                ranking = got;
                done = true;
            });
        if (!session.Wait(done) || !result.ok) return CloudFail("cloud rank: " + Reason(result));
        for (const auto& e : ranking.top)
            std::printf("%3d  %-24s %d\n", e.rank, platform::LogText::Escape(e.name, 40).c_str(),
                        e.score);
        if (ranking.myRank > 0)
            std::printf("you: %d of %lld with %d (%s)\n", ranking.myRank,
                        static_cast<long long>(ranking.total), ranking.myScore,
                        client.account()->name.c_str());
        else
            std::printf("you: no score yet (%s)\n", client.account()->name.c_str());
        return 0;
    }

    // The player state of the folder, read as the game reads it (in memory: nothing on disk
    // changes until a download has been checked whole).
    std::string found;
    store.Read(dir, &found);
    game::GameInfo info;
    try {
        // This runs ahead of a download too, so data tables that cannot be loaded end the command
        // before anything is fetched.
        info.FirstSetting();
    } catch (const game::TableLoadError& e) {
        return CloudFail(std::string("cloud: ") + e.what());
    }

    if (*upload_) {
        done = false;
        std::optional<game::CloudMeta> meta;
        client.Meta(false,
                    [&](const DashlineServer::Result& r, const std::optional<game::CloudMeta>& m) {
                        result = r;
                        meta = m;
                        done = true;
                    });
        if (!session.Wait(done) || !result.ok) return CloudFail("cloud upload: " + Reason(result));
        // One above both the server's version and the last one the account knows: 7 and 5 give 8,
        // and an empty cloud with 0 gives 1.
        const int64_t version =
            std::max<int64_t>(meta ? meta->version : 0, client.account()->cloudVersion) + 1;
        const CloudSave save = CloudSave::FromState(info, version, game::CloudSync::NowUnixSec());
        done = false;
        client.Upload(save, false, [&](const DashlineServer::Result& r, int64_t) {
            result = r;
            done = true;
        });
        if (!session.Wait(done) || !result.ok) return CloudFail("cloud upload: " + Reason(result));
        // The level the new cloud save backs goes to the ranking as well.
        done = false;
        // The save is already stored by now, so a failed report does not fail the command. The
        // wait gives the request time to go out before the session ends.
        client.ReportScore(save.meta.level, false,
                           [&](const DashlineServer::Result&, int32_t, int32_t) { done = true; });
        session.Wait(done);
        std::printf("uploaded level %d as version %lld to %s\n", save.meta.level,
                    static_cast<long long>(version), server.c_str());
        return 0;
    }

    done = false;
    std::optional<CloudSave> save;
    client.Download(false, [&](const DashlineServer::Result& r, const std::optional<CloudSave>& s) {
        result = r;
        save = s;
        done = true;
    });
    if (!session.Wait(done) || !result.ok || !save)
        return CloudFail("cloud download: " + Reason(result));
    try {
        if (!save->Check(why)) return CloudFail("cloud download refused: " + why);
    } catch (const game::TableLoadError& e) {
        return CloudFail(std::string("cloud download: cannot check it: ") + e.what());
    }
    std::string kept;
    // The old save is put aside before the first write; if that fails, the command stops and
    // nothing is replaced.
    if (!KeepReplacedSave(dir, kept, why))
        return CloudFail("cloud download: cannot keep the save it replaces: " + why);
    platform::SettingsStore target;
    target.Open(dir);
    // From here GameInfo works on the store opened on the folder, not on the one read into memory
    // above.
    platform::SettingsStore::SetCurrent(&target);
    {
        // The inner scope destroys this state while target is still current. Loading before
        // ApplyTo() means that whatever the cloud save leaves alone keeps the folder's own values.
        game::GameInfo replaced;
        try {
            replaced.FirstSetting();
        } catch (const game::TableLoadError& e) {
            // target is destroyed on return, before the session, whose Shutdown() would otherwise
            // meet a dangling current store.
            platform::SettingsStore::SetCurrent(&store);
            return CloudFail(std::string("cloud download: ") + e.what());
        }
        save->ApplyTo(replaced);
        replaced.SaveData();
    }
    platform::SettingsStore::SetCurrent(&store);
    if (!target.Flush())
        return CloudFail("cloud download: cannot write " + target.FilePath().string());
    // Recorded after the flush has succeeded; earlier, a failed write would leave the account
    // noting a version the folder does not hold.
    client.RecordSynced(save->meta.version);
    std::printf("downloaded level %d (version %lld) into %s%s\n", save->meta.level,
                static_cast<long long>(save->meta.version), target.FilePath().c_str(),
                kept.empty() ? "" : (" (the save it replaced is " + kept + ")").c_str());
    return 0;
}

}  // namespace app
