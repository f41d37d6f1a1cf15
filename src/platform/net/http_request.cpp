/*
 * Runs one HTTP transfer on the calling thread with a libcurl easy handle driven by its own multi
 * handle. Start checks the address, sets the options, attaches the body and makes the first Poll;
 * each Poll lets libcurl do the work that is ready, and OnData collects the answer from inside
 * that call. A request ends with done_ set and the handles released, either by Fail with a reason
 * in error_ or by Poll after it has read the status.
 */
#include "platform/net/http_request.h"

#include <curl/curl.h>

#include <mutex>

#include "platform/net/url.h"

namespace platform {

struct HttpRequest::Curl {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    // The easy handle leaves the multi handle before either is freed, and the header list goes
    // last because libcurl keeps a pointer to it rather than a copy. The null checks cover a Start
    // that failed halfway.
    ~Curl() {
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
        if (headers) curl_slist_free_all(headers);
    }
};

namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Empty when the address may be fetched, else why not.
std::string CheckAddress(const std::string& url) {
    CURLU* u = curl_url();
    std::string reason;
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
        curl_url_get(u, CURLUPART_HOST, &host, 0) != CURLUE_OK) {
        reason = "refused: not a valid address";
    } else if (std::string(scheme) == "https") {
    } else if (std::string(scheme) == "http") {
        // libcurl returns an IPv6 host in its brackets, which IsLoopbackHost accepts.
        if (!Url::IsLoopbackHost(host))
            reason = "refused: plain http is only allowed to this machine; use https";
    } else {
        reason = std::string("refused: scheme ") + scheme + " is not http(s)";
    }
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(u);
    return reason;
}

}  // namespace

HttpRequest::HttpRequest(std::string url, const HttpRequestDef& def)
    : url_(std::move(url)), def_(def) {}

HttpRequest::~HttpRequest() = default;

void HttpRequest::Fail(std::string reason) {
    error_ = std::move(reason);
    done_ = true;
    curl_.reset();
}

void HttpRequest::Start(const std::string* postBody) {
    if (std::string refused = CheckAddress(url_); !refused.empty()) return Fail(std::move(refused));
    GlobalInit();
    curl_ = std::make_unique<Curl>();
    curl_->easy = curl_easy_init();
    curl_->multi = curl_multi_init();
    if (!curl_->easy || !curl_->multi) return Fail("cannot start a transfer");
    CURL* e = curl_->easy;
    curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(def_.connectTimeoutSec * 1000));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(def_.timeoutSec * 1000));
    // Stops early when the server announces a larger size; OnData applies the same limit to the
    // bytes that arrive, for answers with no announced length.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(def_.maxResponseBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpRequest::OnData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, curl_->errorText);
    for (const auto& [name, value] : def_.headers) {
        // A line break in a header would start another header (or the body): refused.
        if ((name + value).find_first_of("\r\n") != std::string::npos)
            return Fail("refused: a header holds a line break");
        curl_->headers = curl_slist_append(curl_->headers, (name + ": " + value).c_str());
    }
    if (curl_->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, curl_->headers);
    if (postBody) {
        // libcurl does not copy POSTFIELDS, so the body has to live in a member until the transfer
        // ends.
        postBody_ = *postBody;
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, postBody_.c_str());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody_.size()));
    }
    if (curl_multi_add_handle(curl_->multi, e) != CURLM_OK) return Fail("cannot start a transfer");
    // Begins the transfer at once, so a request can already be done when Get or PostForm returns.
    Poll();
}

size_t HttpRequest::OnData(char* data, size_t size, size_t count, void* self) {
    auto* r = static_cast<HttpRequest*>(self);
    const size_t n = size * count;
    // An answer of exactly maxResponseBytes passes. Returning fewer bytes than were offered makes
    // libcurl fail the transfer, and oversized_ lets Poll name the real reason instead of a write
    // error.
    if (r->body_.size() + n > r->def_.maxResponseBytes) {
        r->oversized_ = true;
        return 0;  // ends the transfer with a write error
    }
    r->body_.append(data, n);
    return n;
}

bool HttpRequest::Poll() {
    if (done_) return true;
    int running = 0;
    if (curl_multi_perform(curl_->multi, &running) != CURLM_OK) {
        Fail("transfer failed");
        return true;
    }
    if (running > 0) return false;
    int left = 0;
    CURLcode result = CURLE_OK;
    while (CURLMsg* msg = curl_multi_info_read(curl_->multi, &left))
        if (msg->msg == CURLMSG_DONE) result = msg->data.result;
    if (result == CURLE_FILESIZE_EXCEEDED) oversized_ = true;
    if (oversized_) {
        body_.clear();
        Fail("answer larger than " + std::to_string(def_.maxResponseBytes) + " bytes");
    } else if (result != CURLE_OK) {
        // The text is copied into Fail's string argument before Fail frees the buffer it came
        // from.
        Fail(curl_->errorText[0] ? curl_->errorText : curl_easy_strerror(result));
    } else {
        // A status such as 404 also ends here with CURLE_OK: it leaves error_ empty and keeps the
        // body.
        curl_easy_getinfo(curl_->easy, CURLINFO_RESPONSE_CODE, &status_);
        done_ = true;
        curl_.reset();
    }
    return true;
}

}  // namespace platform
