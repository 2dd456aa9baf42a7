#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/object/Ref.h"

#include <functional>

// One pooled sound source of the sound service: the engine source on its own child object,
// the volume it was started with and an optional per-frame callback while it plays.
class GameAudioSource {
public:
    using UpdateFunc = std::function<void(eng::AudioSource*)>;

    explicit GameAudioSource(eng::AudioSource* source) : m_AudioSource(source) {}

    void SetUpdateFuc(UpdateFunc fuc) { UpdateAudioSource = std::move(fuc); }
    eng::AudioSource* source() const { return m_AudioSource.get(); }

    eng::Ref<eng::AudioSource> m_AudioSource;
    // Run late in every frame while the source plays, after the stored volume is applied.
    UpdateFunc UpdateAudioSource;
    float volum = 1.f;
};
