#pragma once
// Client of the game's web API: a GET with query parameters or a form POST to a named protocol
// under the base address (<webApiHost>/dev/ from the build settings), with the connecting popup
// up while it runs. The JSON answer and its integer "ResultCode" go to the callback.
//
// Requests are routines of this component (several may be in flight, each with its callback) and
// are moved on once per frame; the transport rules are platform::HttpRequest's (HTTPS, verified
// certificates, time-outs, a size cap). A transport or HTTP error, and an answer that is not a
// JSON object with an integer "ResultCode", end the request with one error line: the answer
// callback is not called. A caller that needs to know gives a WebCall with onFail, which is then
// called once instead, with the reason and the server's ResultCode when its error answer carried
// one (the Dashline server answers every error with one).
//
// The connecting popup is shared: the first request to finish hides it. A call made in the
// background (WebCall::showConnecting false) leaves it alone, so it never stops play.
//
// Answers are logged escaped and capped; a member named "Secret" is logged as "<redacted>", so
// the sign-in answer's secret never reaches the log. Request headers (the account's
// Authorization) are never logged.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/dont_destroy_singleton.h"
#include "core/game_types.h"
#include "platform/json/json.h"
#include "platform/net/http_request.h"

namespace game {

class VantaWeb : public DontDestroySingleton<VantaWeb> {
  public:
    // The parsed answer (a JSON object) and its result code.
    using OnRecvWeb = std::function<void(const platform::JsonValue& dict, int32_t code)>;
    using Params = std::vector<std::pair<std::string, std::string>>;
    // Why a request failed, and the ResultCode of the server's error answer (-1 without one).
    using OnFailWeb = std::function<void(const std::string& reason, int32_t code)>;
    // What a call may add to a plain request.
    struct WebCall {
        std::vector<std::pair<std::string, std::string>> headers;
        bool showConnecting = true;
        OnFailWeb onFail;
    };

    // "?" then key=value pairs joined by "&", in the order given, keys and values percent-encoded.
    static std::string GetParam(const Params& params);

    void GetProtocol(const std::string& protocol, const std::string& parameters, OnRecvWeb cb);
    void PostProtocol(const std::string& protocol, const platform::HttpForm& body, OnRecvWeb cb);
    void GetProtocol(const std::string& protocol, const std::string& parameters, OnRecvWeb cb,
                     WebCall call);
    void PostProtocol(const std::string& protocol, const platform::HttpForm& body, OnRecvWeb cb,
                      WebCall call);
    // Requests started and not yet ended.
    int inFlight() const { return _inFlight; }

    // The request URL of a protocol: the base address followed by the name.
    std::string RequestUrl(const std::string& protocol) const { return _baseAddress + protocol; }
    const std::string& baseAddress() const { return _baseAddress; }
    void SetBaseAddress(std::string base) { _baseAddress = std::move(base); }
    void SetRequestDef(const platform::HttpRequestDef& def) { _requestDef = def; }
    // The handling of an answer that arrived: logged (escaped and capped at 512 characters: it is
    // the server's bytes), parsed, and checked for an integer "ResultCode". False, with one error
    // line, when it is not such a JSON object.
    static bool ReadAnswer(const std::string& protocol, std::string_view text,
                           platform::JsonValue& dict, int32_t& code);
    // The ResultCode of an error answer's body, -1 when it has none; logs nothing.
    static int32_t ErrorCode(std::string_view text);
    // How the connecting popup is shown and hidden (the popup manager's; nothing until set).
    void SetConnectingPopup(VoidCallback show, VoidCallback hide) {
        _showConnecting = std::move(show);
        _hideConnecting = std::move(hide);
    }

  protected:
    void SingletonAwaked() override;

  private:
    platform::Routine Request(std::string protocol, std::string url, const platform::HttpForm* form,
                              OnRecvWeb cb, WebCall call);

    std::string _baseAddress;
    platform::HttpRequestDef _requestDef;
    VoidCallback _showConnecting;
    VoidCallback _hideConnecting;
    int _inFlight = 0;
};

}  // namespace game
