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
            if (PopupManager* popups = PopupManager::Instance()) popups->ShowConnectingPopup(false, "");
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

void VantaWeb::GetProtocol(const std::string& protocol, const std::string& parameters, OnRecvWeb cb) {
    StartRoutine(Request(protocol, RequestUrl(protocol) + parameters, nullptr, std::move(cb)));
}

void VantaWeb::PostProtocol(const std::string& protocol, const platform::HttpForm& body, OnRecvWeb cb) {
    StartRoutine(Request(protocol, RequestUrl(protocol), &body, std::move(cb)));
}

platform::Routine VantaWeb::Request(std::string protocol, std::string url, const platform::HttpForm* form,
                                    OnRecvWeb cb) {
    // The form is read here, before the first wait, while the caller's reference is alive.
    if (_showConnecting) _showConnecting();
    auto request = form ? platform::HttpRequest::PostForm(url, *form, _requestDef)
                        : platform::HttpRequest::Get(url, _requestDef);
    while (!request->Poll()) co_await platform::NextFrame{};
    if (_hideConnecting) _hideConnecting();

    if (request->isNetworkError() || request->isHttpError()) {
        platform::Debug::LogError("web: " + protocol + ": " + request->error());
        co_return;
    }
    platform::JsonValue dict;
    int32_t code = 0;
    if (!ReadAnswer(protocol, request->text(), dict, code)) co_return;
    if (cb) cb(dict, code);
}

bool VantaWeb::ReadAnswer(const std::string& protocol, std::string_view text, platform::JsonValue& dict,
                          int32_t& code) {
    // The answer is the server's bytes: escaped and capped before they reach the log.
    platform::Debug::Log("web: " + protocol + " answered: " + platform::LogText::Escape(text, kLoggedAnswerChars));
    try {
        dict = platform::Json::Parse(text);
    } catch (const platform::JsonError& e) {
        // The parser quotes what it last read, which is the server's bytes too.
        platform::Debug::LogError("web: " + protocol + ": the answer is not JSON: " +
                                  platform::LogText::Escape(e.what(), kLoggedAnswerChars));
        return false;
    }
    const auto found = dict.is_object() ? dict.find("ResultCode") : dict.end();
    if (!dict.is_object() || found == dict.end() ||
        platform::Json::KindOf(*found) != platform::JsonKind::Int32) {
        platform::Debug::LogError("web: " + protocol + ": the answer has no integer \"ResultCode\"");
        return false;
    }
    code = found->get<int32_t>();
    return true;
}

}  // namespace game
