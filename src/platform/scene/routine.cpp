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
