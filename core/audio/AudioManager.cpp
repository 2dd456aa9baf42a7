/*
 * Plays sounds through a pool of audio sources that move between an idle queue and a playing
 * queue. A play call takes an idle source, sets it up and queues it as playing; lateUpdate
 * refreshes the playing ones and returns finished ones through Release. The queues hold plain
 * pointers to entries owned by m_sources. Clips are cached by requested name, and background music
 * is a looping sound whose name is remembered so that it can be replaced.
 */
#include "core/audio/AudioManager.h"

#include "core/config/GlobalSoundEffectConfig.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/object/Object.h"
#include "core/settings/PlayerSettings.h"

#include <algorithm>
#include <string>

namespace {
// "folder/clip" names the clip "clip"; a name without '/' is its own clip name.
std::string_view clipNameOf(std::string_view path) {
    // Cuts at the first slash only, so "a/b/c" gives "b/c".
    size_t slash = path.find('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}
} // namespace

void AudioManager::onEnable() {
    // Playing sources go back first because the loop below counts only idle ones. With MixSoundNum
    // 8, five idle and three playing make eight again and none is created.
    for (GameAudioSource* s : SoundSourcePlayingQueue) Release(s);
    SoundSourcePlayingQueue.clear();
    while (SoundSourceQueue.size() < static_cast<size_t>(std::max(0, MixSoundNum))) {
        eng::Object* go = eng::Object::create("SoundSource_" + std::to_string(SoundSourceQueue.size()), object());
        auto* source = go->addComponent<eng::AudioSource>();
        m_sources.push_back(std::make_unique<GameAudioSource>(source));
        SoundSourceQueue.push_back(m_sources.back().get());
        go->setActive(false);
    }
}

void AudioManager::lateUpdate() {
    if (SoundSourcePlayingQueue.empty()) return;
    std::deque<GameAudioSource*> current;
    // The queue is emptied before the walk because a callback may start a sound, which appends to
    // it and would invalidate the iteration.
    current.swap(SoundSourcePlayingQueue);
    std::deque<GameAudioSource*> next;
    for (GameAudioSource* s : current) {
        eng::AudioSource* source = s->source();
        if (!source) continue; // its object was destroyed from outside: no longer pooled
        if (source->isPlaying()) {
            next.push_back(s);
            source->object()->setActive(true);
            // The stored volume is written before the callback runs, so a callback that sets its
            // own volume has the last word in the frame.
            source->setVolume(s->volum);
            if (s->UpdateAudioSource) s->UpdateAudioSource(source);
        } else {
            Release(s);
        }
    }
    // Sounds that the callbacks started join behind the ones still playing.
    for (GameAudioSource* s : SoundSourcePlayingQueue) next.push_back(s);
    SoundSourcePlayingQueue.swap(next);
}

void AudioManager::Release(GameAudioSource* s) {
    // A callback belongs to one play: a source that comes back forgets it.
    s->UpdateAudioSource = nullptr;
    eng::AudioSource* source = s->source();
    if (!source) return;
    source->stop();
    source->setClip(nullptr);
    source->object()->setActive(false);
    SoundSourceQueue.push_back(s);
}

// Hands out the first idle source whose object still exists and starts it. The caller must add it
// to the playing queue, or it never returns to the pool. Null means that no usable source is left.
GameAudioSource* AudioManager::TakeSource(std::shared_ptr<eng::AudioClip> clip, float volume, bool loop) {
    while (!SoundSourceQueue.empty()) {
        GameAudioSource* s = SoundSourceQueue.front();
        SoundSourceQueue.pop_front();
        eng::AudioSource* source = s->source();
        if (!source) continue;
        s->volum = volume;
        source->setClip(std::move(clip));
        source->setVolume(volume);
        source->setLoop(loop);
        source->object()->setActive(true);
        source->play();
        return s;
    }
    return nullptr;
}

void AudioManager::PlaySound(const std::string& audioClipName, float volume,
                             const std::function<void(eng::AudioSource*)>& callback) {
    if (audioClipName.empty() || SoundSourceQueue.empty()) {
        eng::logInfo("{}->播放失败", audioClipName);
        return;
    }
    GameAudioSource* s = TakeSource(TryGetAudioClip(audioClipName), volume, false);
    // The idle queue can hold only sources whose objects are gone, so the earlier emptiness test
    // is not enough.
    if (!s) {
        eng::logInfo("{}->播放失败", audioClipName);
        return;
    }
    // Runs once, after playback has started. A volume set here on the source is overwritten by the
    // next lateUpdate while the sound plays.
    if (callback) callback(s->source());
    SoundSourcePlayingQueue.push_back(s);
}

void AudioManager::PlayLoopSound(const std::string& audioClipName, float volume,
                                 const std::function<void(GameAudioSource*)>& callback) {
    auto clip = TryGetAudioClip(audioClipName);
    // A sound already playing this clip makes the call a no-op, whether it loops or not. Pointers
    // can be compared because the cache returns the same clip for the same name. A null clip is
    // left out, as it would match any source without a clip.
    if (clip) {
        for (GameAudioSource* s : SoundSourcePlayingQueue)
            if (eng::AudioSource* source = s->source(); source && source->clip() == clip) return;
    }
    GameAudioSource* s = TakeSource(std::move(clip), volume, true);
    if (!s) return;
    if (callback) callback(s);
    SoundSourcePlayingQueue.push_back(s);
}

void AudioManager::StopLoopSound(const std::string& audioClipName) {
    std::string_view name = clipNameOf(audioClipName);
    std::deque<GameAudioSource*> kept;
    for (GameAudioSource* s : SoundSourcePlayingQueue) {
        eng::AudioSource* source = s->source();
        // Folders are ignored, so stopping "x/hit" also stops a playing "y/hit", including sounds
        // that do not loop.
        if (source && source->clip() && clipNameOf(source->clip()->path()) == name) Release(s);
        else kept.push_back(s);
    }
    SoundSourcePlayingQueue.swap(kept);
}

void AudioManager::StopAll() {
    std::deque<GameAudioSource*> current;
    current.swap(SoundSourcePlayingQueue);
    for (GameAudioSource* s : current) Release(s);
}

void AudioManager::PlayBgm() {
    // The old track stops before the new one starts; otherwise drawing the same track again would
    // be refused as already playing.
    if (!curBgmName.empty()) StopLoopSound(curBgmName);
    curBgmName = GlobalSoundEffectConfig::config().GetRandomBGM();
    if (curBgmName.empty()) return; // no battle tracks (logged by the sound asset)
    PlayLoopSound(curBgmName, PlayerSettings::BgmVolume(), [](GameAudioSource* s) {
        // The volume is read again in each lateUpdate, so a changed setting reaches music that is
        // already playing.
        s->SetUpdateFuc([](eng::AudioSource* source) {
            source->setVolume(PlayerSettings::BgmVolume());
        });
    });
}

void AudioManager::ReleaseUnusedClips() {
    // The cache's own references go first so that they do not keep idle clips in use when
    // unloadUnused runs.
    std::erase_if(audioCilpDic, [this](const auto& entry) {
        return std::none_of(SoundSourcePlayingQueue.begin(), SoundSourcePlayingQueue.end(), [&](GameAudioSource* s) {
            return s->source() && s->source()->clip() == entry.second;
        });
    });
    eng::AudioClip::unloadUnused();
}

std::shared_ptr<eng::AudioClip> AudioManager::TryGetAudioClip(const std::string& audioClipName) {
    if (auto it = audioCilpDic.find(audioClipName); it != audioCilpDic.end()) return it->second;
    auto clip = eng::AudioClip::load(audioClipName);
    // A failure is not cached, so the next request for the name tries to load it again.
    if (!clip) {
        eng::logInfo("未能成功加载Audio/{}", audioClipName);
        return nullptr;
    }
    audioCilpDic.emplace(audioClipName, clip);
    return clip;
}
