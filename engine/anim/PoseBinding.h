#pragma once
#include "engine/anim/PartPose.h"
#include "engine/object/Ref.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class AnimationClip;
class Object;

// The parts of a model that clips move, found by name below a root object, with the rest
// pose each had when it was first found.
class PoseBinding {
public:
    void bind(Object* root);
    Object* root() const { return m_root.get(); }
    size_t size() const { return m_parts.size(); }

    // Pose slot of a part name, binding it on first use; -1 when no such part exists.
    int slot(std::string_view part);
    // Slots of a clip's tracks (-1 where the part is missing), cached per clip.
    const std::vector<int>& slotsOf(const AnimationClip& clip);
    const PartPose& rest(size_t slot) const { return m_parts[slot].rest; }
    Object* part(size_t slot) const { return m_parts[slot].object.get(); }

    // out = the rest pose of every bound part.
    void restPose(std::vector<PartPose>& out) const;
    // Writes the clip's tracks at clip time t over the pose.
    void sample(const AnimationClip& clip, float t, std::vector<PartPose>& pose);
    // Sets the parts that still exist to the pose.
    void apply(const std::vector<PartPose>& pose) const;

private:
    struct Part {
        Ref<Object> object;
        PartPose rest;
    };
    Ref<Object> m_root;
    std::vector<Part> m_parts;
    std::unordered_map<std::string, int> m_byName;
    std::unordered_map<const AnimationClip*, std::vector<int>> m_clipSlots;
};

} // namespace eng
