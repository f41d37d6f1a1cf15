/*
 * Passes jobs from the submitting thread to Loop through one slot, pending_, which mutex_ guards
 * together with running_ and stopping_. Submit fills the slot and signals wake_; Loop empties it,
 * runs the job and signals idle_, on which Wait sleeps. Without a thread, Submit runs the job
 * itself, so Wait has nothing to wait for.
 */
#include "platform/store/write_queue.h"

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
        job();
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

void WriteQueue::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        // A job still queued at shutdown is written before the thread ends.
        if (!pending_) return;
        std::function<void()> job = std::move(*pending_);
        pending_.reset();
        running_ = true;
        // Released so that Submit can queue the next job during a slow one; running_ keeps Wait
        // blocked meanwhile.
        lock.unlock();
        job();
        lock.lock();
        running_ = false;
        if (!pending_) idle_.notify_all();
    }
}

}  // namespace platform
