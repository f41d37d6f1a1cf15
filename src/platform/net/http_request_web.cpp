// The browser's twin of http_request.cpp: the same requests over the page's fetch (the
// browser does TLS and certificate checks itself). The same rules apply: https for anything but
// loopback, no redirects followed, a whole-request time-out, answers capped at maxResponseBytes.
#include <emscripten/fetch.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/net/http_request.h"
#include "platform/net/url.h"

namespace platform {

// The fetch in flight; its callbacks run on the page's thread between frames.
struct HttpRequest::Curl {
    emscripten_fetch_t* fetch = nullptr;
    bool finished = false;
    // Name, value, name, value, ..., null: the header list fetch reads (kept while it runs).
    std::vector<std::string> headerText;
    std::vector<const char*> headers;
    ~Curl() {
        // Closing frees the fetch together with its downloaded data. If it is still running, this
        // aborts it and calls the error callback, which sets finished while this struct still
        // exists.
        if (fetch) emscripten_fetch_close(fetch);
    }
};

namespace {

// Empty when the address may be fetched, else why not.
std::string CheckAddress(const std::string& url) {
    const size_t colon = url.find("://");
    if (colon == std::string::npos) return "refused: not a valid address";
    const std::string scheme = url.substr(0, colon);
    size_t hostEnd = url.find_first_of("/?#", colon + 3);
    std::string authority = url.substr(
        colon + 3, hostEnd == std::string::npos ? std::string::npos : hostEnd - colon - 3);
    if (const size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    std::string host = authority;
    // A bracketed host is cut at its bracket, since its own colons would be taken for a port. With
    // no closing bracket, find gives npos, the length wraps to 0 and the empty host is refused
    // below.
    if (!host.empty() && host[0] == '[')
        host = host.substr(0, host.find(']') + 1);
    else if (const size_t port = host.rfind(':'); port != std::string::npos)
        host.erase(port);
    if (host.empty()) return "refused: not a valid address";
    if (scheme == "https") return {};
    if (scheme == "http")
        return Url::IsLoopbackHost(host)
                   ? std::string()
                   : "refused: plain http is only allowed to this machine; use https";
    return "refused: scheme " + scheme + " is not http(s)";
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
    curl_ = std::make_unique<Curl>();
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    for (const auto& [name, value] : def_.headers) {
        if ((name + value).find_first_of("\r\n") != std::string::npos)
            return Fail("refused: a header holds a line break");
        curl_->headerText.push_back(name);
        curl_->headerText.push_back(value);
    }
    if (postBody) {
        curl_->headerText.push_back("Content-Type");
        curl_->headerText.push_back("application/x-www-form-urlencoded");
    }
    // Pointers are taken only once headerText is complete, because a later push_back could move
    // the strings and leave them dangling.
    for (const std::string& text : curl_->headerText) curl_->headers.push_back(text.c_str());
    curl_->headers.push_back(nullptr);
    attr.requestHeaders = curl_->headers.data();
    if (postBody) {
        // The fetch reads the body through a pointer while it runs, so the bytes must live in a
        // member, not in the caller's string.
        postBody_ = *postBody;
        std::strcpy(attr.requestMethod, "POST");
        attr.requestData = postBody_.data();
        attr.requestDataSize = postBody_.size();
    } else {
        std::strcpy(attr.requestMethod, "GET");
    }
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(def_.timeoutSec * 1000);
    // The callbacks get the Curl object, whose heap address stays the same until curl_ is reset.
    attr.userData = curl_.get();
    auto finished = [](emscripten_fetch_t* fetch) {
        static_cast<Curl*>(fetch->userData)->finished = true;
    };
    // Success and failure share one callback that just raises the flag; Poll tells them apart by
    // the status.
    attr.onsuccess = finished;
    attr.onerror = finished;
    curl_->fetch = emscripten_fetch(&attr, url_.c_str());
    if (!curl_->fetch) Fail("cannot start a transfer");
}

// Defined because the shared class declares it; here the fetch gathers the answer and Poll copies
// it whole.
size_t HttpRequest::OnData(char*, size_t, size_t, void*) {
    return 0;
}

bool HttpRequest::Poll() {
    if (done_) return true;
    if (!curl_->finished) return false;
    emscripten_fetch_t* f = curl_->fetch;
    if (f->numBytes > def_.maxResponseBytes) {
        body_.clear();
        Fail("answer larger than " + std::to_string(def_.maxResponseBytes) + " bytes");
    } else if (f->status == 0) {
        // Status 0 means no HTTP answer arrived, so it becomes a network error. statusText is
        // copied into the argument before Fail closes the fetch.
        Fail(f->statusText[0] ? f->statusText : "transfer failed");
    } else {
        status_ = f->status;
        // Copied before curl_.reset() closes the fetch that owns the data.
        body_.assign(f->data, static_cast<size_t>(f->numBytes));
        done_ = true;
        curl_.reset();
    }
    return true;
}

}  // namespace platform
