/*
 * Stands in for the C library's allocation functions: each entry point passes through Count, which
 * raises one process-wide total and may call a hook, and then forwards to the library's internal
 * function. A benchmark reads the total through HeapAllocations, while a static object can write
 * it to a file at exit.
 */
#include "support/heap_counter.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

// The C library's own allocator, under its internal names.
extern "C" {
// Forwarding to these names keeps the replacements below from calling themselves without end.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
void __libc_free(void* p);
}

namespace {

std::atomic<int64_t> g_count{0};
std::atomic<bench::HeapHook> g_hook{nullptr};
// Initial-exec: reading it must not allocate, also when this is a preloaded library.
__attribute__((tls_model("initial-exec"))) thread_local bool t_inHook = false;

// The total rises before the hook is considered, so allocations made inside the hook are counted
// too but do not call it again. The flag is per thread, so one thread's hook does not silence
// another's.
inline void Count() {
    g_count.fetch_add(1, std::memory_order_relaxed);
    // The pointer is loaded once into a local, so clearing the hook from another thread cannot
    // turn it null between the test and the call.
    if (bench::HeapHook hook = g_hook.load(std::memory_order_relaxed);
        hook != nullptr && !t_inHook) {
        t_inHook = true;
        hook();
        t_inHook = false;
    }
}

// Writes the total at exit when DASHLINE_HEAP_COUNT_OUT names a file (the preloaded form).
struct ReportAtExit {
    // Runs when static objects are destroyed. The total is read after fopen, so what fopen
    // allocates is included.
    ~ReportAtExit() {
        const char* out = std::getenv("DASHLINE_HEAP_COUNT_OUT");
        if (out == nullptr || *out == '\0') return;
        if (std::FILE* f = std::fopen(out, "w")) {
            std::fprintf(f, "%lld\n", static_cast<long long>(g_count.load()));
            std::fclose(f);
        }
    }
} g_reportAtExit;

}  // namespace

namespace bench {
int64_t HeapAllocations() {
    return g_count.load(std::memory_order_relaxed);
}
void SetHeapHook(HeapHook hook) {
    g_hook.store(hook);
}
}  // namespace bench

extern "C" {

void* malloc(size_t size) {
    Count();
    return __libc_malloc(size);
}
void free(void* p) {
    __libc_free(p);
}
void* calloc(size_t count, size_t size) {
    Count();
    return __libc_calloc(count, size);
}
// Counts as one allocation even when the block is resized in place.
void* realloc(void* p, size_t size) {
    Count();
    return __libc_realloc(p, size);
}
void* memalign(size_t alignment, size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    // A power of two no smaller than a pointer is also a multiple of its size, so these two tests
    // are enough. With 8-byte pointers 4 fails the first, 24 the second (24 & 23 is 16), and 16
    // passes. Rejected calls are not counted.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    Count();
    void* p = __libc_memalign(alignment, size);
    // Errors come back as the return value and leave *out untouched; a null result for size 0 is a
    // success.
    if (p == nullptr && size != 0) return ENOMEM;
    *out = p;
    return 0;
}
void* valloc(size_t size) {
    Count();
    return __libc_valloc(size);
}
void* pvalloc(size_t size) {
    Count();
    return __libc_pvalloc(size);
}

}  // extern "C"
