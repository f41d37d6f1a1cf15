#pragma once
// The game's client of a Dashline server (apps/dashline-server, its PROTOCOL.md): anonymous
// sign-in, the cloud save, the global ranking and the remote settings, over the game's web
// client (VantaWeb) at <server>/dev/<protocol>.
//
// Every call ends in exactly one callback, success or not: a transport error, an error answer
// (its ResultCode) and an answer that lacks a field all come back as a failed Result with a
// reason, never as silence. Calls the player asked for (foreground) show the connecting popup
// while they run; calls made on the game's own account (sign-in, score, settings) do not, so they
// never stand in the way of play. Answers are read as the server's bytes: every field is checked
// for its kind and range before it is used.
//
// Callbacks run on the main thread from the web client's routine; none runs after this client
// is gone. The account (server_account.h) is read at construction and written when sign-in or
// a sync changes it; its secret travels only in the Authorization header.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/json.h"
#include "services/cloud_save.h"
#include "services/server_account.h"
#include "services/vanta_web.h"

namespace game {

class DashlineServer {
  public:
    // The protocol's result codes.
    enum Code : int32_t {
        kNoAnswer = -1,  // the server was not reached, or did not answer as one
        kOk = 0,
        kBadRequest = 1,
        kUnauthorized = 2,
        kRateLimited = 3,
        kTooLarge = 4,
        kSaveRefused = 5,
        kConflict = 6,
        kImplausible = 7,
        kNotFound = 8,
        kUnavailable = 9,
    };
    struct Result {
        bool ok = false;
        int32_t code = kNoAnswer;
        std::string reason;  // for the log; the player sees MessageCaption(code)
    };
    struct RankEntry {
        int32_t rank = 0;
        std::string name;
        int32_t score = 0;
    };
    struct Ranking {
        std::vector<RankEntry> top;  // best first, at most ten
        int32_t myRank = 0;          // 0: no score yet
        int32_t myScore = 0;
        int64_t total = 0;
    };

    template <class... T>
    using Then = std::function<void(const Result&, T...)>;

    // `server` as the player named it ("https://host[:port][/path]", a trailing '/' allowed).
    DashlineServer(std::string server, std::filesystem::path dataDir);
    ~DashlineServer();
    DashlineServer(const DashlineServer&) = delete;
    DashlineServer& operator=(const DashlineServer&) = delete;

    // The address without a trailing '/'; empty when `url` is not an http(s) address.
    static std::string NormalizeServer(const std::string& url);
    // The caption that tells the player what went wrong with a call that ended in `code`.
    static const char* MessageCaption(int32_t code);

    const std::string& server() const { return _server; }
    bool signedIn() const { return _account.has_value(); }
    const std::optional<ServerAccount>& account() const { return _account; }

    // Signs in once: an account of this server already in the data folder is used as it is;
    // otherwise the server makes one and it is written to the folder before `then` runs.
    void SignIn(Then<> then);
    void Meta(bool foreground,
              Then<const std::optional<CloudMeta>&> then);  // none: no cloud save yet
    void Upload(const CloudSave& save, bool foreground, Then<int64_t> then);
    // The downloaded save, not yet checked against the game's reader (CloudSave::Check).
    void Download(bool foreground, Then<const std::optional<CloudSave>&> then);
    void ReportScore(int32_t score, bool foreground, Then<int32_t, int32_t> then);  // best, rank
    void Leaderboard(bool foreground, Then<const Ranking&> then);
    void Settings(Then<const std::string&, const std::string&> then);  // aos, ios
    void SendEvents(const platform::JsonValue& events, Then<> then);

    // A second device: this (signed-in) device asks for a one-time code, valid `expiresIn`
    // seconds and once; the player types it on the other device, whose JoinWithCode takes the
    // same account with a secret of its own. The joining device's earlier account file is kept
    // beside (account.json.before-link-<unix time>, 0600) and it starts with nothing synced, so
    // the account's cloud save is offered to it. Both are the player's calls (connecting popup).
    void LinkCode(Then<const std::string&, int64_t> then);
    void JoinWithCode(const std::string& typed, Then<> then);
    // The code's digits from what a player typed (spaces and '-' dropped); empty unless ten.
    static std::string NormalizeLinkCode(const std::string& typed);
    // "01234-56789", as the code is shown.
    static std::string FormatLinkCode(const std::string& digits);

    // This device now holds the cloud save of `version` (uploaded or loaded): kept in the file.
    void RecordSynced(int64_t version);
    // The cloud save of `version` has been offered at start: it is not offered again.
    void RecordOffered(int64_t version);

    // Tests: the web client to use (default VantaWeb::Instance()).
    void SetWeb(VantaWeb* web) { _web = web; }

  private:
    VantaWeb* Web();
    VantaWeb::WebCall Call(bool foreground, bool authorized,
                           std::function<void(const Result&)> fail);
    template <class F>
    void Get(const std::string& protocol, bool foreground, F onAnswer,
             std::function<void(const Result&)> fail);
    template <class F>
    void Post(const std::string& protocol, const platform::HttpForm& form, bool foreground,
              F onAnswer, std::function<void(const Result&)> fail);
    void SaveAccount();

    std::string _server;
    std::filesystem::path _dataDir;
    std::optional<ServerAccount> _account;
    VantaWeb* _web = nullptr;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace game
