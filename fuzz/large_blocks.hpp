// Replaces `new` and `delete` in the fuzzer that includes it, so that large blocks are used again. AddressSanitizer
// maps each one afresh, and the page faults of a song's five megabytes would take most of every run. The blocks still
// come from its `malloc`, with their red zones, and are poisoned while they wait.
#pragma once

#include <sanitizer/allocator_interface.h>
#include <sanitizer/asan_interface.h>

#include <cstdlib>
#include <iterator>
#include <new>
#include <utility>

namespace fuzz {

inline constexpr std::size_t kLargeBlock = 100'000;

struct SpareBlock {
    void* address;
    std::size_t size;
};
inline SpareBlock spare_blocks[16];

inline void* allocate(std::size_t size) {
    if (size < kLargeBlock) return std::malloc(size);
    for (SpareBlock& spare : spare_blocks) {
        if (spare.size != size) continue;
        ASAN_UNPOISON_MEMORY_REGION(spare.address, size);
        return std::exchange(spare, {}).address;
    }
    return std::malloc(size);
}

inline void release(void* address) {
    static std::size_t oldest = 0;
    const std::size_t size = address ? __sanitizer_get_allocated_size(address) : 0;
    if (size < kLargeBlock) return std::free(address);

    ASAN_POISON_MEMORY_REGION(address, size);
    SpareBlock& spare = spare_blocks[oldest++ % std::size(spare_blocks)];
    std::free(std::exchange(spare, {address, size}).address);
}

}  // namespace fuzz

void* operator new(std::size_t size) { return fuzz::allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return fuzz::allocate(size); }
void operator delete(void* address) noexcept { fuzz::release(address); }
void operator delete(void* address, std::size_t) noexcept { fuzz::release(address); }
