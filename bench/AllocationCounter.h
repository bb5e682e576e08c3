#pragma once
// Counts the C++ heap allocations of a benchmark program: include it in exactly one source
// file of the program, since it replaces the global operator new and delete. The counts do
// not see C allocations (malloc) such as a graphics driver's own.

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long> allocations{0};
inline long AllocationCount() { return allocations.load(std::memory_order_relaxed); }
}  // namespace bench

// The replacement pair below is malloc/free on purpose; GCC cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
