#pragma once
// A fixed set of database connections shared by the request threads: Take waits (bounded) for
// a free one; the lease gives it back when it goes out of scope. A connection the caller found
// broken is dropped instead (Discard) and made anew on a later Take, so a database that was
// restarted is reconnected without restarting the server.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "server/store.h"

namespace server {

template <class Conn>
class ConnectionPool {
  public:
    using Factory = std::function<std::unique_ptr<Conn>()>;

    ConnectionPool(int size, Factory factory)
        : capacity_(size < 1 ? 1 : size), factory_(std::move(factory)) {}

    class Lease {
      public:
        Lease(ConnectionPool& pool, std::unique_ptr<Conn> conn)
            : pool_(&pool), conn_(std::move(conn)) {}
        Lease(Lease&& other) noexcept
            : pool_(std::exchange(other.pool_, nullptr)), conn_(std::move(other.conn_)) {}
        Lease& operator=(Lease&&) = delete;
        ~Lease() {
            if (pool_) pool_->Give(std::move(conn_));
        }
        Conn& operator*() { return *conn_; }
        Conn* operator->() { return conn_.get(); }
        // The connection is broken: it is closed rather than given back.
        void Discard() { conn_.reset(); }

      private:
        ConnectionPool* pool_;
        std::unique_ptr<Conn> conn_;
    };

    Lease Take() {
        std::unique_lock lock(mutex_);
        if (!ready_.wait_for(lock, std::chrono::seconds(10),
                             [&] { return !free_.empty() || open_ < capacity_; }))
            throw StoreError("no database connection became free within 10 s");
        if (!free_.empty()) {
            auto conn = std::move(free_.back());
            free_.pop_back();
            return Lease(*this, std::move(conn));
        }
        ++open_;
        lock.unlock();
        try {
            return Lease(*this, factory_());
        } catch (...) {
            lock.lock();
            --open_;
            ready_.notify_one();
            throw;
        }
    }

  private:
    void Give(std::unique_ptr<Conn> conn) {
        std::lock_guard lock(mutex_);
        if (conn)
            free_.push_back(std::move(conn));
        else
            --open_;
        ready_.notify_one();
    }

    const int capacity_;
    Factory factory_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<std::unique_ptr<Conn>> free_;
    int open_ = 0;
};

}  // namespace server
