#include "engine/app/HeapTrim.h"

#include "engine/object/Scene.h"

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

void HeapTrim::reset() {
    m_lastCount = Scene::current().componentCount();
    m_quietFrames = -1;
}

void HeapTrim::endFrame() {
    const size_t now = Scene::current().componentCount();
    const size_t swing = now > m_lastCount ? now - m_lastCount : m_lastCount - now;
    if (swing >= kComponentSwing) {
        // Now for what the last room or page left, and again once the load is over.
        m_lastCount = now;
        m_quietFrames = 0;
        if (releaseFreed()) ++m_trims;
        return;
    }
    if (m_quietFrames < 0 || ++m_quietFrames < kSettleFrames) return;
    m_quietFrames = -1;
    if (releaseFreed()) ++m_trims;
}

} // namespace eng
