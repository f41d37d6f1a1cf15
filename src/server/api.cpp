/*
 * Answers one protocol request with a JSON object and a status. Handle finds the operation by its
 * path in a fixed table and runs it through a shared chain of checks; what passes reaches one
 * method per operation, which validates its own fields, calls the store and builds its reply.
 * Success and refusal go through the same reply builder, so each body carries a ResultCode.
 * Between calls, state lives in the rate limiters, keyed by address or by account id, and in the
 * store. A StoreError thrown on the way becomes an Unavailable answer in Handle.
 */
#include "server/api.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "platform/json/json.h"
#include "server/form.h"
#include "server/save_check.h"
#include "server/secrets.h"

namespace server {
namespace {

using Json = nlohmann::ordered_json;

enum class Kind {
    Signin,
    SaveUpload,
    SaveMeta,
    SaveDownload,
    ScoreReport,
    Leaderboard,
    Settings,
    Events,
    LinkCode,
    LinkJoin
};

// One row of the routing table. `post` false means GET, and `authenticated` decides whether Handle
// looks up an account before the operation runs.
struct Operation {
    std::string_view name;
    Kind kind;
    bool post;
    bool authenticated;
};

// A new operation needs a row here and a branch in Handle: in the switch if it is authenticated,
// among the early returns if not.
constexpr Operation kOperations[] = {
    {"signin", Kind::Signin, true, false},
    {"save_upload", Kind::SaveUpload, true, true},
    {"save_meta", Kind::SaveMeta, false, true},
    {"save_download", Kind::SaveDownload, false, true},
    {"score_report", Kind::ScoreReport, true, true},
    {"leaderboard", Kind::Leaderboard, false, true},
    {"settings", Kind::Settings, false, false},
    {"events", Kind::Events, true, true},
    {"link_code", Kind::LinkCode, true, true},
    {"link_join", Kind::LinkJoin, true, false},
};

// The code and message go in first and ordered_json keeps that order, so they lead the text. A
// body key named "ResultCode" or "Message" would overwrite them. Invalid UTF-8 is replaced when
// dumping, since the default handler would throw.
ApiResponse Answer(ResultCode code, Json body = Json::object(), std::string message = {}) {
    Json out = Json::object();
    out["ResultCode"] = static_cast<int32_t>(code);
    if (!message.empty()) out["Message"] = std::move(message);
    for (auto& [key, value] : body.items()) out[key] = value;
    return ApiResponse{
        HttpStatus(code), code, out.dump(-1, ' ', false, Json::error_handler_t::replace), {}};
}

ApiResponse Refuse(ResultCode code, std::string message) {
    return Answer(code, Json::object(), std::move(message));
}

// A whole decimal number within [min, max]; nothing for anything else ("+1", " 1", "1.0", "").
std::optional<int64_t> ParseInt(const FormFields& fields, std::string_view name, int64_t min,
                                int64_t max) {
    // from_chars takes a leading '-' but no '+' or blank. It stops at the first non-digit, so
    // "12x" leaves ptr before end and is refused; a number too large for 64 bits sets ec.
    auto it = fields.find(name);
    if (it == fields.end()) return std::nullopt;
    const std::string& text = it->second;
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < min || value > max)
        return std::nullopt;
    return value;
}

constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();

// Strips spaces and tabs from both ends; a blank text gives an empty one. For " a ", first and
// last are both 1, so the length is 1 - 1 + 1 = 1.
std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

}  // namespace

// The limiters read options_, not the parameter, which has been moved from by then. This relies on
// options_ being declared before them in the class, as members are initialised in declaration
// order.
Api::Api(Store& store, ApiOptions options, std::function<int64_t()> now)
    : store_(store),
      options_(std::move(options)),
      now_(now ? std::move(now)
               : [] {
                     return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                                     std::chrono::system_clock::now().time_since_epoch())
                                                     .count());
                 }),
      byAddress_(options_.perAddress),
      byAccount_(options_.perAccount),
      signins_(options_.signinPerAddress),
      linkCodes_(options_.linkCodesPerAccount),
      linkJoins_(options_.linkJoinsPerAddress) {}

std::string Api::ClientAddress(const ApiRequest& request) const {
    if (request.forwardedFor.empty()) return request.remoteAddr;
    bool trusted = false;
    // The peer must equal a listed proxy character for character. With an empty list the forwarded
    // header is ignored.
    for (const std::string& proxy : options_.trustedProxies)
        trusted = trusted || proxy == request.remoteAddr;
    if (!trusted) return request.remoteAddr;
    // The proxy appends the address it saw last; anything before it the client may have made up.
    const auto comma = request.forwardedFor.rfind(',');
    // For "a, b" the comma is at 1, the rest is " b", and the result is "b". Without a comma the
    // whole header is the one entry.
    std::string last =
        Trim(comma == std::string::npos ? std::string_view(request.forwardedFor)
                                        : std::string_view(request.forwardedFor).substr(comma + 1));
    // A blank or overlong entry falls back to the peer, which also bounds the length of the key
    // given to the address limiters.
    return last.empty() || last.size() > 64 ? request.remoteAddr : last;
}

ApiResponse Api::Handle(const ApiRequest& request) {
    // The steps of one operation, in the order api.h gives.
    const auto Run = [this](const Operation& op, const ApiRequest& request) -> ApiResponse {
        // A wrong method or an oversized body is turned away before the limiter, so neither spends
        // a token.
        if (request.method != (op.post ? "POST" : "GET"))
            return Refuse(ResultCode::BadRequest, op.post ? "use POST" : "use GET");
        if (request.body.size() > options_.maxBodyBytes)
            return Refuse(ResultCode::TooLarge, "the body is too large");
        const std::string address = ClientAddress(request);
        if (!byAddress_.Allow(address))
            return Refuse(ResultCode::RateLimited, "too many calls from this address");
        // Only one source is read: a POST's query and a GET's body are ignored, so a field cannot
        // arrive twice by different ways.
        auto fields =
            ParseForm(op.post ? std::string_view(request.body) : std::string_view(request.query));
        if (!fields) return Refuse(ResultCode::BadRequest, "malformed form");
        // Settings is the fallthrough here, so a further unauthenticated kind without its own line
        // above it would be answered with the settings.
        if (!op.authenticated) {
            if (op.kind == Kind::Signin) return Signin(address);
            if (op.kind == Kind::LinkJoin) return LinkJoin(address, *fields);
            return Settings();
        }
        // The address has already paid a token, so repeated wrong secrets are slowed by the
        // address limit.
        const auto account = Authenticate(request.authorization);
        if (!account) return Refuse(ResultCode::Unauthorized, "unknown account or wrong secret");
        // Counted only after the secret has matched, so a caller who merely knows an id cannot use
        // up that account's tokens.
        if (!byAccount_.Allow(account->id))
            return Refuse(ResultCode::RateLimited, "too many calls from this account");
        switch (op.kind) {
            case Kind::SaveUpload:
                return SaveUpload(*account, *fields);
            case Kind::SaveMeta:
                return SaveMeta(*account);
            case Kind::SaveDownload:
                return SaveDownload(*account);
            case Kind::ScoreReport:
                return ScoreReport(*account, *fields);
            case Kind::Leaderboard:
                return Leaderboard(*account);
            case Kind::Events:
                return Events(*account, *fields);
            case Kind::LinkCode:
                return LinkCode(*account);
            // These kinds returned above because their rows are unauthenticated. They are listed,
            // with no default, so that a compiler's switch warning can point out a newly added
            // kind.
            case Kind::Signin:
            case Kind::Settings:
            case Kind::LinkJoin:
                break;
        }
        return Refuse(ResultCode::BadRequest, "no such operation");
    };
    try {
        // Health is answered outside the table and the chain, so it needs no account and spends no
        // rate-limit token.
        if (request.path == "/health") {
            if (request.method != "GET" && request.method != "HEAD")
                return Refuse(ResultCode::BadRequest, "use GET");
            try {
                // Caught here rather than by the outer handler, so a failed ping gets its own
                // message and prints nothing to stderr.
                store_.Ping();
            } catch (const StoreError&) {
                return Refuse(ResultCode::Unavailable, "the database does not answer");
            }
            return Answer(ResultCode::Ok);
        }
        constexpr std::string_view kPrefix = "/dev/";
        // The names in the table differ, so at most one row matches. "/dev/signin" loses its
        // 5-character prefix and is compared as "signin".
        const Operation* op = nullptr;
        if (std::string_view(request.path).starts_with(kPrefix))
            for (const Operation& o : kOperations)
                if (std::string_view(request.path).substr(kPrefix.size()) == o.name) op = &o;
        if (!op) {
            ApiResponse r = Refuse(ResultCode::BadRequest, "no such operation");
            // Replaces the status that BadRequest maps to; the code in the body stays BadRequest
            // and `operation` stays empty.
            r.status = 404;
            return r;
        }
        ApiResponse r = Run(*op, request);
        // Set for refusals from the chain as well as for successes. A StoreError skips this line,
        // so that answer has no operation name.
        r.operation = op->name;
        return r;
    } catch (const StoreError& e) {
        // The detail goes to stderr only; the client gets a general text.
        std::fprintf(stderr, "server: %s\n", e.what());
        return Refuse(ResultCode::Unavailable, "the database does not answer; retry later");
    }
}

std::optional<AccountRecord> Api::Authenticate(const std::string& header) {
    constexpr std::string_view kScheme = "Dashline ";
    const std::string_view value(header);
    if (!value.starts_with(kScheme)) return std::nullopt;
    const std::string_view credentials = value.substr(kScheme.size());
    // The first colon splits the two, so a further one would fall into the secret.
    const auto colon = credentials.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view id = credentials.substr(0, colon);
    const std::string_view secret = credentials.substr(colon + 1);
    // The shape is checked before the lookup, so a malformed header costs no database query.
    if (!Secrets::LooksLikeId(id) || !Secrets::LooksLikeSecret(secret)) return std::nullopt;
    auto account = store_.FindAccount(id);
    // An unknown id costs the same hash and comparison as a wrong secret.
    const SecretHash given = Secrets::Hash(secret);
    const SecretHash stored = account ? account->secretHash : SecretHash{};
    // In the loop below, Same stands left of `||` so that it runs even when `same` is already
    // true; swapped, short-circuiting would skip the call.
    bool same = Secrets::Same(given, stored);
    // Every device's secret is compared, a match or not, so the time says nothing of which.
    if (account)
        for (const SecretHash& device : account->deviceHashes)
            same = Secrets::Same(given, device) || same;
    // An unknown id is refused whatever the comparison gave.
    if (!account || !same) return std::nullopt;
    return account;
}

ApiResponse Api::Signin(const std::string& address) {
    // A second limit on top of the general address limit: one sign-in spends a token from each.
    if (!signins_.Allow(address))
        return Refuse(ResultCode::RateLimited, "too many new accounts from this address");
    AccountRecord account;
    account.id = Secrets::NewAccountId();
    // The plain secret appears only in this answer. The store is handed its hash, so the secret
    // cannot be read back from the record later.
    const std::string secret = Secrets::NewSecret();
    account.secretHash = Secrets::Hash(secret);
    account.name = Secrets::DisplayName(account.id);
    store_.CreateAccount(account, now_());
    return Answer(ResultCode::Ok,
                  Json{{"AccountId", account.id}, {"Secret", secret}, {"Name", account.name}});
}

ApiResponse Api::LinkCode(const AccountRecord& account) {
    if (!linkCodes_.Allow(account.id))
        return Refuse(ResultCode::RateLimited, "too many link codes for this account");
    // Read once, so each attempt uses the same moment. With a lifetime of 600 s, a code made at
    // 1000 gets the expiry 1600.
    const int64_t now = now_();
    // Two live codes with one hash are as likely as a collision of the random digits among the
    // codes of the last ten minutes: drawn again then.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::string code = Secrets::NewLinkCode();
        // False means this code was not taken, and the loop draws another. After five failures the
        // client is told to retry.
        if (store_.PutLinkCode(account.id, Secrets::Hash(code), now + options_.linkCodeSeconds,
                               now))
            return Answer(ResultCode::Ok,
                          Json{{"Code", code}, {"ExpiresIn", options_.linkCodeSeconds}});
    }
    return Refuse(ResultCode::Unavailable, "no free link code; retry later");
}

ApiResponse Api::LinkJoin(const std::string& address, const FormFields& fields) {
    // The token is spent before the code is even looked at, so malformed codes count as tries too.
    if (!linkJoins_.Allow(address))
        return Refuse(ResultCode::RateLimited, "too many link codes tried from this address");
    auto it = fields.find("code");
    const std::string code =
        it == fields.end() ? std::string() : Secrets::NormalizeLinkCode(it->second);
    // A missing field and a text the normaliser rejects both end up empty here, before the store
    // is asked.
    if (code.empty()) return Refuse(ResultCode::BadRequest, "code must be 10 digits");
    // The joining device gets a secret of its own, made before the outcome is known. If the join
    // is refused it is dropped without being sent.
    const std::string secret = Secrets::NewSecret();
    const LinkJoinResult joined = store_.JoinWithLinkCode(
        Secrets::Hash(code), Secrets::Hash(secret), now_(), options_.maxLinkedDevices);
    switch (joined.outcome) {
        case LinkJoinResult::Outcome::NoCode:
            return Refuse(ResultCode::NotFound, "no such link code, or it was used or has expired");
        case LinkJoinResult::Outcome::TooManyDevices:
            return Refuse(ResultCode::TooLarge, "the account has too many devices");
        case LinkJoinResult::Outcome::Joined:
            break;
    }
    return Answer(
        ResultCode::Ok,
        Json{{"AccountId", joined.account.id}, {"Secret", secret}, {"Name", joined.account.name}});
}

ApiResponse Api::SaveUpload(const AccountRecord& account, const FormFields& fields) {
    // The ranges protect what follows: level stops at the int32 maximum so the later cast loses
    // nothing, while saved_at may be negative.
    const auto version = ParseInt(fields, "version", 1, kInt64Max);
    const auto savedAt = ParseInt(fields, "saved_at", kInt64Min, kInt64Max);
    const auto level = ParseInt(fields, "level", 1, kInt32Max);
    const auto playSeconds = ParseInt(fields, "play_seconds", 0, kInt64Max);
    if (!version || !savedAt || !level || !playSeconds)
        return Refuse(ResultCode::BadRequest,
                      "version, saved_at, level and play_seconds must be whole numbers in range");
    // These views point into `fields`, which outlives them. The array must have room for as many
    // entries as kSaveKeys, because the loop indexes both.
    std::array<std::string_view, 5> texts;
    for (size_t i = 0; i < kSaveKeys.size(); ++i) {
        auto it = fields.find(kSaveKeys[i]);
        if (it == fields.end())
            return Refuse(ResultCode::BadRequest, std::string(kSaveKeys[i]) + " is missing");
        if (it->second.size() > options_.maxSaveTextBytes)
            return Refuse(ResultCode::TooLarge, std::string(kSaveKeys[i]) + " is too large");
        texts[i] = it->second;
    }
    std::string why;
    // The size caps come first, so CheckSave never sees a text above the limit. Its reason is cut
    // to 200 bytes for the answer.
    const auto checked = CheckSave(texts, why);
    if (!checked)
        return Refuse(ResultCode::SaveRefused, "the save does not load: " + why.substr(0, 200));
    // The level shown beside a cloud save and used to judge scores is the inventory's own.
    if (checked->level != static_cast<double>(*level))
        return Refuse(ResultCode::SaveRefused, "level is not the inventory's player level");
    SaveRecord save;
    // The qualifier is needed: inside the class, plain SaveMeta names the method, not the struct.
    save.meta = server::SaveMeta{*version, *savedAt, static_cast<int32_t>(*level), *playSeconds};
    for (size_t i = 0; i < texts.size(); ++i) save.texts[i] = texts[i];
    // The stored version is not read beforehand; the comparison is left to PutSave, whose false
    // becomes Conflict.
    if (!store_.PutSave(account.id, save, now_()))
        return Refuse(ResultCode::Conflict, "the stored save's version is not older");
    return Answer(ResultCode::Ok, Json{{"Version", *version}});
}

namespace {
// Shared by SaveMeta and SaveDownload, so both report the metadata under the same keys.
Json MetaJson(const server::SaveMeta& m) {
    return Json{{"Version", m.version},
                {"SavedAt", m.savedAt},
                {"Level", m.level},
                {"PlaySeconds", m.playSeconds}};
}
}  // namespace

ApiResponse Api::SaveMeta(const AccountRecord& account) {
    const auto meta = store_.GetSaveMeta(account.id);
    if (!meta) return Refuse(ResultCode::NotFound, "no cloud save");
    return Answer(ResultCode::Ok, MetaJson(*meta));
}

ApiResponse Api::SaveDownload(const AccountRecord& account) {
    const auto save = store_.GetSave(account.id);
    if (!save) return Refuse(ResultCode::NotFound, "no cloud save");
    Json body = MetaJson(save->meta);
    // Index i must mean the same key as in SaveUpload; both loops take the order from kSaveKeys.
    for (size_t i = 0; i < kSaveKeys.size(); ++i) body[std::string(kSaveKeys[i])] = save->texts[i];
    return Answer(ResultCode::Ok, std::move(body));
}

ApiResponse Api::ScoreReport(const AccountRecord& account, const FormFields& fields) {
    const auto score = ParseInt(fields, "score", 0, kInt32Max);
    if (!score) return Refuse(ResultCode::BadRequest, "score must be a whole number from 0");
    // The range check above makes the cast lossless. The store judges the score against the
    // margin; Implausible is the one outcome refused, so a new outcome would be answered as Ok
    // unless handled here.
    const ScoreResult r =
        store_.ReportScore(account.id, static_cast<int32_t>(*score), options_.scoreMargin, now_());
    if (r.outcome == ScoreResult::Outcome::Implausible)
        return Refuse(ResultCode::Implausible,
                      "the score is above what the cloud save's level allows");
    return Answer(ResultCode::Ok, Json{{"Best", r.best}, {"Rank", r.rank}});
}

ApiResponse Api::Leaderboard(const AccountRecord& account) {
    const Board board = store_.Leaderboard(account.id);
    // Starts as an array so that an empty board is sent as [] and not null.
    Json top = Json::array();
    for (const RankEntry& e : board.top)
        top.push_back(Json{{"Rank", e.rank}, {"Name", e.name}, {"Score", e.score}});
    return Answer(ResultCode::Ok, Json{{"Top", std::move(top)},
                                       {"MyRank", board.myRank},
                                       {"MyScore", board.myScore},
                                       {"Total", board.total}});
}

// Needs no account. Both values are asked of the store at each call; nothing is kept here.
ApiResponse Api::Settings() {
    return Answer(ResultCode::Ok,
                  Json{{"aos_review_version", store_.GetSetting("aos_review_version")},
                       {"ios_review_version", store_.GetSetting("ios_review_version")}});
}

ApiResponse Api::Events(const AccountRecord& account, const FormFields& fields) {
    auto it = fields.find("events");
    if (it == fields.end()) return Refuse(ResultCode::BadRequest, "events is missing");
    // The byte cap comes before parsing, to bound the parser's work; the count cap can only follow
    // it.
    if (it->second.size() > options_.maxEventsBytes)
        return Refuse(ResultCode::TooLarge, "the batch is too large");
    platform::JsonValue batch;
    try {
        batch = platform::Json::Parse(it->second);
    } catch (const platform::JsonError&) {
        return Refuse(ResultCode::BadRequest, "events is not JSON");
    }
    if (!batch.is_array()) return Refuse(ResultCode::BadRequest, "events is not an array");
    if (batch.size() > options_.maxEvents)
        return Refuse(ResultCode::TooLarge, "too many events in one batch");
    std::vector<AnalyticsEvent> events;
    events.reserve(batch.size());
    // Items are collected first and stored after the loop, so one bad event refuses the whole
    // batch with nothing written.
    for (const auto& item : batch) {
        if (!item.is_object()) return Refuse(ResultCode::BadRequest, "an event is not an object");
        const auto time = item.find("time");
        const auto name = item.find("event");
        const auto params = item.find("params");
        // Each end() test stands before the dereference it guards. params may be absent and is
        // then stored as "{}", but if present it must be an object.
        if (time == item.end() || !time->is_number_integer() || name == item.end() ||
            !name->is_string() || (params != item.end() && !params->is_object()))
            return Refuse(ResultCode::BadRequest,
                          "an event needs an integer time, a text event and an object params");
        const std::string& text = name->get_ref<const std::string&>();
        if (text.empty() || text.size() > options_.maxEventNameBytes)
            return Refuse(ResultCode::BadRequest, "an event name must have 1 to 64 bytes");
        events.push_back(AnalyticsEvent{
            time->get<int64_t>(), text,
            params == item.end() ? std::string("{}")
                                 : params->dump(-1, ' ', false, Json::error_handler_t::replace)});
    }
    // An empty array skips the store and answers with Stored 0.
    if (!events.empty()) store_.AddEvents(account.id, events, now_());
    return Answer(ResultCode::Ok, Json{{"Stored", events.size()}});
}

}  // namespace server
