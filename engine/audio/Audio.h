#pragma once
#include <cstdint>

namespace eng {

// The sound device (SDL2_mixer). The app installs it once at start-up. Without a usable
// device it falls back to SDL's silent "dummy" driver, so sources still play and end in time.
class Audio {
public:
    // Mixer channels: twelve game sources plus headroom for one-off sources.
    static constexpr int channelCount = 32;

    // Opens the mixer; safe to call again. False (logged) when no sound can be made at all.
    static bool install();
    // Stops every sound, frees the cached clips and closes the mixer.
    static void shutdown();
    static bool isOpen();

    // Output format of the open mixer (0 when closed).
    static int frequency();
    static int outputChannels();
    static int bytesPerSample();

    // A channel held by one source. A held channel whose sound has ended goes to the next
    // source that needs one when no channel is free; the serial tells the old holder.
    struct Lease {
        int channel = -1;
        uint64_t serial = 0;
    };
    // -1 in channel when every channel is busy or the mixer is closed.
    static Lease acquire();
    static bool holds(const Lease& lease);
    static void release(const Lease& lease);
};

} // namespace eng
