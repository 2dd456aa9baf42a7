/*
 * Opens SDL's mixer and shares out its channels. Install tries the default driver and falls back
 * to a silent one, so playback code can run without a device. A channel is lent as a lease, its
 * index plus a serial number, and the lease holds only while the channel still carries that
 * serial.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <array>

namespace eng {
namespace {
struct State {
    bool open = false;
    bool mixInit = false;
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    // Serials keep counting across a shutdown, so a lease from before it cannot match a channel
    // lent later.
    std::array<uint64_t, Audio::channelCount> serial{}; // 0: free
    uint64_t nextSerial = 1;
};
State& audioState() {
    static State s;
    return s;
}

bool openWith(const char* driver) {
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // Balances the init above, so the next attempt starts with the audio subsystem down and
        // can pick another driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}
} // namespace

bool Audio::install() {
    auto& s = audioState();
    if (s.open) return true;
    if (!s.mixInit) {
        s.mixInit = true;
        if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) logWarning("sound: OGG clips are not supported ({})", Mix_GetError());
    }
    if (!openWith(nullptr)) {
        logWarning("sound: no sound device ({}); playing silently", SDL_GetError());
        if (!openWith("dummy")) {
            logError("sound could not start: {}", Mix_GetError());
            return false;
        }
    }
    Mix_AllocateChannels(channelCount);
    int freq = 0, chans = 0;
    Uint16 fmt = 0;
    // The device may have opened with other values than those asked for, so the real ones are read
    // back.
    Mix_QuerySpec(&freq, &fmt, &chans);
    s.frequency = freq;
    s.format = fmt;
    s.channels = chans;
    s.serial.fill(0);
    s.open = true;
    logInfo("sound: {} Hz, {} channels, driver {}", freq, chans, SDL_GetCurrentAudioDriver());
    return true;
}

void Audio::shutdown() {
    auto& s = audioState();
    if (!s.open) return;
    // Channels stop before the clips they may be playing are dropped, and both happen while the
    // mixer is still open.
    Mix_HaltChannel(-1);
    AudioClip::clearCache();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.serial.fill(0);
    s.open = false;
    s.frequency = s.channels = 0;
}

bool Audio::isOpen() { return audioState().open; }
int Audio::frequency() { return audioState().frequency; }
int Audio::outputChannels() { return audioState().channels; }
int Audio::bytesPerSample() { return audioState().open ? SDL_AUDIO_BITSIZE(audioState().format) / 8 : 0; }

Audio::Lease Audio::acquire() {
    auto& s = audioState();
    if (!s.open) return {};
    // Unlent channels go first. Taking over a finished one gives it a new serial, which ends the
    // old lease: if channel 3 was lent with serial 7 and is lent again with 12, holds is false for
    // the first.
    for (int i = 0; i < channelCount; ++i)
        if (s.serial[i] == 0) return {i, s.serial[i] = s.nextSerial++};
    // Every channel is held: take one whose sound has ended.
    for (int i = 0; i < channelCount; ++i)
        if (!Mix_Playing(i)) return {i, s.serial[i] = s.nextSerial++};
    return {};
}

bool Audio::holds(const Lease& l) {
    auto& s = audioState();
    return s.open && l.channel >= 0 && l.channel < channelCount && l.serial != 0 && s.serial[l.channel] == l.serial;
}

void Audio::release(const Lease& l) {
    // A lease that was taken over must not halt the new holder's sound.
    if (!holds(l)) return;
    Mix_HaltChannel(l.channel);
    audioState().serial[l.channel] = 0;
}

} // namespace eng
