/*
 * Reads a sound asset's base fields and then its loop flag and name list, and passes those
 * settings on to the AudioEffect it makes.
 */
#include "effects/simple/AudioEffectConfig.h"

#include "effects/simple/AudioEffect.h"

ENG_REGISTER_CONFIG(AudioEffectConfig, "AudioEffectConfig");

void AudioEffectConfig::read(const eng::Fields& f) {
    EffectBaseConfig::read(f);
    f.read<AudioEffectSettings>(*this);
}

void AudioEffectConfig::ApplyConfigData(eng::Tracked* obj) { ApplySettings<AudioEffect, AudioEffectSettings>(obj, *this); }

std::unique_ptr<eng::Tracked> AudioEffectConfig::GetTargetInstance(int) { return MakeInstance<AudioEffect>(); }
