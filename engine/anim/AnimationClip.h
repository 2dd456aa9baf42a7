#pragma once
#include "engine/anim/PartPose.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Key-framed motion of named model parts, a file "<name>.clip" (JSON) under the resource
// folder (format: assets/resources/Models/README.md). Keys are relative to the part's rest
// pose: position keys are offsets, rotation keys (Euler degrees) turn after the rest rotation,
// scale keys multiply. Clips of glTF files carry absolute channels instead (Track::channels).
// With root motion, the root part's horizontal travel is taken out of the pose and handed to
// the animator as movement.
class AnimationClip {
public:
    enum class Interpolation { Step, Linear, Smooth };
    struct Key {
        float time;
        glm::vec3 value;
    };
    // Absolute values of one property of a part over its own key times (clips of glTF files).
    struct Channel {
        enum class Path { Translation, Rotation, Scale };
        enum class Mode { Step, Linear, CubicSpline };
        Path path = Path::Translation;
        Mode mode = Mode::Linear;
        std::vector<float> times;  // ascending
        // Per key the value, or for CubicSpline the in-tangent, the value and the out-tangent.
        // Rotations are quaternions (x, y, z, w); the others use xyz.
        std::vector<glm::vec4> values;
        // The value at t, held before the first and after the last key (a unit quaternion
        // for rotations). Without keys: zero.
        glm::vec4 sample(float t) const;
        size_t keyCount() const { return mode == Mode::CubicSpline ? values.size() / 3 : values.size(); }
    };
    struct Track {
        std::string part;
        std::vector<Key> position, rotation, scale;
        // When there are channels they set the part's pose themselves and the keys are unused.
        std::vector<Channel> channels;
        const Channel* channel(Channel::Path p) const;
    };

    // One shared clip per name; none (and an error, once) when missing or broken.
    // "<model>#<animation>" is an animation of a glTF model.
    static std::shared_ptr<AnimationClip> load(std::string_view name);
    static std::shared_ptr<AnimationClip> parse(std::string name, std::string_view json, std::string* error);
    static void clearCache();
    // A clip made in code (glTF files): tracks whose channels do not fit their keys are left out.
    static std::shared_ptr<AnimationClip> make(std::string name, float length, bool loop, std::vector<Track> tracks,
                                               bool rootMotion = false, const std::string& root = "Hips");

    const std::string& name() const { return m_name; }
    float length() const { return m_length; }
    bool loop() const { return m_loop; }
    bool rootMotion() const { return m_rootMotion && m_rootTrack >= 0; }
    Interpolation interpolation() const { return m_interp; }
    const std::vector<Track>& tracks() const { return m_tracks; }
    // Index of the root part's track, or -1.
    int rootTrack() const { return m_rootTrack; }

    // Time within the clip for an unbounded play time: wrapped when looping, else clamped.
    float localTime(float playTime) const;
    // Pose of a track at clip time t on top of the part's rest pose.
    PartPose sample(size_t track, float t, const PartPose& rest) const;
    // Horizontal travel of the root part between two play times (unbounded, loops counted),
    // in the space of the root part's parent.
    glm::vec3 rootTravel(float fromPlayTime, float toPlayTime) const;

private:
    glm::vec3 curve(const std::vector<Key>& keys, float t, const glm::vec3& none) const;
    glm::vec3 rootOffset(float playTime) const;
    glm::vec3 rootAt(float clipTime) const;
    bool hasRootPosition() const;
    std::string m_name;
    float m_length = 1.f;
    bool m_loop = false;
    bool m_rootMotion = false;
    Interpolation m_interp = Interpolation::Smooth;
    std::vector<Track> m_tracks;
    int m_rootTrack = -1;
};

} // namespace eng
