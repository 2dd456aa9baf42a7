/*
 * Builds a small WAV file in memory, so that a test needs no sound asset.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <string>

namespace testing_support {

// A 22050 Hz mono 16-bit WAV of a quiet sine tone.
inline std::string toneWav(double seconds) {
    auto put = [](std::string& s, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) s.push_back(char((v >> (8 * i)) & 0xff));
    };
    uint32_t samples = uint32_t(seconds * 22050), bytes = samples * 2;
    std::string w = "RIFF";
    // The 36 is what follows the size field before the samples: 4 for WAVE, 24 for the format
    // chunk, 8 for the data header.
    put(w, 36 + bytes, 4);
    w += "WAVEfmt ";
    put(w, 16, 4), put(w, 1, 2), put(w, 1, 2), put(w, 22050, 4), put(w, 44100, 4), put(w, 2, 2), put(w, 16, 2);
    w += "data";
    put(w, bytes, 4);
    // A step of 0.1 radians per sample gives 22050 * 0.1 / 2 pi, about 351 Hz.
    for (uint32_t i = 0; i < samples; ++i) put(w, uint32_t(int16_t(4000 * std::sin(i * 0.1))), 2);
    return w;
}

} // namespace testing_support
