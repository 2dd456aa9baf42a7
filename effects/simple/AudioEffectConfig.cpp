#include "effects/simple/AudioEffectConfig.h"

#include "effects/simple/AudioEffect.h"

ENG_REGISTER_CONFIG(AudioEffectConfig, "AudioEffectConfig");

void AudioEffectConfig::read(const eng::Fields& f) {
    EffectBaseConfig::read(f);
    f.get("ifLoop", ifLoop);
    f.get("audioPathArray", audioPathArray);
}

void AudioEffectConfig::ApplyConfigData(eng::Tracked* obj) {
    EffectBaseConfig::ApplyConfigData(obj);
    auto* e = dynamic_cast<AudioEffect*>(obj);
    if (!e) return;
    e->ifLoop = ifLoop;
    e->audioPathArray = audioPathArray;
}

std::shared_ptr<eng::Tracked> AudioEffectConfig::GetTargetInstance(int) { return MakeInstance<AudioEffect>(); }
