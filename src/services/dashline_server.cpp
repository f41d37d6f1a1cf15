/*
 * Turns the game's online requests into web calls and their answers into a Result plus typed
 * values. The public methods build a form and two callbacks; Get and Post add the address, the
 * authorization and a lifetime guard and hand them to the web client. The answer fields in use go
 * through small checked readers, and one that is missing or out of range ends as kNoAnswer. The
 * account is shared state: signing in or joining sets it once its file is written, authorized
 * requests read it, and the Record methods move its sync versions.
 */
#include "services/dashline_server.h"

#include <chrono>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/app/debug.h"
#include "platform/net/url.h"
#include "platform/store/atomic_file.h"
#include "platform/text/log_text.h"

namespace game {

namespace {

using platform::JsonValue;

// A field of an answer, checked for its kind and range; false (out untouched) otherwise.
bool Int64Of(const JsonValue& dict, const char* key, int64_t& out,
             int64_t lo = std::numeric_limits<int64_t>::min()) {
    // is_number_integer turns down text and floats such as 3.0, so the get below does not meet a
    // value of another kind.
    const auto it = dict.find(key);
    if (it == dict.end() || !it->is_number_integer()) return false;
    // An unsigned number above the signed maximum would wrap in the conversion below:
    // 9223372036854775808 would read as a negative number and, with the default lo, pass.
    if (it->is_number_unsigned() &&
        it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return false;
    const int64_t v = it->get<int64_t>();
    if (v < lo) return false;
    out = v;
    return true;
}

// Reads at 64 bits first, so 2147483648 is seen as too large and refused instead of being cut to a
// negative number by the cast.
bool Int32Of(const JsonValue& dict, const char* key, int32_t& out,
             int32_t lo = std::numeric_limits<int32_t>::min()) {
    int64_t v = 0;
    if (!Int64Of(dict, key, v, lo) || v > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(v);
    return true;
}

// maxBytes counts bytes, not characters. The length is taken through a reference, so an overlong
// text is refused before it is copied.
bool TextOf(const JsonValue& dict, const char* key, std::string& out, size_t maxBytes) {
    const auto it = dict.find(key);
    if (it == dict.end() || !it->is_string() || it->get_ref<const std::string&>().size() > maxBytes)
        return false;
    out = it->get<std::string>();
    return true;
}

DashlineServer::Result Failed(int32_t code, std::string reason) {
    return {false, code, std::move(reason)};
}

// Stops at the first bad field and can leave meta partly filled, so callers must drop it on false.
// Version and Level start at 1, PlaySeconds at 0, and SavedAt may be any 64-bit value.
bool MetaOf(const JsonValue& dict, CloudMeta& meta) {
    return Int64Of(dict, "Version", meta.version, 1) && Int64Of(dict, "SavedAt", meta.savedAt) &&
           Int32Of(dict, "Level", meta.level, 1) &&
           Int64Of(dict, "PlaySeconds", meta.playSeconds, 0);
}

// A cloud save's text is at most 256 KiB on the server; the whole answer is capped by the web
// client.
constexpr size_t kMaxSaveTextBytes = 256 << 10;
constexpr size_t kMaxNameBytes = 200;

}  // namespace

// An address that NormalizeServer refuses leaves _server empty, and SignIn and JoinWithCode then
// fail without a request. Load gives a reason only for a file that is there but unusable, so a
// first start logs nothing.
DashlineServer::DashlineServer(std::string server, std::filesystem::path dataDir)
    : _server(NormalizeServer(server)), _dataDir(std::move(dataDir)) {
    std::string why;
    auto account = ServerAccount::Load(_dataDir, why);
    if (!why.empty())
        platform::Debug::LogWarning("online: " + platform::LogText::Escape(why) +
                                    "; signing in anew");
    // An account of another server is not taken into memory, but its file stays until a sign-in or
    // a join writes a new one. The match is by exact text, which works because both of those store
    // the normalized address.
    if (account && account->server == _server) _account = std::move(account);
}

DashlineServer::~DashlineServer() = default;

std::string DashlineServer::NormalizeServer(const std::string& url) {
    std::string s = url;
    while (!s.empty() && s.back() == '/') s.pop_back();
    const bool http = s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0;
    if (!http || s.find_first_of(" \t\r\n?#") != std::string::npos) return {};
    return s;
}

// Accepts any number, since a server may answer with one outside Code; such a code gets the
// general caption, as do kBadRequest and kImplausible.
const char* DashlineServer::MessageCaption(int32_t code) {
    switch (code) {
        case kNoAnswer:
            return "online_unreachable";
        case kUnauthorized:
            return "online_unauthorized";
        case kRateLimited:
        case kUnavailable:
            return "online_busy";
        case kTooLarge:
        case kSaveRefused:
            return "online_save_refused";
        case kConflict:
            return "online_conflict";
        case kNotFound:
            return "cloud_none";
        default:
            return "online_failed";
    }
}

// The web client is not owned here, so its base address is set again for each request rather than
// assumed to be this server's. Null when there is neither a set client nor an instance; Get and
// Post report that as kNoAnswer.
VantaWeb* DashlineServer::Web() {
    VantaWeb* web = _web ? _web : VantaWeb::Instance();
    if (web) web->SetBaseAddress(_server + "/dev/");
    return web;
}

// Builds the options that Get and Post share. An authorized call made without an account goes out
// with no Authorization header, and the answer is left to the server.
VantaWeb::WebCall DashlineServer::Call(bool foreground, bool authorized,
                                       std::function<void(const Result&)> fail) {
    VantaWeb::WebCall call;
    call.showConnecting = foreground;
    if (authorized && _account)
        call.headers.emplace_back("Authorization", _account->Authorization());
    // _life has no other owner, so the weak pointer expires with this client and a late failure is
    // dropped. The answer callbacks that capture this rely on the same guard in Post.
    call.onFail = [life = std::weak_ptr<int>(_life), fail = std::move(fail)](
                      const std::string& reason, int32_t code) {
        if (!life.expired()) fail(Failed(code, reason));
    };
    return call;
}

// onAnswer(dict) -> Result; a ResultCode other than 0 in a 200 answer is a failure too.
template <class F>
void DashlineServer::Get(const std::string& protocol, bool foreground, F onAnswer,
                         std::function<void(const Result&)> fail) {
    // Without a web client, fail runs before Get returns, so a caller must be ready for its
    // callback inside its own call. Post does the same.
    VantaWeb* web = Web();
    if (!web) return fail(Failed(kNoAnswer, "no web client"));
    // The settings carry no credentials, so they can be fetched before sign-in.
    const bool authorized = protocol != "settings";
    web->GetProtocol(
        protocol, "",
        [life = std::weak_ptr<int>(_life), onAnswer = std::move(onAnswer), fail](
            const JsonValue& dict, int32_t code) {
            if (life.expired()) return;
            if (code != kOk) return fail(Failed(code, "ResultCode " + std::to_string(code)));
            onAnswer(dict);
        },
        Call(foreground, authorized, fail));
}

template <class F>
void DashlineServer::Post(const std::string& protocol, const platform::HttpForm& form,
                          bool foreground, F onAnswer, std::function<void(const Result&)> fail) {
    VantaWeb* web = Web();
    if (!web) return fail(Failed(kNoAnswer, "no web client"));
    // These two requests obtain an account, so they do not present one; for link_join, the account
    // the device still holds is not sent.
    const bool authorized = protocol != "signin" && protocol != "link_join";
    web->PostProtocol(
        protocol, form,
        [life = std::weak_ptr<int>(_life), onAnswer = std::move(onAnswer), fail](
            const JsonValue& dict, int32_t code) {
            if (life.expired()) return;
            if (code != kOk) return fail(Failed(code, "ResultCode " + std::to_string(code)));
            onAnswer(dict);
        },
        Call(foreground, authorized, fail));
}

// Writes just the sync file; account.json is written by Save. A failure is only logged: the
// versions stay right in memory, but the next start may read older ones.
void DashlineServer::SaveAccount() {
    std::string why;
    if (_account && !_account->SaveSync(_dataDir, why))
        platform::Debug::LogError("online: cannot keep the account in " + _dataDir.string() + ": " +
                                  why);
}

void DashlineServer::SignIn(Then<> then) {
    if (_server.empty()) return then(Failed(kNoAnswer, "no server"));
    if (_account) return then(Result{true, kOk, {}});
    auto fail = [then](const Result& r) {
        platform::Debug::LogWarning("online: sign-in failed: " +
                                    platform::LogText::Escape(r.reason));
        then(r);
    };
    Post(
        "signin", platform::HttpForm{}, false,
        [this, then, fail](const JsonValue& dict) {
            ServerAccount a;
            a.server = _server;
            // Both values later go into a header as they are. IsToken is also the test Load
            // applies, so an account accepted here is not turned down for its tokens at the next
            // start.
            if (!TextOf(dict, "AccountId", a.accountId, 128) ||
                !TextOf(dict, "Secret", a.secret, 128) ||
                !TextOf(dict, "Name", a.name, kMaxNameBytes) ||
                !ServerAccount::IsToken(a.accountId) || !ServerAccount::IsToken(a.secret))
                return fail(Failed(kNoAnswer, "the sign-in answer lacks a well-formed account"));
            std::string why;
            // The file comes before _account: if writing fails, the client stays signed out and a
            // later SignIn asks again, instead of running on an account whose secret would be lost
            // at exit.
            if (!a.Save(_dataDir, why))
                return fail(Failed(kNoAnswer,
                                   "cannot keep the account in " + _dataDir.string() + ": " + why));
            _account = std::move(a);
            platform::Debug::Log("online: signed in as " +
                                 platform::LogText::Escape(_account->name, 80));
            then(Result{true, kOk, {}});
        },
        fail);
}

// There are three endings: ok with a meta, ok with kNotFound and no meta, and a failure with no
// meta. A caller must therefore test the optional even when ok is true.
void DashlineServer::Meta(bool foreground, Then<const std::optional<CloudMeta>&> then) {
    Get(
        "save_meta", foreground,
        [then](const JsonValue& dict) {
            CloudMeta meta;
            if (!MetaOf(dict, meta))
                return then(Failed(kNoAnswer, "the save_meta answer lacks a field"), std::nullopt);
            then(Result{true, kOk, {}}, meta);
        },
        [then](const Result& r) {
            // No cloud save yet is an answer, not a failure.
            if (r.code == kNotFound) return then(Result{true, kNotFound, {}}, std::nullopt);
            then(r, std::nullopt);
        });
}

void DashlineServer::Upload(const CloudSave& save, bool foreground, Then<int64_t> then) {
    platform::HttpForm form;
    form.AddField("version", std::to_string(save.meta.version));
    form.AddField("saved_at", std::to_string(save.meta.savedAt));
    form.AddField("level", std::to_string(save.meta.level));
    form.AddField("play_seconds", std::to_string(save.meta.playSeconds));
    // texts[i] belongs to kKeys[i]; Download fills the texts by the same pairing.
    for (size_t i = 0; i < CloudSave::kKeys.size(); ++i)
        form.AddField(std::string(CloudSave::kKeys[i]), save.texts[i]);
    // Copied out because save is a reference and may be gone when the answer comes.
    const int64_t sent = save.meta.version;
    Post(
        "save_upload", form, foreground,
        [this, then, sent](const JsonValue& dict) {
            int64_t version = 0;
            // The answer must echo the version sent, so that what is recorded as synced is what
            // was uploaded: 8 in answer to 7 is a failure and records nothing.
            if (!Int64Of(dict, "Version", version, 1) || version != sent)
                return then(
                    Failed(kNoAnswer, "the save_upload answer does not name the version sent"), 0);
            // Recorded before then runs, so the callback already sees the new cloudVersion.
            RecordSynced(version);
            then(Result{true, kOk, {}}, version);
        },
        [then](const Result& r) { then(r, 0); });
}

// Does not mark the version as synced; that takes a separate RecordSynced. One bad field drops the
// whole save, so then does not receive a partial one.
void DashlineServer::Download(bool foreground, Then<const std::optional<CloudSave>&> then) {
    Get(
        "save_download", foreground,
        [then](const JsonValue& dict) {
            CloudSave save;
            bool ok = MetaOf(dict, save.meta);
            // Testing ok first stops at the first bad text. The temporary string made from the key
            // lives until TextOf has returned, which keeps its c_str() valid.
            for (size_t i = 0; ok && i < CloudSave::kKeys.size(); ++i)
                ok = TextOf(dict, std::string(CloudSave::kKeys[i]).c_str(), save.texts[i],
                            kMaxSaveTextBytes);
            if (!ok)
                return then(Failed(kNoAnswer, "the save_download answer lacks a field"),
                            std::nullopt);
            then(Result{true, kOk, {}}, save);
        },
        [then](const Result& r) { then(r, std::nullopt); });
}

// A valid answer may hold 0 for both numbers, and a failure passes 0 and 0 too, so only the Result
// tells them apart.
void DashlineServer::ReportScore(int32_t score, bool foreground, Then<int32_t, int32_t> then) {
    platform::HttpForm form;
    form.AddField("score", std::to_string(score));
    Post(
        "score_report", form, foreground,
        [then](const JsonValue& dict) {
            int32_t best = 0, rank = 0;
            if (!Int32Of(dict, "Best", best, 0) || !Int32Of(dict, "Rank", rank, 0))
                return then(Failed(kNoAnswer, "the score_report answer lacks a field"), 0, 0);
            then(Result{true, kOk, {}}, best, rank);
        },
        [then](const Result& r) { then(r, 0, 0); });
}

void DashlineServer::Leaderboard(bool foreground, Then<const Ranking&> then) {
    Get(
        "leaderboard", foreground,
        [then](const JsonValue& dict) {
            Ranking ranking;
            const auto top = dict.find("Top");
            // Without "Top", top is the end iterator and must not be dereferenced; the end test
            // guards this here, and testing ok first guards it in the loop.
            bool ok = top != dict.end() && top->is_array() && top->size() <= 10 &&
                      Int32Of(dict, "MyRank", ranking.myRank, 0) &&
                      Int32Of(dict, "MyScore", ranking.myScore, 0) &&
                      Int64Of(dict, "Total", ranking.total, 0);
            for (size_t i = 0; ok && i < top->size(); ++i) {
                const JsonValue& e = (*top)[i];
                RankEntry entry;
                // Listed ranks start at 1, while MyRank may be 0. One malformed entry fails the
                // whole answer, so the ranking is not passed on with a gap.
                ok = e.is_object() && Int32Of(e, "Rank", entry.rank, 1) &&
                     TextOf(e, "Name", entry.name, kMaxNameBytes) &&
                     Int32Of(e, "Score", entry.score, 0);
                if (ok) ranking.top.push_back(std::move(entry));
            }
            if (!ok)
                return then(Failed(kNoAnswer, "the leaderboard answer lacks a field"), Ranking{});
            then(Result{true, kOk, {}}, ranking);
        },
        [then](const Result& r) { then(r, Ranking{}); });
}

void DashlineServer::Settings(Then<const std::string&, const std::string&> then) {
    Get(
        "settings", false,
        [then](const JsonValue& dict) {
            std::string aos, ios;
            // Both versions are required whatever platform the game runs on; if either is missing,
            // both come back empty.
            if (!TextOf(dict, "aos_review_version", aos, 64) ||
                !TextOf(dict, "ios_review_version", ios, 64))
                return then(Failed(kNoAnswer, "the settings answer lacks a field"), "", "");
            then(Result{true, kOk, {}}, aos, ios);
        },
        [then](const Result& r) { then(r, "", ""); });
}

void DashlineServer::SendEvents(const JsonValue& events, Then<> then) {
    platform::HttpForm form;
    // By default dump throws on invalid UTF-8; replace substitutes the bad bytes instead.
    // ServerAnalytics measures its events with the same settings, so its byte counts fit the text
    // sent here.
    form.AddField("events", events.dump(-1, ' ', false, JsonValue::error_handler_t::replace));
    Post(
        "events", form, false,
        [then](const JsonValue&) {
            then(Result{true, kOk, {}});
        },
        [then](const Result& r) { then(r); });
}

// A character other than a digit, a space or '-' voids the whole text instead of being dropped:
// "01234 56789" gives "0123456789", while "01234-5678x" gives nothing.
std::string DashlineServer::NormalizeLinkCode(const std::string& typed) {
    if (typed.size() > 32) return {};
    std::string digits;
    for (const char c : typed) {
        if (c >= '0' && c <= '9')
            digits += c;
        else if (c != ' ' && c != '-')
            return {};
    }
    return digits.size() == 10 ? digits : std::string();
}

// Only the length is tested; text that is not ten long comes back unchanged.
std::string DashlineServer::FormatLinkCode(const std::string& digits) {
    return digits.size() == 10 ? digits.substr(0, 5) + "-" + digits.substr(5) : digits;
}

// Tested here because Call would otherwise send the request without a header.
void DashlineServer::LinkCode(Then<const std::string&, int64_t> then) {
    if (!_account) return then(Failed(kUnauthorized, "not signed in"), "", 0);
    Post(
        "link_code", platform::HttpForm{}, true,
        [then](const JsonValue& dict) {
            std::string code;
            int64_t expiresIn = 0;
            if (!TextOf(dict, "Code", code, 16) || NormalizeLinkCode(code) != code ||
                !Int64Of(dict, "ExpiresIn", expiresIn, 1))
                return then(Failed(kNoAnswer, "the link_code answer lacks a well-formed code"), "",
                            0);
            then(Result{true, kOk, {}}, code, expiresIn);
        },
        [then](const Result& r) { then(r, "", 0); });
}

// Nothing changes until a well-formed answer is in. Then the order is fixed: copy the earlier
// account file, save the new account, replace _account. A failed step ends the join with _account
// as it was.
void DashlineServer::JoinWithCode(const std::string& typed, Then<> then) {
    if (_server.empty()) return then(Failed(kNoAnswer, "no server"));
    const std::string code = NormalizeLinkCode(typed);
    if (code.empty()) return then(Failed(kBadRequest, "a link code is ten digits"));
    platform::HttpForm form;
    form.AddField("code", code);
    Post(
        "link_join", form, true,
        [this, then](const JsonValue& dict) {
            ServerAccount a;
            a.server = _server;
            if (!TextOf(dict, "AccountId", a.accountId, 128) ||
                !TextOf(dict, "Secret", a.secret, 128) ||
                !TextOf(dict, "Name", a.name, kMaxNameBytes) ||
                !ServerAccount::IsToken(a.accountId) || !ServerAccount::IsToken(a.secret))
                return then(Failed(kNoAnswer, "the link_join answer lacks a well-formed account"));
            std::string why;
            // The account this device had stays beside the new one: its cloud save is reachable
            // only through its secret.
            const std::filesystem::path old = _dataDir / ServerAccount::kFileName;
            // Looks at the file, not at _account, so a damaged file or an account of another
            // server is kept as well. With an error_code, a failing check counts as no file
            // instead of throwing.
            if (std::error_code ec; std::filesystem::is_regular_file(old, ec)) {
                std::ifstream in(old, std::ios::binary);
                std::stringstream text;
                text << in.rdbuf();
                const auto nowSec = std::chrono::duration_cast<std::chrono::seconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count();
                // The time in the name keeps a later join from overwriting the copy made by an
                // earlier one.
                const std::filesystem::path kept =
                    _dataDir / (std::string(ServerAccount::kFileName) + ".before-link-" +
                                std::to_string(nowSec));
                if (!platform::AtomicFile::Write(kept, text.str(), {}, why))
                    return then(Failed(kNoAnswer, "cannot keep the earlier account: " + why));
            }
            // Both versions in a are still 0 and Save writes them too, which replaces the sync
            // record of the earlier account.
            if (!a.Save(_dataDir, why))
                return then(Failed(kNoAnswer,
                                   "cannot keep the account in " + _dataDir.string() + ": " + why));
            _account = std::move(a);
            platform::Debug::Log("online: this device joined " +
                                 platform::LogText::Escape(_account->name, 80));
            then(Result{true, kOk, {}});
        },
        [then](const Result& r) { then(r); });
}

// Tests for equality, not order, so a lower version can be recorded too. offeredVersion is only
// raised: with cloudVersion 3 and offeredVersion 3, syncing 5 gives 5 and 5; with 3 and 6 it gives
// 5 and 6.
void DashlineServer::RecordSynced(int64_t version) {
    if (!_account || _account->cloudVersion == version) return;
    _account->cloudVersion = version;
    if (_account->offeredVersion < version) _account->offeredVersion = version;
    SaveAccount();
}

// Moves only forward, so an older version writes nothing. cloudVersion stays as it is, because an
// offered save has not been loaded yet.
void DashlineServer::RecordOffered(int64_t version) {
    if (!_account || _account->offeredVersion >= version) return;
    _account->offeredVersion = version;
    SaveAccount();
}

}  // namespace game
