#pragma once
// Runs write jobs either at once on the caller's thread or on one thread of its own, so a save
// costs the frame that asks for it no disk time (the atomic write, its fsyncs and the read-back
// take milliseconds; the frame has 16).
//
// At most one job runs at a time and at most one waits: a job handed over while another waits
// replaces it (only the newest state of the store is worth writing). Wait() returns once
// nothing is queued or running, so whoever quits can be sure the last state is on disk. Jobs
// report through what they capture; the queue itself knows nothing of files.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace platform {

class WriteQueue {
  public:
    // `threaded` false: Submit runs the job before it returns (tests, tools).
    explicit WriteQueue(bool threaded);
    // Waits for the queued and running jobs, then stops the thread.
    ~WriteQueue();
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;

    bool threaded() const { return threaded_; }
    void Submit(std::function<void()> job);
    void Wait();
    // True while a job is queued or running.
    bool busy() const;

  private:
    static void Run(const std::function<void()>& job);
    void Loop();

    const bool threaded_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<std::function<void()>> pending_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: started once the members it uses exist
};

}  // namespace platform
