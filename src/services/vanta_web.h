#pragma once
// Client of the game's web API: a GET with query parameters or a form POST to a named protocol
// under the base address (<webApiHost>/dev/ from the build settings), with the connecting popup
// up while it runs. The JSON answer and its integer "ResultCode" go to the callback.
//
// Requests are routines of this component (several may be in flight, each with its callback) and
// are moved on once per frame; the transport rules are platform::HttpRequest's (HTTPS, verified
// certificates, time-outs, a size cap). A transport or HTTP error, and an answer that is not a
// JSON object with an integer "ResultCode", end the request with one error line: the callback is
// not called, so a caller that needs completion keeps its own time-out.
//
// The connecting popup is shared: the first request to finish hides it.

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

    // "?" then key=value pairs joined by "&", in the order given, keys and values percent-encoded.
    static std::string GetParam(const Params& params);

    void GetProtocol(const std::string& protocol, const std::string& parameters, OnRecvWeb cb);
    void PostProtocol(const std::string& protocol, const platform::HttpForm& body, OnRecvWeb cb);

    // The request URL of a protocol: the base address followed by the name.
    std::string RequestUrl(const std::string& protocol) const { return _baseAddress + protocol; }
    const std::string& baseAddress() const { return _baseAddress; }
    void SetBaseAddress(std::string base) { _baseAddress = std::move(base); }
    void SetRequestDef(const platform::HttpRequestDef& def) { _requestDef = def; }
    // The handling of an answer that arrived: logged (escaped and capped at 512 characters: it is
    // the server's bytes), parsed, and checked for an integer "ResultCode". False, with one error
    // line, when it is not such a JSON object.
    static bool ReadAnswer(const std::string& protocol, std::string_view text, platform::JsonValue& dict,
                           int32_t& code);
    // How the connecting popup is shown and hidden (the popup manager's; nothing until set).
    void SetConnectingPopup(VoidCallback show, VoidCallback hide) {
        _showConnecting = std::move(show);
        _hideConnecting = std::move(hide);
    }

protected:
    void SingletonAwaked() override;

private:
    platform::Routine Request(std::string protocol, std::string url, const platform::HttpForm* form, OnRecvWeb cb);

    std::string _baseAddress;
    platform::HttpRequestDef _requestDef;
    VoidCallback _showConnecting;
    VoidCallback _hideConnecting;
};

}  // namespace game
