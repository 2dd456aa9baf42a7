#pragma once
#include "engine/app/Engine.h"

#include <cstddef>

namespace eng {

// Hands the heap's freed pages back to the system in a frame in which the scene gained or
// lost many components since the last time (a room, a map or a page came or went), and again
// once it has been quiet for a while, so what the load freed in its last frames goes too. The
// allocator keeps freed memory for reuse, and the pieces a room leaves between live blocks
// stay resident for good otherwise, so every room and page ever loaded would add to the
// game's size. Started with the engine; runs after the deferred destroys.
class HeapTrim : public EngineSystem {
public:
    // Components that must come or go before the next trim.
    static constexpr size_t kComponentSwing = 256;
    // Frames without such a swing before the trim.
    static constexpr int kSettleFrames = 90;

    static void install();
    static void uninstall();
    static HeapTrim& instance();
    // Frees what the allocator can give back now; false where the platform has no way.
    static bool releaseFreed();

    int order() const override { return 1000; }
    void endFrame() override;
    // Trims done since the start (tests read it).
    int trims() const { return m_trims; }
    void reset();

private:
    size_t m_lastCount = 0;
    int m_quietFrames = -1;  // frames since the last swing; -1 while none waits
    int m_trims = 0;
};

} // namespace eng
