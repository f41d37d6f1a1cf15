#include "platform/scene/routine.h"

#include <exception>
#include <string>

#include "platform/app/debug.h"
#include "platform/time/time.h"

namespace platform {

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("routine: ended by an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("routine: ended by an unknown exception");
    }
    wait = Wait::None;
}

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define DASH_ROUTINE_POOL 0  // the address sanitizer checks each frame on its own
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DASH_ROUTINE_POOL 0
#endif
#endif
#ifndef DASH_ROUTINE_POOL
#define DASH_ROUTINE_POOL 1
#endif

#if DASH_ROUTINE_POOL
// Frames are rounded up to 64 bytes; up to 4 KiB each size has its own list of freed frames,
// linked through the frames themselves. Larger frames go straight to the heap. The lists keep at
// most as many frames as were alive at once, and are per thread (routines run on the thread that
// starts them).
constexpr std::size_t kGrain = 64;
constexpr std::size_t kPooledSizes = 64;  // 64 B .. 4 KiB

struct FreeFrame {
    FreeFrame* next;
};

thread_local FreeFrame* t_free[kPooledSizes] = {};

std::size_t SizeClass(std::size_t size) {
    return (size + kGrain - 1) / kGrain - 1;
}
#endif

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
#if DASH_ROUTINE_POOL
    const std::size_t k = SizeClass(size);
    if (k < kPooledSizes) {
        if (FreeFrame* f = t_free[k]) {
            t_free[k] = f->next;
            return f;
        }
        return ::operator new((k + 1) * kGrain);
    }
#endif
    return ::operator new(size);
}

void Routine::promise_type::operator delete(void* frame,
                                            [[maybe_unused]] std::size_t size) noexcept {
#if DASH_ROUTINE_POOL
    const std::size_t k = SizeClass(size);
    if (k < kPooledSizes) {
        auto* f = static_cast<FreeFrame*>(frame);
        f->next = t_free[k];
        t_free[k] = f;
        return;
    }
#endif
    ::operator delete(frame);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

void Seconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::Wait::ScaledTime;
    p.wakeAt = Time::time() + sec;
}

void RealSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::Wait::RealTime;
    p.wakeAt = Time::unscaledTime() + sec;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::Wait::NextFrame;
    p.frame = Time::frameCount();
}

void EndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::Wait::EndOfFrame;
}

void Until::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = Routine::Wait::Until;
    p.until = std::move(predicate);
}

}  // namespace platform
