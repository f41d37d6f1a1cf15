#pragma once
// Result<T>: a value or the SerialError that stopped it (an `expected` for C++20).
//
// Test with ok() (or contextual bool) before calling value(); value() on an error and error() on
// a value are our own bugs and assert.

#include <utility>
#include <variant>

#include "platform/app/debug.h"
#include "platform/serial/serial_error.h"

namespace platform::serial {

template <class T>
class [[nodiscard]] Result {
  public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(SerialError error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & {
        DASH_ASSERT(ok(), "serial: value() of a failed result");
        return std::get<0>(state_);
    }
    const T& value() const& {
        DASH_ASSERT(ok(), "serial: value() of a failed result");
        return std::get<0>(state_);
    }
    T&& value() && {
        DASH_ASSERT(ok(), "serial: value() of a failed result");
        return std::get<0>(std::move(state_));
    }
    const SerialError& error() const {
        DASH_ASSERT(!ok(), "serial: error() of a successful result");
        return std::get<1>(state_);
    }

    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

  private:
    std::variant<T, SerialError> state_;
};

}  // namespace platform::serial
