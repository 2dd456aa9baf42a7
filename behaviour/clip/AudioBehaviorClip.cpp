/*
 * Plays one sound as its window opens, at a volume worked out then: factor 0.5 and effect volume
 * 0.8 give 0.4. An empty name or no audio manager means silence.
 */
#include "behaviour/clip/AudioBehaviorClip.h"

#include "core/settings/PlayerSettings.h"
#include "core/audio/AudioManager.h"

ENG_REGISTER_CONFIG(AudioBehaviorClip, "AudioBehaviorClip");

void AudioBehaviorClip::read(const eng::Fields& f) {
    f.get("audioName", audioName);
    f.get("baseVolumFactor", baseVolumFactor);
}

void AudioBehaviorClip::OnClipStart(BattleBehavior&, BehaviorClipState&) {
    if (audioName.empty()) return;
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySound(audioName, baseVolumFactor * PlayerSettings::EffectVolume());
}
