#pragma once
#include "engine/app/Engine.h"

#include <cstddef>

namespace eng {

// Hands the heap's freed pages back to the system. The allocator keeps freed memory for
// reuse, and what a room, a page or the shader compiler frees between live blocks would stay
// resident for good, so every room ever loaded would add to the game's size. Once a second of
// real time, when the process has grown by enough since the last trim, the freed pages are
// given back; so are they when the heap's freed bytes have grown by as much (a map left frees
// what it held without the process growing). Started with the engine; runs after the deferred
// destroys.
class HeapTrim : public EngineSystem {
public:
    static constexpr double kCheckSeconds = 1.0;
    // Growth of the resident size, or of the heap's freed bytes, since the last trim that
    // brings the next one.
    static constexpr size_t kGrowthBytes = size_t{16} << 20;

    static void install();
    static void uninstall();
    static HeapTrim& instance();
    // Frees what the allocator can give back now; false where the platform has no way.
    static bool releaseFreed();
    // The process's resident bytes (0 where the platform does not say).
    static size_t residentBytes();
    // Bytes the heap holds freed, kept for reuse (0 where the platform does not say).
    static size_t freedBytes();

    int order() const override { return 1000; }
    void endFrame() override;
    // Trims at once and takes the marks anew: for the end of a load, whose short-lived memory
    // is all freed by then.
    void trimNow();
    // Trims done since the start (tests read it).
    int trims() const { return m_trims; }
    void reset();

private:
    double m_lastCheck = 0.0;
    size_t m_residentAfterTrim = 0;
    size_t m_freedAfterTrim = 0;
    int m_trims = 0;
};

} // namespace eng
