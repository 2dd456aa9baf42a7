/*
 * Forwards effect sounds to the audio manager, looking it up on each call, so no pointer to it is
 * held here.
 */
#include "effects/simple/EffectSound.h"

#include "core/settings/PlayerSettings.h"
#include "core/audio/AudioManager.h"

namespace {
// Read at each start of a sound; StopLoop needs no volume and goes by name alone.
float effectVolume() { return PlayerSettings::EffectVolume(); }
} // namespace

void EffectSound::Play(const std::string& name) {
    if (name.empty()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(name, effectVolume());
}

void EffectSound::PlayLoop(const std::string& name) {
    if (name.empty()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayLoopSound(name, effectVolume());
}

void EffectSound::StopLoop(const std::string& name) {
    if (name.empty()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->StopLoopSound(name);
}
