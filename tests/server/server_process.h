#pragma once
// A dashline-server process for tests and the load benchmark: started on a free loopback port
// with a database URL, its port read from its first line, stopped with a signal of the
// caller's choice. Loopback only: every test and benchmark talks to 127.0.0.1.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace server::test {

class ServerProcess {
  public:
    // `extra`: further arguments (--threads 16, --trust-proxy 127.0.0.1, ...).
    ServerProcess(const std::string& binary, const std::string& dbUrl,
                  std::vector<std::string> extra = {}, const std::string& logFile = "/dev/null")
        : binary_(binary), dbUrl_(dbUrl), extra_(std::move(extra)), logFile_(logFile) {}
    ~ServerProcess() {
        if (pid_ > 0) Stop(SIGKILL);
    }
    ServerProcess(const ServerProcess&) = delete;

    // Starts it and waits for its "listening" line (at most 30 s); false when it did not come.
    bool Start(int port = 0) {
        int out[2];
        if (pipe(out) != 0) return false;
        std::vector<std::string> args{binary_, "--listen", "127.0.0.1:" + std::to_string(port),
                                      "--db", dbUrl_};
        args.insert(args.end(), extra_.begin(), extra_.end());
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            const int log = ::open(logFile_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            if (log >= 0) dup2(log, 2);
            close(out[0]);
#ifdef DASHLINE_SERVER_LSAN_SUPPRESSIONS
            setenv("LSAN_OPTIONS", "suppressions=" DASHLINE_SERVER_LSAN_SUPPRESSIONS, 1);
#endif
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(binary_.c_str(), argv.data());
            _exit(127);
        }
        close(out[1]);
        std::string line;
        char c;
        while (line.size() < 400 && ::read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        // "dashline-server: listening on http://127.0.0.1:PORT (...)"
        const auto at = line.find("127.0.0.1:");
        if (at == std::string::npos) return false;
        port_ = std::atoi(line.c_str() + at + 10);
        return port_ > 0;
    }

    // Sends `sig` and waits for the exit; the exit status (or 128 + signal).
    int Stop(int sig = SIGTERM) {
        if (pid_ <= 0) return -1;
        kill(pid_, sig);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    void Signal(int sig) {
        if (pid_ > 0) kill(pid_, sig);
    }
    // Waits up to `seconds` for the process to end by itself; its status, or -1 if it did not.
    int WaitExit(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

    int port() const {
        return port_;
    }

  private:
    std::string binary_, dbUrl_;
    std::vector<std::string> extra_;
    std::string logFile_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace server::test
