#pragma once
// Where the browser build finds its server: the page's ?server=URL, else its own origin when
// that origin is a Dashline server (dashline-server --web serves the page). Both are empty on
// the desktop, which names its server in dashline-config.json or with --server.

#include <string>

namespace game {

class PageServer {
  public:
    // ?server= of the page's address ("" without one).
    static std::string Named();
    // The page's origin ("https://host[:port]") when it was loaded over http(s), else "".
    static std::string Origin();
};

}  // namespace game
