#pragma once
// The online services' protocol (apps/dashline-server/PROTOCOL.md), independent of the HTTP
// library: a request in, an answer out. The HTTP layer (http_service.h) only moves bytes.
//
// Every request goes through, in this order: the route and its method; the body cap; the
// client's address and its rate limit; the fields (a strict form or query, form.h); the
// account, for every operation but sign-in and the settings (header "Authorization: Dashline
// <id>:<secret>", never a query); the account's rate limit; then the operation. Each step that
// refuses answers at once with its ResultCode, so a refused request costs no database work
// beyond the account lookup.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/form.h"
#include "server/rate_limiter.h"
#include "server/result_code.h"
#include "server/store.h"

namespace server {

struct ApiRequest {
    std::string method;  // "GET", "POST", ...
    std::string path;    // "/dev/signin", "/health"
    std::string query;   // after '?', still encoded
    std::string body;
    std::string authorization;  // the header's value
    std::string forwardedFor;   // X-Forwarded-For, used only from a trusted proxy
    std::string remoteAddr;     // the peer's address
};

struct ApiResponse {
    int status = 200;
    ResultCode code = ResultCode::Ok;
    std::string body;       // a JSON object with "ResultCode"
    std::string operation;  // the protocol name, for the log ("" for none)
};

struct ApiOptions {
    size_t maxBodyBytes = 2 * 1024 * 1024;  // five save texts and their form encoding fit
    size_t maxSaveTextBytes = 256 * 1024;   // per key
    size_t maxEvents = 100;                 // per batch
    size_t maxEventsBytes = 64 * 1024;      // the batch's JSON text
    size_t maxEventNameBytes = 64;
    // A score may be this far above the level of the account's last cloud save: the levels a
    // player can gain between two uploads.
    int32_t scoreMargin = 5;
    RateLimit perAddress{50, 200};        // every call from one address
    RateLimit perAccount{10, 40};         // every authenticated call of one account
    RateLimit signinPerAddress{0.2, 20};  // new accounts from one address (one per 5 s)
    // Link codes: how long one lives, how often an account may ask for one, how often one
    // address may try one (a wrong guess costs a token like a right one), and how many devices
    // may join one account.
    int64_t linkCodeSeconds = 600;
    RateLimit linkCodesPerAccount{1.0 / 30, 5};
    RateLimit linkJoinsPerAddress{0.2, 10};
    int maxLinkedDevices = 8;
    // Peers whose X-Forwarded-For names the client (a load balancer or TLS proxy in front).
    std::vector<std::string> trustedProxies;
};

class Api {
  public:
    // `now` gives the Unix time in seconds (the wall clock unless a test sets it).
    Api(Store& store, ApiOptions options, std::function<int64_t()> now = {});

    ApiResponse Handle(const ApiRequest& request);

    // The client's address: the peer's, or the last one a trusted proxy added.
    std::string ClientAddress(const ApiRequest& request) const;

  private:
    ApiResponse Signin(const std::string& address);
    ApiResponse SaveUpload(const AccountRecord& account, const FormFields& fields);
    ApiResponse SaveMeta(const AccountRecord& account);
    ApiResponse SaveDownload(const AccountRecord& account);
    ApiResponse ScoreReport(const AccountRecord& account, const FormFields& fields);
    ApiResponse Leaderboard(const AccountRecord& account);
    ApiResponse Settings();
    ApiResponse Events(const AccountRecord& account, const FormFields& fields);
    ApiResponse LinkCode(const AccountRecord& account);
    ApiResponse LinkJoin(const std::string& address, const FormFields& fields);
    // The account the Authorization header names, when its secret is right.
    std::optional<AccountRecord> Authenticate(const std::string& header);

    Store& store_;
    ApiOptions options_;
    std::function<int64_t()> now_;
    RateLimiter byAddress_;
    RateLimiter byAccount_;
    RateLimiter signins_;
    RateLimiter linkCodes_;
    RateLimiter linkJoins_;
};

}  // namespace server
