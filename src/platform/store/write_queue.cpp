#include "platform/store/write_queue.h"

#include <exception>
#include <string>

#include "platform/app/debug.h"

namespace platform {

WriteQueue::WriteQueue(bool threaded) : threaded_(threaded) {
    if (threaded_) thread_ = std::thread([this] { Loop(); });
}

WriteQueue::~WriteQueue() {
    if (!threaded_) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void WriteQueue::Submit(std::function<void()> job) {
    if (!threaded_) {
        Run(job);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(job);
    }
    wake_.notify_one();
}

void WriteQueue::Wait() {
    if (!threaded_) return;
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !pending_ && !running_; });
}

bool WriteQueue::busy() const {
    std::lock_guard lock(mutex_);
    return pending_.has_value() || running_;
}

// A job reports its own failures; one that throws anyway must not end the process (an
// exception leaving a thread is std::terminate): it is logged and the queue goes on.
void WriteQueue::Run(const std::function<void()>& job) {
    try {
        job();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("store: a write job failed: ") + e.what());
    } catch (...) {
        Debug::LogError("store: a write job failed");
    }
}

void WriteQueue::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        // A job still queued at shutdown is written before the thread ends.
        if (!pending_) return;
        std::function<void()> job = std::move(*pending_);
        pending_.reset();
        running_ = true;
        lock.unlock();
        Run(job);
        lock.lock();
        running_ = false;
        if (!pending_) idle_.notify_all();
    }
}

}  // namespace platform
