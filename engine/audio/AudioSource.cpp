/*
 * Plays a clip on a mixer channel leased from Audio. play() keeps a held lease or acquires one,
 * then starts the clip's chunk there, and stop() gives the lease back. A channel whose sound has
 * ended may pass to another source, so the channel is touched only after Audio::holds confirms the
 * lease or a new one is acquired. load() sets clip, volume and loop from template fields and
 * starts nothing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"

#include <SDL2/SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace eng {

ENG_REGISTER_COMPONENT(AudioSource, "AudioSource");

namespace {
// Scales 0..1 to SDL_mixer's 0..128, so 0.5 gives 64.
int mixVolume(float v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }
} // namespace

AudioSource::~AudioSource() { Audio::release(m_lease); }

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_clip) return;
    stop();
    m_clip = std::move(clip);
}

void AudioSource::setVolume(float v) {
    // std::clamp lets NaN through, so a value that is not finite becomes silence, +infinity
    // included.
    m_volume = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
    if (Audio::holds(m_lease)) Mix_Volume(m_lease.channel, mixVolume(m_volume));
}

void AudioSource::play() {
    if (!m_clip || !m_clip->chunk()) {
        stop();
        return;
    }
    if (!isActiveAndEnabled()) {
        logWarning("sound source on {} is not active: {} not played", object() ? object()->name() : "?", m_clip->path());
        return;
    }
    if (!Audio::holds(m_lease)) m_lease = Audio::acquire();
    if (m_lease.channel < 0) {
        if (Audio::isOpen()) logWarning("sound: every mixer channel is busy, {} not played", m_clip->path());
        return;
    }
    Mix_HaltChannel(m_lease.channel);
    // Set on each play, since the channel may still carry its previous holder's volume.
    Mix_Volume(m_lease.channel, mixVolume(m_volume));
    if (Mix_PlayChannel(m_lease.channel, m_clip->chunk(), m_loop ? -1 : 0) < 0) {
        logError("sound: {} could not be played: {}", m_clip->path(), Mix_GetError());
        Audio::release(m_lease);
        m_lease = {};
    }
}

void AudioSource::stop() {
    Audio::release(m_lease);
    m_lease = {};
}

bool AudioSource::isPlaying() const {
    // Mix_GetChunk still returns the last chunk after it has ended, so Mix_Playing is needed too.
    return m_clip && Audio::holds(m_lease) && Mix_Playing(m_lease.channel) != 0 &&
           Mix_GetChunk(m_lease.channel) == m_clip->chunk();
}

void AudioSource::load(const nlohmann::json& f, TemplateContext& ctx) {
    if (auto it = f.find("clip"); it != f.end() && it->is_string()) {
        auto clip = AudioClip::load(it->get<std::string>());
        if (!clip) logWarning("template {}: sound clip {} not found", ctx.name, it->get<std::string>());
        setClip(std::move(clip));
    }
    const Fields fields(f, ctx.name);
    if (float volume = 0.f; fields.get("volume", volume)) setVolume(volume);
    fields.get("loop", m_loop);
}

} // namespace eng
