#pragma once
#include "engine/anim/AnimationClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1.f;
    bool loop = false;
    float length() const { return clip ? clip->length() : 1.f; }
};

// Named states of an animator, a file "<name>.controller" (JSON) under the resource folder:
// {"base": "<other controller>", "defaultState": "Idle",
//  "states": [{"name": "Idle", "clip": "Models/Humanoid/Clips/Idle", "speed": 1, "loop": true}]}.
// A base's states come first; a state of the same name replaces the base's.
class AnimatorController {
public:
    static std::shared_ptr<AnimatorController> load(std::string_view name);
    static std::shared_ptr<AnimatorController> parse(std::string name, std::string_view json, std::string* error);
    static void clearCache();

    const std::string& name() const { return m_name; }
    const std::vector<AnimatorState>& states() const { return m_states; }
    const AnimatorState* find(std::string_view state) const;
    const std::string& defaultState() const { return m_default; }
    // A copy whose states play the clip lookup(name of their clip) where it gives one (a model
    // that brings its own versions of the clips).
    template <typename Lookup>
    std::shared_ptr<AnimatorController> withClips(Lookup&& lookup) const {
        auto c = std::make_shared<AnimatorController>(*this);
        for (auto& s : c->m_states)
            if (s.clip)
                if (auto own = lookup(s.clip->name())) s.clip = std::move(own);
        return c;
    }

private:
    std::string m_name;
    std::vector<AnimatorState> m_states;
    std::string m_default;
};

} // namespace eng
