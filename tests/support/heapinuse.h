#pragma once
// The bytes the process's heap holds handed out now. Under AddressSanitizer its allocator
// counts exactly what the program holds (freed blocks waiting in its quarantine are not in
// use); otherwise glibc's statistics of its main arena do, where the blocks each thread keeps
// for reuse count as in use until that cache is full.
#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KES_HEAP_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KES_HEAP_ASAN 1
#endif

#ifdef KES_HEAP_ASAN
// The sanitizer runtime's own count (g++ ships no header declaring it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace kes::test {

#ifdef KES_HEAP_ASAN
constexpr bool kHeapCountsLiveBytesOnly = true;
#else
constexpr bool kHeapCountsLiveBytesOnly = false;
#endif

inline std::size_t HeapInUse()
{
#ifdef KES_HEAP_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

} // namespace kes::test
