#pragma once
#include "engine/anim/AnimationClip.h"
#include "engine/anim/PoseBinding.h"
#include "engine/object/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A simple one-clip player for props (doors, chests, banners): plays a clip by name on the
// parts below its object in its frame call. Template fields (type "Animation"): "clip" (the
// default clip), "clips" (more clip names), "playAutomatically", "speed".
class AnimationPlayer : public Component {
public:
    void addClip(std::shared_ptr<AnimationClip> clip);
    // A clip is named by its resource name or its last path part ("Open" for "Props/Door/Open").
    bool hasClip(std::string_view name) const;
    // Plays from the start (the default clip when name is empty); false for an unknown clip.
    bool play(std::string_view name = {});
    void stop();
    // Playing and, for a clip that does not loop, not yet at its end.
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;
    // Writes the pose at the current time now.
    void sample();

    float speed = 1.f;
    bool playAutomatically = true;

    void load(const nlohmann::json& fields, TemplateContext& ctx) override;

protected:
    void start() override;
    void update() override;

private:
    const AnimationClip* find(std::string_view name) const;
    std::vector<std::shared_ptr<AnimationClip>> m_clips;
    std::string m_default;
    const AnimationClip* m_playing = nullptr;
    float m_time = 0.f;
    PoseBinding m_binding;
    bool m_bound = false;
    std::vector<PartPose> m_pose;
};

} // namespace eng
