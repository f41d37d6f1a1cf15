#include "services/vanta_web.h"

#include "core/dashline_config.h"
#include "core/game_mgr.h"
#include "platform/app/debug.h"
#include "platform/net/url.h"
#include "platform/text/log_text.h"
#include "ui/popup_manager.h"

namespace game {

namespace {
constexpr size_t kLoggedAnswerChars = 512;
}

void VantaWeb::SingletonAwaked() {
    // The game's settings as the manager read them; read here only without one (tools, tests).
    const GameMgr* mgr = GameMgr::InstanceIfExists();
    _baseAddress = (mgr ? mgr->config().webApiHost : DashlineConfig::Load().webApiHost) + "/dev/";
    // The game's connecting popup while a request runs (tests may set their own).
    SetConnectingPopup(
        [] {
            if (PopupManager* popups = PopupManager::Instance())
                popups->ShowConnectingPopup(false, "");
        },
        [] {
            if (PopupManager* popups = PopupManager::Instance()) popups->HideConnectingPopup();
        });
}

std::string VantaWeb::GetParam(const Params& params) {
    std::string out = "?";
    for (const auto& [key, value] : params) {
        if (out.size() > 1) out += '&';
        out += platform::Url::Escape(key) + "=" + platform::Url::Escape(value);
    }
    return out;
}

void VantaWeb::GetProtocol(const std::string& protocol, const std::string& parameters,
                           OnRecvWeb cb) {
    GetProtocol(protocol, parameters, std::move(cb), WebCall{});
}

void VantaWeb::PostProtocol(const std::string& protocol, const platform::HttpForm& body,
                            OnRecvWeb cb) {
    PostProtocol(protocol, body, std::move(cb), WebCall{});
}

void VantaWeb::GetProtocol(const std::string& protocol, const std::string& parameters, OnRecvWeb cb,
                           WebCall call) {
    StartRoutine(Request(protocol, RequestUrl(protocol) + parameters, nullptr, std::move(cb),
                         std::move(call)));
}

void VantaWeb::PostProtocol(const std::string& protocol, const platform::HttpForm& body,
                            OnRecvWeb cb, WebCall call) {
    StartRoutine(Request(protocol, RequestUrl(protocol), &body, std::move(cb), std::move(call)));
}

platform::Routine VantaWeb::Request(std::string protocol, std::string url,
                                    const platform::HttpForm* form, OnRecvWeb cb, WebCall call) {
    // The form is read here, before the first wait, while the caller's reference is alive.
    const bool connecting = call.showConnecting;
    if (connecting && _showConnecting) _showConnecting();
    platform::HttpRequestDef def = _requestDef;
    def.headers = std::move(call.headers);
    auto request = form ? platform::HttpRequest::PostForm(url, *form, def)
                        : platform::HttpRequest::Get(url, def);
    ++_inFlight;
    while (!request->Poll()) co_await platform::NextFrame{};
    --_inFlight;
    if (connecting && _hideConnecting) _hideConnecting();

    if (request->isNetworkError() || request->isHttpError()) {
        // A caller that handles failures says what it means for the player; the line is then a
        // warning (a "no cloud save yet" 404 is an answer, not a fault).
        const std::string line = "web: " + protocol + ": " + request->error();
        if (call.onFail)
            platform::Debug::LogWarning(line);
        else
            platform::Debug::LogError(line);
        if (call.onFail)
            call.onFail(request->error(), request->isHttpError() ? ErrorCode(request->text()) : -1);
        co_return;
    }
    platform::JsonValue dict;
    int32_t code = 0;
    if (!ReadAnswer(protocol, request->text(), dict, code)) {
        if (call.onFail) call.onFail("the answer is not one of the server's", -1);
        co_return;
    }
    if (cb) cb(dict, code);
}

int32_t VantaWeb::ErrorCode(std::string_view text) {
    try {
        const platform::JsonValue dict = platform::Json::Parse(text);
        const auto found = dict.is_object() ? dict.find("ResultCode") : dict.end();
        if (found != dict.end() && platform::Json::KindOf(*found) == platform::JsonKind::Int32)
            return found->get<int32_t>();
    } catch (const platform::JsonError&) {
    }
    return -1;
}

bool VantaWeb::ReadAnswer(const std::string& protocol, std::string_view text,
                          platform::JsonValue& dict, int32_t& code) {
    try {
        dict = platform::Json::Parse(text);
        // The answer is the server's bytes: escaped and capped before they reach the log; a
        // secret it hands out is not logged at all.
        platform::JsonValue shown = dict;
        if (shown.is_object() && shown.contains("Secret")) shown["Secret"] = "<redacted>";
        platform::Debug::Log(
            "web: " + protocol + " answered: " +
            platform::LogText::Escape(
                shown.dump(-1, ' ', false, platform::JsonValue::error_handler_t::replace),
                kLoggedAnswerChars));
    } catch (const platform::JsonError& e) {
        platform::Debug::Log("web: " + protocol +
                             " answered: " + platform::LogText::Escape(text, kLoggedAnswerChars));
        // The parser quotes what it last read, which is the server's bytes too.
        platform::Debug::LogError("web: " + protocol + ": the answer is not JSON: " +
                                  platform::LogText::Escape(e.what(), kLoggedAnswerChars));
        return false;
    }
    const auto found = dict.is_object() ? dict.find("ResultCode") : dict.end();
    if (!dict.is_object() || found == dict.end() ||
        platform::Json::KindOf(*found) != platform::JsonKind::Int32) {
        platform::Debug::LogError("web: " + protocol +
                                  ": the answer has no integer \"ResultCode\"");
        return false;
    }
    code = found->get<int32_t>();
    return true;
}

}  // namespace game
