/*
 * Asks the browser page for its server address through JavaScript functions whose heap-allocated
 * strings Take copies and frees; builds without Emscripten get empty strings.
 */
#include "services/page_server.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(char*, dashline_page_server_param, (), {
    var v = new URLSearchParams(location.search).get("server");
    return allocateUTF8(v === null ? "" : v);
});
// A page opened from a file has the text "null" as its origin, so only http and https origins are
// passed on.
EM_JS(char*, dashline_page_origin, (), {
    var ok = location.protocol === "http:" || location.protocol === "https:";
    return allocateUTF8(ok ? location.origin : "");
});
// clang-format on

namespace {
std::string Take(char* text) {
    std::string out = text ? text : "";
    std::free(text);
    return out;
}
}  // namespace
#endif

namespace game {

std::string PageServer::Named() {
#ifdef __EMSCRIPTEN__
    return Take(dashline_page_server_param());
#else
    return {};
#endif
}

std::string PageServer::Origin() {
#ifdef __EMSCRIPTEN__
    return Take(dashline_page_origin());
#else
    return {};
#endif
}

}  // namespace game
