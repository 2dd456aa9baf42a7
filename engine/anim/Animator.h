#pragma once
#include "engine/anim/AnimatorController.h"
#include "engine/anim/PartPose.h"
#include "engine/anim/PoseBinding.h"
#include "engine/object/Component.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace eng {

// Plays the states of a controller on the model parts below its object: one state at a time,
// or a cross-fade from the previous pose into a new state. Evaluated once per rendered frame
// after the frame calls (by the animation system) while enabled, and at once by update(dt).
// Template fields: "controller", "applyRootMotion", "speed".
class Animator : public Component {
public:
    void setController(std::shared_ptr<AnimatorController> c);
    const std::shared_ptr<AnimatorController>& controller() const { return m_controller; }
    bool hasState(std::string_view state) const;
    // Length in seconds of a state's clip (at speed 1), 0 for an unknown state.
    float stateLength(std::string_view state) const;

    // Starts a state at a normalised time (0 its start, 1 its end), cancelling any fade. The
    // pose changes at the next evaluation: call update(0) to see it in this frame. Only layer
    // 0 exists (-1 means it too).
    void play(std::string_view state, int layer = -1, float normalizedTime = 0.f);
    // Fades from the current pose into a state over normalizedDuration times the target's
    // length. Nothing happens when that state is already the one being faded to, or is playing
    // and has not ended (a looping state never ends). A duration of 0 or less plays it at once.
    void crossFade(std::string_view state, float normalizedDuration, int layer = -1, float normalizedTimeOffset = 0.f);
    // Advances by dt seconds (times the speeds) and writes the pose; 0 evaluates in place.
    void update(float deltaTime);
    using Component::update;

    float speed() const { return m_speed; }
    void setSpeed(float s) { m_speed = s < 0.f ? 0.f : s; }

    // Root motion: the travel of root-motion clips moves the object (or goes to the handler).
    bool applyRootMotion() const { return m_applyRootMotion; }
    void setApplyRootMotion(bool on) { m_applyRootMotion = on; }
    // Receives the world-space travel of each evaluation instead of the object moving.
    void setRootMotionHandler(std::function<void(const glm::vec3& worldDelta)> h) { m_rootHandler = std::move(h); }
    // World travel of the last evaluation (also when root motion is not applied).
    const glm::vec3& lastRootMotion() const { return m_lastRootMotion; }

    // The state being played (the target while fading), empty before any.
    const std::string& stateName() const;
    // Time in the current state in lengths: grows past 1 while a looping state repeats.
    float normalizedTime() const;
    bool isPlaying(std::string_view state) const { return stateName() == state; }
    bool isInTransition() const { return m_fading; }
    // Weight of the target state in the running fade (1 when not fading).
    float transitionWeight() const;
    const std::string& previousStateName() const;

    // Finds the parts again (after the model's tree changed).
    void rebind();

    void load(const nlohmann::json& fields, TemplateContext& ctx) override;
    ~Animator() override;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    struct Playing {
        const AnimatorState* state = nullptr;
        float time = 0.f;
        float lastTime = 0.f;
    };
    void ensureBound();
    void samplePose(const Playing& p, std::vector<PartPose>& out);
    glm::vec3 travel(const Playing& p) const;
    const AnimatorState* lookUp(std::string_view state, const char* call);
    bool ended(const Playing& p) const;

    std::shared_ptr<AnimatorController> m_controller;
    PoseBinding m_binding;
    bool m_bound = false;
    float m_speed = 1.f;
    bool m_applyRootMotion = false;
    std::function<void(const glm::vec3&)> m_rootHandler;
    glm::vec3 m_lastRootMotion{0.f};

    Playing m_current, m_previous;
    bool m_fading = false;
    bool m_fromSnapshot = false;
    float m_fadeStart = 0.f, m_fadeLength = 0.f;  // in the target's time
    float m_weight = 1.f;
    std::vector<PartPose> m_pose, m_other, m_snapshot;
    std::unordered_set<std::string> m_warned;
    bool m_registered = false;
};

} // namespace eng
