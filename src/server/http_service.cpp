#include "server/http_service.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

// Set by the routing step of the request this thread serves, read by the log line.
thread_local Clock::time_point t_started{};
thread_local int t_resultCode = -1;
constexpr size_t kMaxPayloadBytes = 4 * 1024 * 1024;

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(ms));
    return text;
}

// Printable ASCII only, capped: a path is the client's text.
std::string Clean(const std::string& text, size_t cap = 120) {
    std::string out;
    for (char c : text) {
        if (out.size() >= cap) {
            out += "...";
            break;
        }
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x21 && u < 0x7f) {
            out += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        }
    }
    return out;
}

void LogLine(const httplib::Request& req, const httplib::Response& res) {
    std::string elapsed = "-";
    if (t_started != Clock::time_point{}) {
        char ms[32];
        std::snprintf(ms, sizeof ms, "%.2fms",
                      std::chrono::duration<double, std::milli>(Clock::now() - t_started).count());
        elapsed = ms;
    }
    const std::string line =
        UtcNow() + " " + Clean(req.remote_addr, 64) + " " + Clean(req.method, 10) + " " +
        Clean(req.path) + " " + std::to_string(res.status) +
        " rc=" + (t_resultCode >= 0 ? std::to_string(t_resultCode) : std::string("-")) + " " +
        elapsed + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    t_started = {};
    t_resultCode = -1;
}

}  // namespace

HttpService::HttpService(Api& api, ServiceOptions options)
    : api_(api), options_(std::move(options)) {}

HttpService::~HttpService() = default;

bool HttpService::Bind(std::string& why) {
    if (!options_.tlsCert.empty() || !options_.tlsKey.empty()) {
        if (options_.tlsCert.empty() || options_.tlsKey.empty()) {
            why = "TLS needs both a certificate and a key";
            return false;
        }
        auto tls =
            std::make_unique<httplib::SSLServer>(options_.tlsCert.c_str(), options_.tlsKey.c_str());
        if (!tls->is_valid()) {
            why = "cannot load the TLS certificate or key";
            return false;
        }
        server_ = std::move(tls);
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    httplib::Server& s = *server_;
    const int threads = options_.threads < 1 ? 1 : options_.threads;
    s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    // Answers are small and written in pieces (status, headers, body): without this, Nagle's
    // rule and the peer's delayed acknowledgement add 40 ms to many of them.
    s.set_tcp_nodelay(true);
    s.set_keep_alive_max_count(100000);
    s.set_keep_alive_timeout(5);
    s.set_read_timeout(10, 0);
    s.set_write_timeout(10, 0);
    // A little above the protocol's own cap, which answers with its ResultCode; this one only
    // stops a body that could not be a request from being read at all.
    s.set_payload_max_length(kMaxPayloadBytes);
    s.set_default_headers({{"Access-Control-Allow-Origin", "*"}});

    auto answer = [this](const httplib::Request& req, httplib::Response& res, std::string body) {
        ApiRequest request;
        request.method = req.method;
        request.path = req.path;
        const auto q = req.target.find('?');
        if (q != std::string::npos) request.query = req.target.substr(q + 1);
        request.body = std::move(body);
        request.authorization = req.get_header_value("Authorization");
        request.forwardedFor = req.get_header_value("X-Forwarded-For");
        request.remoteAddr = req.remote_addr;
        const ApiResponse answer = api_.Handle(request);
        t_resultCode = static_cast<int>(answer.code);
        res.status = answer.status;
        res.set_header("Cache-Control", "no-store");
        res.set_content(answer.body, "application/json");
    };
    s.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        t_started = Clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    auto serve = [answer](const httplib::Request& req, httplib::Response& res) {
        answer(req, res, req.body);
    };
    s.Get("/health", serve);
    s.Get(R"(/dev/[A-Za-z0-9_]+)", serve);
    // A POST reads its body itself: the library would refuse a form over 8 KiB (its build's cap
    // for the forms it parses), and a cloud save is larger. The payload cap above still holds.
    s.Post(R"(/dev/[A-Za-z0-9_]+)", [answer](const httplib::Request& req, httplib::Response& res,
                                             const httplib::ContentReader& reader) {
        std::string body;
        const bool whole = reader([&body](const char* data, size_t length) {
            if (body.size() + length > kMaxPayloadBytes) return false;
            body.append(data, length);
            return true;
        });
        if (!whole) {
            res.status = 413;
            res.set_content(R"({"ResultCode":4,"Message":"the body is too large"})",
                            "application/json");
            return;
        }
        answer(req, res, std::move(body));
    });
    // The browser asks before sending the Authorization header from another origin.
    s.Options(R"(/dev/[A-Za-z0-9_]+)", [](const httplib::Request&, httplib::Response& res) {
        res.status = 204;
        res.set_header("Access-Control-Allow-Methods", "GET, POST");
        res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
        res.set_header("Access-Control-Max-Age", "600");
    });
    if (!options_.webRoot.empty() && !s.set_mount_point("/", options_.webRoot)) {
        why = "cannot serve " + options_.webRoot + " (not a folder)";
        return false;
    }
    // Whatever httplib answers on its own (no route, a body over its cap, a bad request line)
    // still carries a ResultCode.
    s.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
            if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            const int code = res.status == 413 ? 4 : 1;
            t_resultCode = code;
            res.set_content("{\"ResultCode\":" + std::to_string(code) + "}", "application/json");
            return httplib::Server::HandlerResponse::Handled;
        }));
    if (options_.log) s.set_logger(LogLine);

    if (options_.port == 0) {
        port_ = s.bind_to_any_port(options_.host);
        if (port_ <= 0) {
            why = "cannot listen on " + options_.host;
            return false;
        }
    } else {
        if (!s.bind_to_port(options_.host, options_.port)) {
            why = "cannot listen on " + options_.host + ":" + std::to_string(options_.port);
            return false;
        }
        port_ = options_.port;
    }
    return true;
}

void HttpService::Run() {
    if (server_) server_->listen_after_bind();
}

void HttpService::Stop() {
    if (server_) server_->stop();
}

}  // namespace server
