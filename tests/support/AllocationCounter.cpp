/*
 * Replaces malloc with a version that counts calls while armed and passes each on to glibc; where
 * that cannot be done, Available returns false and the count stays 0.
 */
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OVERHAWK_NO_MALLOC_COUNT 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define OVERHAWK_NO_MALLOC_COUNT 1
#endif

namespace {
std::atomic<bool> g_armed{false};
std::atomic<int> g_count{0};
}  // namespace

#if !defined(OVERHAWK_NO_MALLOC_COUNT) && defined(__GLIBC__)
extern "C" void* __libc_malloc(std::size_t n);
// Interposes glibc's malloc for this executable and the libraries it loads.
extern "C" void* malloc(std::size_t n) {
    if (g_armed.load(std::memory_order_relaxed)) g_count.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(n);
}
namespace alloc_count {
bool Available() {
    return true;
}
}  // namespace alloc_count
#else
namespace alloc_count {
bool Available() {
    return false;
}
}  // namespace alloc_count
#endif

namespace alloc_count {
void Arm() {
    // Zeroed before arming: in the other order, an allocation counted in between would be lost.
    g_count = 0;
    g_armed = true;
}
int Disarm() {
    g_armed = false;
    return g_count.load();
}
}  // namespace alloc_count
