#pragma once
#include "core/audio/GameAudioSource.h"
#include "core/singleton/MonoSingleton.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {
class AudioClip;
}

// Plays every sound and music through a fixed set of pooled sources on child objects: a request
// takes the oldest free source, finished sources come back late in the frame. Clips are cached
// by name ("folder/clip" below the resource folder "Audio"). The battle music follows the
// profile's music volume while it plays.
class AudioManager : public MonoSingleton<AudioManager> {
public:
    int MixSoundNum = 12;
    // Read by nothing.
    float volumeFadeThreshold = 5.f;
    float volumeFadeSmooth = 15.f;
    eng::Ref<eng::Object> logicAudioListenerPos;
    std::string curEnviromentName;

    std::unordered_map<std::string, std::shared_ptr<eng::AudioClip>> audioCilpDic;
    std::deque<GameAudioSource*> SoundSourceQueue;
    std::deque<GameAudioSource*> SoundSourcePlayingQueue;
    // The current battle track; empty until the first PlayBgm.
    std::string curBgmName;

    // One shot on the oldest free source; with no free source or no name it is logged and dropped.
    void PlaySound(const std::string& audioClipName, float volume,
                   const std::function<void(eng::AudioSource*)>& callback = nullptr);
    // Looped; nothing when that clip already plays or no source is free.
    void PlayLoopSound(const std::string& audioClipName, float volume,
                       const std::function<void(GameAudioSource*)>& callback = nullptr);
    // Frees every source in use whose clip has the name's part after the first '/' (the whole
    // name when it has none).
    void StopLoopSound(const std::string& audioClipName);
    // Frees every source in use; curBgmName stays.
    void StopAll();
    // Stops the current battle track and loops the next one at the profile's music volume.
    void PlayBgm();
    // From the cache, else loaded and cached; a missing clip is logged and not cached.
    std::shared_ptr<eng::AudioClip> TryGetAudioClip(const std::string& audioClipName);
    // Forgets the cached clips no source plays (the music of the map left, its sounds), here and
    // in the engine's cache; the next request decodes the file again.
    void ReleaseUnusedClips();

protected:
    void onEnable() override;
    void lateUpdate() override;

private:
    // Starts the oldest free source with the clip (none is allowed); none when no source is free.
    GameAudioSource* TakeSource(std::shared_ptr<eng::AudioClip> clip, float volume, bool loop);
    // Stopped, without clip or callback, deactivated and back in the free queue.
    void Release(GameAudioSource* s);

    // Owns the records the two queues point to.
    std::vector<std::unique_ptr<GameAudioSource>> m_sources;
};
