#include "services/vanta_web.h"

#include "core/dashline_config.h"
#include "platform/app/debug.h"
#include "platform/net/url.h"
#include "ui/popup_manager.h"

namespace game {

namespace {
constexpr size_t kLoggedAnswerChars = 512;
}

void VantaWeb::SingletonAwaked() {
    _baseAddress = DashlineConfig::Load().webApiHost + "/dev/";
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
    const std::string& text = request->text();
    platform::Debug::Log("web: " + protocol + " answered: " +
                         (text.size() > kLoggedAnswerChars ? text.substr(0, kLoggedAnswerChars) + "…" : text));
    platform::JsonValue dict;
    try {
        dict = platform::Json::Parse(text);
    } catch (const platform::JsonError& e) {
        platform::Debug::LogError("web: " + protocol + ": the answer is not JSON: " + e.what());
        co_return;
    }
    const auto code = dict.is_object() ? dict.find("ResultCode") : dict.end();
    if (!dict.is_object() || code == dict.end() ||
        platform::Json::KindOf(*code) != platform::JsonKind::Int32) {
        platform::Debug::LogError("web: " + protocol + ": the answer has no integer \"ResultCode\"");
        co_return;
    }
    if (cb) cb(dict, code->get<int32_t>());
}

}  // namespace game
