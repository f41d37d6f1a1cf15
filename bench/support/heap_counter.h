#pragma once
// Every heap allocation of the process counted where it is made: malloc, calloc, realloc,
// memalign, posix_memalign, aligned_alloc, valloc and pvalloc are replaced (the C library lets a
// program interpose them), so SDL's, the C library's own and operator new's (which calls malloc)
// are all seen. Freeing is not counted.
//
// Linked into a benchmark program as an object (support/heap_counter.cpp), or preloaded into the
// shipped game as `libdashline_heap_count.so`:
//   DASHLINE_HEAP_COUNT_OUT=/tmp/n.txt LD_PRELOAD=build/release/bench/libdashline_heap_count.so
//   dashline ...
// writes the process's total at exit. Two runs of different lengths give the allocations a frame
// as the difference of their totals over the difference of their frames (start-up cancels out).

#include <cstdint>

namespace bench {

// Allocations made so far by the whole process (every thread).
int64_t HeapAllocations();

// While set, each allocation of this thread is also handed to the hook (the benchmark's
// tracer); the hook runs with itself switched off, so it may allocate.
using HeapHook = void (*)();
void SetHeapHook(HeapHook hook);

}  // namespace bench
