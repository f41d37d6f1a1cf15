// What both HTTP clients share (libcurl on the desktop, fetch in the browser): the form body,
// how a request starts and how its error reads. Each client defines the transfer itself.
#include "platform/net/http_request.h"
#include "platform/net/url.h"

namespace platform {

std::string HttpForm::Encode() const {
    std::string out;
    for (const auto& [key, value] : fields) {
        if (!out.empty()) out += '&';
        out += Url::Escape(key) + "=" + Url::Escape(value);
    }
    return out;
}

std::unique_ptr<HttpRequest> HttpRequest::Get(const std::string& url, const HttpRequestDef& def) {
    std::unique_ptr<HttpRequest> r(new HttpRequest(url, def));
    r->Start(nullptr);
    return r;
}

std::unique_ptr<HttpRequest> HttpRequest::PostForm(const std::string& url, const HttpForm& form,
                                                   const HttpRequestDef& def) {
    std::unique_ptr<HttpRequest> r(new HttpRequest(url, def));
    const std::string body = form.Encode();
    r->Start(&body);
    return r;
}

std::string HttpRequest::error() const {
    if (!error_.empty()) return error_;
    if (done_ && status_ >= 400) return "HTTP " + std::to_string(status_);
    return {};
}

}  // namespace platform
