#pragma once
// How many objects of a class are alive, kept as they are made and destroyed, so reading it
// costs nothing however large the scene (a scan of every object would cost a frame's worth).
// A component class counts itself by deriving from LiveCounted<itself>; derived classes are
// counted with their base. Counts are per thread: a world and its objects live on one thread,
// and balance runs step several worlds on threads of their own.

#include <cstddef>

namespace platform {

template <class T>
class LiveCounted {
  public:
    // Instances of T (and of classes derived from it) alive on this thread, active or not.
    static size_t Live() { return count_; }

  protected:
    LiveCounted() { ++count_; }
    LiveCounted(const LiveCounted&) { ++count_; }
    LiveCounted& operator=(const LiveCounted&) = default;
    ~LiveCounted() { --count_; }

  private:
    static inline thread_local size_t count_ = 0;
};

}  // namespace platform
