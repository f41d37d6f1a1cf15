#pragma once
// The protocol over HTTP/1.1 (cpp-httplib): keep-alive, read and write time-outs, a body cap,
// plain HTTP or TLS (OpenSSL, when given a certificate and key), a pool of request threads,
// and one log line per request on stderr:
//   2027-01-03T21:40:00.123Z 127.0.0.1 POST /dev/signin 200 rc=0 0.84ms
// (the path without its query, and no header: the secret never reaches the log).
//
// Stop() (SIGTERM, from any thread) closes the listening socket at once; the requests in
// flight finish and get their answers, then Run() returns.

#include <memory>
#include <string>

#include "server/api.h"

namespace httplib {
class Server;
}

namespace server {

struct ServiceOptions {
    std::string host = "127.0.0.1";
    int port = 8787;      // 0: any free port (Port() says which)
    int threads = 32;     // requests served at once; a keep-alive connection holds one
    std::string webRoot;  // a folder served at "/" (the browser build), or none
    std::string tlsCert;  // PEM files: both given, the server speaks HTTPS
    std::string tlsKey;
    bool log = true;
};

class HttpService {
  public:
    HttpService(Api& api, ServiceOptions options);
    ~HttpService();

    // Binds the listening socket; false with the reason otherwise.
    bool Bind(std::string& why);
    int Port() const { return port_; }
    // Serves until Stop().
    void Run();
    void Stop();

  private:
    Api& api_;
    ServiceOptions options_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
};

}  // namespace server
