#include "effects/simple/EffectSound.h"

#include "core/audio/AudioManager.h"
#include "progression/profile/PlayerInfoManager.h"

namespace {
float effectVolume() { return PlayerInfoManager::Instance().m_PlayerInfo.effectVolum; }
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
