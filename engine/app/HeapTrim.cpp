#include "engine/app/HeapTrim.h"

#include "engine/base/Time.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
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
#if defined(__GLIBC__)
    malloc_trim(0);
    return true;
#else
    return false;
#endif
}

size_t HeapTrim::freedHeld() {
#if defined(__GLIBC__)
    return mallinfo2().fordblks;
#else
    return 0;
#endif
}

void HeapTrim::reset() {
    m_lastCheck = Time::state().realTime;
    m_leftAfterTrim = freedHeld();
}

void HeapTrim::endFrame() {
    const double now = Time::state().realTime;
    if (now - m_lastCheck < kCheckSeconds) return;
    m_lastCheck = now;
    const size_t held = freedHeld();
    // Pieces smaller than a page stay counted after a trim: only new freed memory brings one.
    if (held < kFreedBytes || held - kFreedBytes < m_leftAfterTrim) {
        m_leftAfterTrim = std::min(m_leftAfterTrim, held);
        return;
    }
    if (!releaseFreed()) return;
    ++m_trims;
    m_leftAfterTrim = freedHeld();
}

} // namespace eng
