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

}  // namespace platform
