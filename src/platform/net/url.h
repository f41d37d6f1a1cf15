#pragma once
// URL pieces the web client needs: percent-encoding and which addresses may go without TLS.

#include <string>
#include <string_view>

namespace platform {

class Url {
  public:
    // RFC 3986 percent-encoding: letters, digits and - _ . ~ stay, every other byte is %XX
    // (upper-case hex), so a space is %20.
    static std::string Escape(std::string_view text);
    // "localhost", 127.0.0.0/8 and ::1 (brackets allowed).
    static bool IsLoopbackHost(std::string_view host);
};

}  // namespace platform
