#include "engine/app/HeapTrim.h"

#include "engine/base/Time.h"

#include <algorithm>
#include <fstream>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Under the address sanitizer its own allocator holds the heap (gcc and clang say so apart).
#if defined(__SANITIZE_ADDRESS__)
#define HEAP_TRIM_GLIBC_HEAP 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEAP_TRIM_GLIBC_HEAP 0
#endif
#endif
#if !defined(HEAP_TRIM_GLIBC_HEAP) && defined(__GLIBC__)
#define HEAP_TRIM_GLIBC_HEAP 1
#elif !defined(HEAP_TRIM_GLIBC_HEAP)
#define HEAP_TRIM_GLIBC_HEAP 0
#endif

namespace eng {

HeapTrim& HeapTrim::instance() {
    static HeapTrim trim;
    return trim;
}

void HeapTrim::install() {
    instance().reset();
    Engine::addSystem(&instance());
}

void HeapTrim::uninstall() { Engine::removeSystem(&instance()); }

bool HeapTrim::releaseFreed() {
    // Under the address sanitizer a trim reaches nothing.
#if HEAP_TRIM_GLIBC_HEAP
    malloc_trim(0);
    return true;
#else
    return false;
#endif
}

size_t HeapTrim::residentBytes() {
    // statm: total and resident sizes in pages.
    std::ifstream in("/proc/self/statm");
    size_t total = 0, resident = 0;
    if (!(in >> total >> resident)) return 0;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

size_t HeapTrim::freedBytes() {
#if HEAP_TRIM_GLIBC_HEAP
    return mallinfo2().fordblks;
#else
    return 0;
#endif
}

void HeapTrim::reset() {
    m_lastCheck = Time::state().realTime;
    m_residentAfterTrim = residentBytes();
    m_freedAfterTrim = freedBytes();
}

void HeapTrim::endFrame() {
    const double now = Time::state().realTime;
    if (now - m_lastCheck < kCheckSeconds) return;
    m_lastCheck = now;
    const size_t resident = residentBytes(), freed = freedBytes();
    // Smaller after frees without a trim, or with less held freed (reused): the marks follow down.
    if (resident < m_residentAfterTrim + kGrowthBytes && freed < m_freedAfterTrim + kGrowthBytes) {
        m_residentAfterTrim = std::min(m_residentAfterTrim, resident);
        m_freedAfterTrim = std::min(m_freedAfterTrim, freed);
        return;
    }
    trimNow();
}

void HeapTrim::trimNow() {
    if (!releaseFreed()) return;
    ++m_trims;
    m_lastCheck = Time::state().realTime;
    m_residentAfterTrim = residentBytes();
    m_freedAfterTrim = freedBytes();
}

} // namespace eng
