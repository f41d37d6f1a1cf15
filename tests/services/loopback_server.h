/*
 * The constructor opens the listening socket and starts the thread, which waits in steps of 20 ms
 * so that it notices the stop flag soon. A request is stored before its reply is sent, so a client
 * that has its answer will find the request in `requests()`. Destruction sets the flag, joins the
 * thread and closes the socket, in that order.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for the web client tests: a thread that accepts connections one
// by one, keeps each request it read, and answers every one with the same canned reply (or, with
// `silent`, holds the connection without answering until it is stopped). No outside network.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace services_test {

class LoopbackServer {
  public:
    explicit LoopbackServer(std::string reply, bool silent = false)
        : reply_(std::move(reply)), silent_(silent) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free one, so tests running side by side don't collide;
        // getsockname then tells which it was.
        addr.sin_port = 0;
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        // Listening starts before the thread does, so a client that connects early waits in the
        // queue and is not refused.
        listen(fd_, 8);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    ~LoopbackServer() {
        // The socket is closed only after the join, because the thread polls and accepts on it
        // until then.
        stop_ = true;
        thread_.join();
        close(fd_);
    }
    // "http://127.0.0.1:<port>"
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    // A whole reply with a status line, headers and `body`.
    static std::string Reply(const std::string& body, int status = 200, bool withLength = true) {
        std::string head =
            "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: application/json\r\n";
        // Without the length, the client can tell the body's end only by the connection closing.
        if (withLength) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        return head + "Connection: close\r\n\r\n" + body;
    }

  private:
    bool Wait(int fd) {
        pollfd p{fd, POLLIN, 0};
        // False on a timeout or an error; callers loop and look at `stop_` again.
        return poll(&p, 1, 20) > 0;
    }
    void Run() {
        while (!stop_) {
            if (!Wait(fd_)) continue;
            const int c = accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            std::string request = ReadRequest(c);
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(request);
            }
            // A silent server stays with its first connection until it is stopped and accepts no
            // other.
            if (silent_) {
                while (!stop_) Wait(c);
            } else {
                for (size_t sent = 0; sent < reply_.size();) {
                    const ssize_t n =
                        send(c, reply_.data() + sent, reply_.size() - sent, MSG_NOSIGNAL);
                    if (n <= 0) break;
                    sent += static_cast<size_t>(n);
                }
            }
            close(c);
        }
    }
    std::string ReadRequest(int c) {
        std::string in;
        char buf[4096];
        // npos means the headers aren't complete yet. If they end at 100 and announce 20 bytes,
        // `need` becomes 100 + 4 + 20 = 124; without a Content-Length the request ends with its
        // headers. A client that closes early leaves what was read so far.
        size_t need = std::string::npos;
        while (!stop_ && (need == std::string::npos || in.size() < need)) {
            if (!Wait(c)) continue;
            const ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            in.append(buf, static_cast<size_t>(n));
            const size_t end = in.find("\r\n\r\n");
            if (end != std::string::npos && need == std::string::npos) {
                size_t length = 0;
                if (const size_t at = in.find("Content-Length: ");
                    at != std::string::npos && at < end)
                    length = std::stoul(in.substr(at + 16));
                need = end + 4 + length;
            }
        }
        return in;
    }

    std::string reply_;
    bool silent_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> requests_;
};

}  // namespace services_test
