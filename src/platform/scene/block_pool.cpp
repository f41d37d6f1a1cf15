/*
 * Serves small blocks from per-thread free lists and falls back to the heap when a list is empty
 * or the size is too large. PoolFree pushes a block on the list of its size class, and
 * PoolAllocate pops the latest one. With the pool compiled out, both go straight to the heap.
 */
#include "platform/scene/block_pool.h"

#include <new>

namespace platform {
namespace {

#if defined(__SANITIZE_ADDRESS__)
#define DASH_SCENE_BLOCK_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DASH_SCENE_BLOCK_POOL 0
#endif
#endif
#ifndef DASH_SCENE_BLOCK_POOL
#define DASH_SCENE_BLOCK_POOL 1
#endif

#if DASH_SCENE_BLOCK_POOL
constexpr std::size_t kBlockGrain = 16;
constexpr std::size_t kBlockSizes = 128;  // 16 B .. 2 KiB

struct FreeBlock {
    FreeBlock* next;
};

thread_local FreeBlock* t_freeBlocks[kBlockSizes] = {};
thread_local std::size_t t_freeBlockCount = 0;

std::size_t BlockClass(std::size_t size) {
    // Sizes 0 to 16 give class 0, 17 gives 1 and 2048 gives 127; 2049 gives 128, which is past the
    // lists.
    return size == 0 ? 0 : (size + kBlockGrain - 1) / kBlockGrain - 1;
}
#endif

}  // namespace

void* PoolAllocate(std::size_t size) {
#if DASH_SCENE_BLOCK_POOL
    const std::size_t k = BlockClass(size);
    if (k < kBlockSizes) {
        if (FreeBlock* b = t_freeBlocks[k]) {
            t_freeBlocks[k] = b->next;
            --t_freeBlockCount;
            return b;
        }
        // The full class size is taken, since a block first asked for as 20 bytes may later serve
        // a request for 32.
        return ::operator new((k + 1) * kBlockGrain);
    }
#endif
    return ::operator new(size);
}

void PoolFree(void* block, [[maybe_unused]] std::size_t size) noexcept {
    if (block == nullptr) return;
#if DASH_SCENE_BLOCK_POOL
    // The size must fall in the class the block was allocated with, or a later request could
    // receive too small a block.
    const std::size_t k = BlockClass(size);
    if (k < kBlockSizes) {
        auto* b = static_cast<FreeBlock*>(block);
        b->next = t_freeBlocks[k];
        t_freeBlocks[k] = b;
        ++t_freeBlockCount;
        return;
    }
#endif
    ::operator delete(block);
}

std::size_t PoolFreeBlocks() {
#if DASH_SCENE_BLOCK_POOL
    return t_freeBlockCount;
#else
    return 0;
#endif
}

}  // namespace platform
