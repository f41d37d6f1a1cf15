// dashline-server: the game's online services (sign-in, cloud saves, the leaderboard, remote
// settings, analytics events) over HTTP, on SQLite or PostgreSQL. See PROTOCOL.md beside this
// file and the README's "Online" section.
//
//   dashline-server [--listen ADDRESS:PORT] [--db URL] [--threads N] [--web DIR]
//                   [--tls-cert PEM --tls-key PEM] [--trust-proxy ADDRESS]...
//   dashline-server --db URL --set aos_review_version=1.0.3     (stores a remote setting)
//
// SIGTERM or SIGINT: stop accepting, finish the requests in flight, exit 0.

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "server/api.h"
#include "server/http_service.h"
#include "server/secrets.h"
#include "server/store.h"

namespace {

// "127.0.0.1:8787", "[::1]:8787", "0.0.0.0:80"; false for anything else.
bool ParseListen(const std::string& text, std::string& host, int& port) {
    // The last colon splits the text, so the colons inside a bracketed IPv6 address stay with the
    // host: "[::1]:8787" gives "[::1]" and "8787".
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = text.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    const std::string digits = text.substr(colon + 1);
    // Five digits at most keep std::stoi from overflowing, which it would answer with an
    // exception; 99999 still gets through here and is refused by the range test below.
    if (digits.empty() || digits.size() > 5 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    port = std::stoi(digits);
    // Port 0 passes, for the system to choose. The host can be empty by now, as "[]:80" loses its
    // brackets above. On false, host and port may already hold part of the input.
    return port <= 65535 && !host.empty();
}

std::string DefaultDb() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto dir = ec ? std::filesystem::current_path() : exe.parent_path();
    return "sqlite:" + (dir / "dashline-server.db").string();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli(
        "Dashline online services: sign-in, cloud saves, leaderboard, settings, analytics");
    std::string listen = "127.0.0.1:8787";
    std::string db = DefaultDb();
    server::ServiceOptions service;
    server::ApiOptions api;
    std::vector<std::string> settings;
    // Copies of the defaults, so that the options show them in --help and the bursts can be worked
    // out from the final rates after parsing.
    double addressRate = api.perAddress.perSecond;
    double accountRate = api.perAccount.perSecond;
    cli.add_option("--listen", listen, "ADDRESS:PORT to listen on (port 0: any free one)")
        ->capture_default_str();
    cli.add_option("--db", db, "sqlite:FILE or postgresql://...")->capture_default_str();
    cli.add_option("--threads", service.threads,
                   "requests served at once (one per open connection)")
        ->capture_default_str()
        ->check(CLI::Range(1, 1024));
    cli.add_option("--web", service.webRoot, "a folder to serve at / (the browser build)");
    cli.add_option("--tls-cert", service.tlsCert, "PEM certificate chain: serve HTTPS");
    cli.add_option("--tls-key", service.tlsKey, "PEM private key of --tls-cert");
    cli.add_option("--trust-proxy", api.trustedProxies,
                   "a proxy's address whose X-Forwarded-For names the client (repeatable)");
    cli.add_option("--rate-per-address", addressRate, "calls a second from one client address")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    cli.add_option("--rate-per-account", accountRate, "calls a second from one account")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    cli.add_option(
        "--set", settings,
        "KEY=VALUE: store a remote setting (aos_review_version, ios_review_version) and exit");
    cli.add_flag(
        "--quiet", [&](int64_t) { service.log = false; }, "no line per request");
    CLI11_PARSE(cli, argc, argv);
    api.perAddress.perSecond = addressRate;
    // The burst grows to four seconds' worth of calls but does not drop below its default: a rate
    // of 50 asks for a burst of 200.
    api.perAddress.burst = std::max(api.perAddress.burst, addressRate * 4);
    api.perAccount.perSecond = accountRate;
    api.perAccount.burst = std::max(api.perAccount.burst, accountRate * 4);

    if (!ParseListen(listen, service.host, service.port)) {
        std::fprintf(stderr, "dashline-server: --listen wants ADDRESS:PORT, not %s\n",
                     listen.c_str());
        return 2;
    }
    if (!server::Secrets::Init()) {
        std::fprintf(stderr, "dashline-server: libsodium cannot start (no random source)\n");
        return 1;
    }

    // Every thread started from here on leaves SIGTERM and SIGINT to the one that waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // A new thread inherits this mask, so it must be set before the threads start: one that left
    // SIGTERM unblocked could take it with the default action and end the process in mid-request.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed raises SIGPIPE, which ends a process by
    // default; ignored, it becomes a failed write.
    signal(SIGPIPE, SIG_IGN);

    // Declared before the handler, which is given a reference to it, so it is destroyed after the
    // handler and the HTTP service.
    std::unique_ptr<server::Store> store;
    try {
        store = server::OpenStore(db, service.threads);
    } catch (const server::StoreError& e) {
        std::fprintf(stderr, "dashline-server: %s\n", e.what());
        return 1;
    }
    if (!settings.empty()) {
        for (const std::string& s : settings) {
            // The first "=" splits, so a value may hold more of them, and "ios_review_version="
            // stores an empty text.
            const auto eq = s.find('=');
            const std::string key = eq == std::string::npos ? s : s.substr(0, eq);
            if (eq == std::string::npos ||
                (key != "aos_review_version" && key != "ios_review_version")) {
                std::fprintf(stderr,
                             "dashline-server: --set wants aos_review_version=TEXT or "
                             "ios_review_version=TEXT\n");
                return 2;
            }
            try {
                store->SetSetting(key, s.substr(eq + 1));
            } catch (const server::StoreError& e) {
                std::fprintf(stderr, "dashline-server: %s\n", e.what());
                return 1;
            }
        }
        return 0;
    }

    server::Api handler(*store, api);
    server::HttpService http(handler, service);
    std::string why;
    // Binding comes before the line below so that the line can name the real port when --listen
    // asked for port 0.
    if (!http.Bind(why)) {
        std::fprintf(stderr, "dashline-server: %s\n", why.c_str());
        return 1;
    }
    std::printf("dashline-server: listening on %s://%s:%d (%s database, schema %d)\n",
                service.tlsCert.empty() ? "http" : "https",
                service.host.find(':') != std::string::npos ? ("[" + service.host + "]").c_str()
                                                            : service.host.c_str(),
                http.Port(), std::string(store->Kind()).c_str(), store->SchemaVersion());
    // A stdout that is a pipe or a file is fully buffered; without the flush, a script waiting for
    // this line would not see it while the server runs.
    std::fflush(stdout);

    // sigwait takes the signal in an ordinary thread, so Stop() is free of the limits on what a
    // signal handler may call.
    std::thread waiter([&] {
        int sig = 0;
        sigwait(&stopSignals, &sig);
        std::fprintf(stderr, "dashline-server: signal %d: finishing the requests in flight\n", sig);
        http.Stop();
    });
    http.Run();
    // Run() also returns when the listening socket fails; wake the waiter so it can be joined.
    pthread_kill(waiter.native_handle(), SIGTERM);
    // After a normal stop the waiter has already left sigwait, and the extra SIGTERM stays blocked
    // in it. The join is needed because destroying a joinable std::thread ends the process.
    waiter.join();
    std::fprintf(stderr, "dashline-server: stopped\n");
    return 0;
}
