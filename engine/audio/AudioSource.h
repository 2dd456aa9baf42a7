#pragma once
#include "engine/audio/Audio.h"
#include "engine/object/Component.h"

#include <memory>

namespace eng {

class AudioClip;

// Plays one clip at a time on its own mixer channel. A source with no clip is not playing;
// disabling or destroying the source stops it. Template fields: "clip" (a path below
// "Audio"), "volume" (0..1), "loop".
class AudioSource : public Component {
public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    // A different clip (or none) stops what is playing.
    void setClip(std::shared_ptr<AudioClip> clip);

    float volume() const { return m_volume; }
    // Clamped to [0, 1]; applies at once to a playing sound.
    void setVolume(float v);

    bool loop() const { return m_loop; }
    // Taken by the next play.
    void setLoop(bool on) { m_loop = on; }

    // From the start (a playing sound restarts). Nothing without a clip, while the source is
    // not active and enabled, or when every mixer channel is busy (logged).
    void play();
    void stop();
    bool isPlaying() const;

    void load(const nlohmann::json& fields, TemplateContext& ctx) override;

protected:
    void onDisable() override { stop(); }

private:
    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1.f;
    bool m_loop = false;
    Audio::Lease m_lease;
};

} // namespace eng
