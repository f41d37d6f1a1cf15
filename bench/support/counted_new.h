#pragma once
// Counts the allocations of a benchmark program through the global operator new, which this header
// replaces: include it in exactly one source file of the program (each file of bench/ is a program
// of its own). What SDL and the C library allocate with malloc is not seen here; the game's
// allocation benchmark counts at malloc for that (bench_game_allocs).

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> g_allocations{0};

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// GCC takes the free() of what the replaced operator new got from malloc for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
