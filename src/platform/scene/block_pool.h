#pragma once
// Small blocks for the scene's own objects: every scene object and component, and their lists of
// children and components. A block freed goes to a free list of its size and serves the next
// object of that size, so a game that streams track pieces, clouds and labels past the camera,
// making one as it removes another, takes nothing from the heap for them once its pools have
// grown to what it keeps alive at once. The scene still sees each object made and destroyed,
// with every hook; only the memory under it is reused.
//
// Blocks are rounded up to 16 bytes; up to 2 KiB each size has its own list, linked through the
// blocks themselves; larger ones go straight to the heap. The lists are per thread (a world and
// its objects live on one thread) and keep at most as many blocks as were alive at once. Off in
// the address-sanitizer build, which checks each allocation on its own.

#include <cstddef>

namespace platform {

void* PoolAllocate(std::size_t size);
void PoolFree(void* block, std::size_t size) noexcept;
// Blocks this thread keeps on its free lists (for tests).
std::size_t PoolFreeBlocks();

// A standard allocator over the pool, for the scene's small lists.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(PoolAllocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { PoolFree(p, n * sizeof(T)); }
    template <class U>
    friend bool operator==(const PoolAllocator&, const PoolAllocator<U>&) {
        return true;
    }
};

}  // namespace platform
