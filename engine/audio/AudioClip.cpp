#include "engine/audio/AudioClip.h"

#include "engine/app/Services.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/resource/Resources.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <filesystem>
#include <unordered_map>

namespace eng {
namespace {
// By full file path, so that a changed data folder never answers a stale clip.
std::unordered_map<std::string, std::shared_ptr<AudioClip>>& audioClipCache() {
    static std::unordered_map<std::string, std::shared_ptr<AudioClip>> c;
    return c;
}

// The mixer converts a file to the device's format in a buffer sized for its widest step (a
// 22050 Hz mono file: 16 times the file, of which the sound is 4): the chunk keeps a buffer
// of the sound's own size.
void keepOnlyTheSamples(Mix_Chunk& chunk) {
    if (!chunk.allocated || !chunk.abuf || chunk.alen == 0) return;
    auto* exact = static_cast<Uint8*>(SDL_malloc(chunk.alen));
    if (!exact) return;
    SDL_memcpy(exact, chunk.abuf, chunk.alen);
    SDL_free(chunk.abuf);
    chunk.abuf = exact;
}
} // namespace

std::shared_ptr<AudioClip> AudioClip::load(std::string_view path) {
    if (path.empty() || !Audio::isOpen()) return nullptr;
    auto file = Resources::locate("Audio/" + std::string(path), {".wav", ".ogg", ""});
    if (!file) return nullptr;
    auto& c = audioClipCache();
    if (auto it = c.find(*file); it != c.end()) return it->second;
    auto bytes = readFile(*file);
    if (!bytes) {
        logError("sound clip unreadable: {}", path);
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        logError("sound clip {} cannot be decoded: {}", path, Mix_GetError());
        return nullptr;
    }
    keepOnlyTheSamples(*chunk);
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->m_chunk = chunk;
    clip->m_path = std::string(path);
    clip->m_name = std::filesystem::path(clip->m_path).stem().string();
    double bytesPerSecond = double(Audio::frequency()) * Audio::outputChannels() * Audio::bytesPerSample();
    clip->m_length = bytesPerSecond > 0 ? static_cast<float>(chunk->alen / bytesPerSecond) : 0.f;
    c[*file] = clip;
    return clip;
}

void AudioClip::clearCache() { audioClipCache().clear(); }

size_t AudioClip::unloadUnused() {
    return std::erase_if(audioClipCache(), [](const auto& entry) { return entry.second.use_count() == 1; });
}

AudioClip::~AudioClip() {
    // Halts any channel still playing it; safe after the mixer closed.
    if (m_chunk) Mix_FreeChunk(m_chunk);
}

ENG_SERVICE_RESET(AudioClip, AudioClip::clearCache)

} // namespace eng
