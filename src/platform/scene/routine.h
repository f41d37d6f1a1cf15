#pragma once
// Timed routines: C++20 coroutines owned by the component that starts them.
//
//   Routine Blink() { while (true) { co_await Seconds(0.5f); Toggle(); } }
//   StartRoutine(Blink());
//
// A routine runs at once until its first wait, then resumes in the frame loop (after Update) when
// its wait is over: Seconds waits on scaled time, RealSeconds on unscaled time (the game clock's
// pause does not stop it), NextFrame for the next frame, EndOfFrame for after rendering, Until
// for a predicate. It ends when its body returns, when StopRoutine/StopAllRoutines is called, or
// when its component is disabled or destroyed (the coroutine frame is destroyed then, so locals
// of the routine must not outlive the component they point into). A wait always lasts at least
// into the next pass of the scheduler; no routine resumes twice in one pass.

#if __has_include(<coroutine>)
#include <coroutine>
#else
// The browser build's standard library (emscripten 3.1) has coroutines only under their
// pre-standard name; the compiler finds them there too.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform {

class Routine {
  public:
    enum class Wait : uint8_t { None, NextFrame, EndOfFrame, ScaledTime, RealTime, Until };

    struct promise_type {
        Wait wait = Wait::None;
        double wakeAt = 0;
        int64_t frame = 0;
        std::function<bool()> until;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Coroutine frames come from free lists kept per size (a routine started again, such
        // as a trail's fade each time a ghost shows, reuses the frame of the last one), so that
        // starting a routine in a steady game does not allocate.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

  private:
    Handle handle_;
};

using RoutineId = uint64_t;

// Waits are built as Seconds(0.5f) or Seconds{0.5f}; the constructors keep the first form for
// compilers without parenthesised aggregate initialisation (the browser build's).
struct Seconds {
    constexpr Seconds(float delaySec) noexcept : sec(delaySec) {}
    float sec;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct RealSeconds {
    constexpr RealSeconds(float delaySec) noexcept : sec(delaySec) {}
    float sec;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct Until {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace platform
