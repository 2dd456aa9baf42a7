/*
 * Starts one sound and remembers its name, because a loop is stopped by name.
 */
#include "effects/simple/AudioEffect.h"

#include "combat/battle/BattleTool.h"
#include "effects/simple/EffectSound.h"

void AudioEffect::OnEffectStart(Avatar* carrier) {
    EffectBase::OnEffectStart(carrier);
    // Without this, an empty list would leave an earlier run's name for OnEffectEnd.
    path.clear();
    if (audioPathArray.empty()) return;
    path = audioPathArray[static_cast<size_t>(BattleTool::rng.range(static_cast<int>(audioPathArray.size())))];
    if (ifLoop) EffectSound::PlayLoop(path);
    else EffectSound::Play(path);
}

void AudioEffect::OnEffectEnd() {
    EffectBase::OnEffectEnd();
    if (ifLoop) EffectSound::StopLoop(path);
}
