#pragma once
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace eng {

// A decoded sound (WAV or OGG) from the built-in resource folder "Audio".
class AudioClip {
public:
    // "Battle/hit_light" is <resources>/Audio/Battle/hit_light.wav (or .ogg, or the name as
    // given). One shared clip per file. None when the file is missing, when the mixer is closed
    // or when it cannot be decoded (logged).
    static std::shared_ptr<AudioClip> load(std::string_view path);
    // Forgets the cached clips (clips still held elsewhere stay valid).
    static void clearCache();
    // Forgets the cached clips nothing else holds (a later load decodes the file again).
    // Returns how many.
    static size_t unloadUnused();

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The file name without folder and extension ("hit_light").
    const std::string& name() const { return m_name; }
    // The path it was loaded by ("Battle/hit_light").
    const std::string& path() const { return m_path; }
    // Seconds.
    float length() const { return m_length; }
    Mix_Chunk* chunk() const { return m_chunk; }

private:
    AudioClip() = default;
    std::string m_name;
    std::string m_path;
    float m_length = 0.f;
    Mix_Chunk* m_chunk = nullptr;
};

} // namespace eng
