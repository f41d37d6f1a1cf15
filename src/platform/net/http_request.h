#pragma once
// One HTTP request over libcurl, advanced without blocking: Poll once per frame until isDone().
// No worker threads; the transfer runs inside Poll.
//
// Safety rules, applied to every request:
// - HTTPS for every host but loopback (localhost, 127.0.0.0/8, ::1), where plain HTTP is allowed
//   for local servers and tests; any other http:// address is refused before connecting;
// - certificates and host names are verified; redirects are not followed;
// - a connect time-out and a whole-request time-out;
// - answers larger than maxResponseBytes end the request as an error.
// A refused, failed or timed-out request is a network error with a one-line reason; a status of
// 400 or more is an HTTP error (the body is kept). Neither logs: the caller decides.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct HttpRequestDef {
    double connectTimeoutSec = 10;
    double timeoutSec = 20;
    size_t maxResponseBytes = 1 << 20;
    // Extra request headers ("Authorization", ...), sent as given. Never logged.
    std::vector<std::pair<std::string, std::string>> headers = {};
};

// A form body (application/x-www-form-urlencoded), fields in the order added.
struct HttpForm {
    std::vector<std::pair<std::string, std::string>> fields;
    void AddField(std::string key, std::string value) {
        fields.emplace_back(std::move(key), std::move(value));
    }
    std::string Encode() const;
};

class HttpRequest {
  public:
    static std::unique_ptr<HttpRequest> Get(const std::string& url, const HttpRequestDef& def = {});
    static std::unique_ptr<HttpRequest> PostForm(const std::string& url, const HttpForm& form,
                                                 const HttpRequestDef& def = {});
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Moves the transfer on; true once it is done (also true for a refused request).
    bool Poll();
    bool isDone() const { return done_; }
    bool isNetworkError() const { return done_ && !error_.empty(); }
    bool isHttpError() const { return done_ && error_.empty() && status_ >= 400; }
    long responseCode() const { return status_; }
    // The reason of a network or HTTP error ("HTTP 500", "answer larger than 1048576 bytes").
    std::string error() const;
    const std::string& text() const { return body_; }
    const std::string& url() const { return url_; }

  private:
    struct Curl;
    HttpRequest(std::string url, const HttpRequestDef& def);
    void Start(const std::string* postBody);
    void Fail(std::string reason);
    static size_t OnData(char* data, size_t size, size_t count, void* self);

    std::string url_;
    HttpRequestDef def_;
    std::unique_ptr<Curl> curl_;
    std::string postBody_;
    std::string body_;
    std::string error_;
    long status_ = 0;
    bool done_ = false;
    bool oversized_ = false;
};

}  // namespace platform
