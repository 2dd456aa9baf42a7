/*
 * Advances the current state, and the previous one during a fade, samples and blends their poses
 * and writes the result to the bound parts. play and crossFade set up states, times and fade
 * fields; update does the sampling and then works out root motion. State times are in seconds and
 * are not wrapped, and the span from lastTime to time is what one update covers, which travel
 * turns into movement. State pointers point into the controller held by m_controller, so they must
 * not outlive it.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Model.h"
#include "engine/anim/ModelAsset.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace eng {

ENG_REGISTER_COMPONENT(Animator, "Animator");

namespace {
// The name getters return references, so the empty answer needs a string that outlives the call.
const std::string kNone;
}

Animator::~Animator() {
    // The system's list holds plain pointers, so an animator still registered must leave it before
    // its memory goes.
    if (m_registered) AnimationSystem::remove(this);
}

void Animator::awake() { AnimationSystem::install(); }

void Animator::onEnable() {
    AnimationSystem::add(this);
    m_registered = true;
}

void Animator::onDisable() {
    AnimationSystem::remove(this);
    m_registered = false;
}

void Animator::load(const nlohmann::json& f, TemplateContext& ctx) {
    if (auto it = f.find("controller"); it != f.end() && it->is_string()) {
        auto c = AnimatorController::load(it->get<std::string>());
        if (!c) logError("template {}: animator on {} has no controller", ctx.name, object()->name());
        setController(std::move(c));
    }
    const Fields fields(f, ctx.name);
    fields.get("applyRootMotion", m_applyRootMotion);
    if (float speed = 0.f; fields.get("speed", speed)) setSpeed(speed);
}

void Animator::setController(std::shared_ptr<AnimatorController> c) {
    // A model read from a glTF file plays its own versions of the controller's clips.
    if (const Model* model = object() ? object()->getComponent<Model>() : nullptr; model && model->model())
        c = model->model()->withOwnClips(c);
    m_controller = std::move(c);
    // Both states point into the old controller's list, which may have been freed by the
    // assignment above, so they are dropped before anything reads them.
    m_current = m_previous = Playing{};
    m_fading = false;
    m_weight = 1.f;
    if (m_controller && !m_controller->defaultState().empty()) m_current.state = m_controller->find(m_controller->defaultState());
}

bool Animator::hasState(std::string_view s) const { return m_controller && m_controller->find(s); }

float Animator::stateLength(std::string_view s) const {
    const AnimatorState* st = m_controller ? m_controller->find(s) : nullptr;
    return st ? st->length() : 0.f;
}

const AnimatorState* Animator::lookUp(std::string_view state, const char* call) {
    const AnimatorState* st = m_controller ? m_controller->find(state) : nullptr;
    if (!st) {
        std::string key(state);
        // insert reports whether the name is new, so a state asked for every frame is logged once
        // per animator, whichever call asked.
        if (m_warned.insert(key).second)
            logWarning("Animator.{}: state {} not found on {}", call, state, object() ? object()->name() : "?");
    }
    return st;
}

void Animator::play(std::string_view state, int layer, float normalizedTime) {
    ENG_ASSERT(layer <= 0, "an animator layer other than 0 (there is only one)");
    const AnimatorState* st = lookUp(state, "play");
    if (!st) return;
    m_current.state = st;
    // Normalised 0.5 in a 2 s state gives 1 s. lastTime is set to the same value so that the jump
    // itself does not count as root travel.
    m_current.time = m_current.lastTime = std::max(0.f, normalizedTime) * st->length();
    m_fading = false;
    m_weight = 1.f;
}

bool Animator::ended(const Playing& p) const {
    // A state without a clip has a length of 1, so it too ends when it does not loop.
    return p.state && !p.state->loop && p.time >= p.state->length();
}

void Animator::crossFade(std::string_view state, float normalizedDuration, int layer, float offset) {
    ENG_ASSERT(layer <= 0, "an animator layer other than 0 (there is only one)");
    const AnimatorState* st = lookUp(state, "crossFade");
    if (!st) return;
    if (m_current.state == st && (m_fading || !ended(m_current))) return;
    if (normalizedDuration <= 0.f || !m_current.state) {
        play(state, layer, offset);
        return;
    }
    // The first binding fills m_pose with the rest pose, so a second fade started before any
    // update still has a pose to copy.
    ensureBound();
    if (m_fading) {
        // Fading again mid-fade: start from the pose as last shown.
        m_snapshot = m_pose;
        m_fromSnapshot = true;
    } else {
        // The old state keeps its own time and goes on playing underneath the fade.
        m_previous = m_current;
        m_fromSnapshot = false;
    }
    m_current.state = st;
    m_current.time = m_current.lastTime = std::max(0.f, offset) * st->length();
    m_fading = true;
    m_fadeStart = m_current.time;
    // The fade is measured in the target's time: 0.25 of a 2 s state is 0.5 s, which passes in
    // 0.25 s when that state runs at speed 2.
    m_fadeLength = normalizedDuration * st->length();
    m_weight = 0.f;
}

void Animator::rebind() {
    m_bound = false;
    ensureBound();
}

void Animator::ensureBound() {
    if (m_bound) return;
    m_binding.bind(object());
    if (m_controller)
        for (auto& s : m_controller->states())
            if (s.clip) m_binding.slotsOf(*s.clip);
    m_binding.restPose(m_pose);
    m_bound = true;
}

void Animator::samplePose(const Playing& p, std::vector<PartPose>& out) {
    m_binding.restPose(out);
    if (p.state && p.state->clip) {
        const AnimationClip& c = *p.state->clip;
        // A looping time of 2.5 s in a 1 s clip samples 0.5 s; without looping the time stays at
        // the clip's end.
        float t = p.state->loop ? std::fmod(p.time, c.length()) : std::min(p.time, c.length());
        m_binding.sample(c, t, out);
    }
}

glm::vec3 Animator::travel(const Playing& p) const {
    if (!p.state || !p.state->clip || !p.state->clip->rootMotion()) return glm::vec3(0.f);
    const AnimationClip& c = *p.state->clip;
    float len = c.length();
    // A state that does not loop stops travelling at its end even over a looping clip.
    float from = p.state->loop ? p.lastTime : std::min(p.lastTime, len);
    float to = p.state->loop ? p.time : std::min(p.time, len);
    // Holds both ends just under the length. In a 1 s clip they stop at 0.99999, so once the state
    // has ended, from equals to and no new span is travelled.
    if (!p.state->loop && c.loop()) {
        from = std::min(from, len - 1e-5f);
        to = std::min(to, len - 1e-5f);
    }
    return c.rootTravel(from, to);
}

void Animator::update(float dt) {
    if (!m_controller || !object()) return;
    ensureBound();
    if (!m_current.state) return;
    // A negative step counts as 0, and setSpeed keeps m_speed at 0 or above, so the step cannot
    // turn time back.
    dt = std::max(0.f, dt) * m_speed;

    m_current.lastTime = m_current.time;
    m_current.time += dt * m_current.state->speed;
    // A fade from a snapshot has a frozen source, so only the target moves on.
    if (m_fading && !m_fromSnapshot) {
        m_previous.lastTime = m_previous.time;
        m_previous.time += dt * (m_previous.state ? m_previous.state->speed : 1.f);
    }
    // With a start of 0, a fade length of 0.5 and the target at 0.2, the weight is 0.4. A fade
    // length near zero counts as finished, which avoids the division.
    if (m_fading) m_weight = m_fadeLength > 1e-6f ? std::clamp((m_current.time - m_fadeStart) / m_fadeLength, 0.f, 1.f) : 1.f;

    samplePose(m_current, m_pose);
    glm::vec3 local = travel(m_current);
    if (m_fading) {
        if (m_fromSnapshot) {
            m_other = m_snapshot;
            // The binding may have more parts than when the snapshot was taken; the extra ones
            // fade from their rest pose.
            if (m_other.size() < m_pose.size())
                for (size_t i = m_other.size(); i < m_pose.size(); ++i) m_other.push_back(m_binding.rest(i));
        } else {
            samplePose(m_previous, m_other);
            // Movement is mixed with the same weight as the pose. A snapshot does not travel, so
            // there the target's movement counts in full.
            local = glm::mix(travel(m_previous), local, m_weight);
        }
        for (size_t i = 0; i < m_pose.size(); ++i) m_pose[i] = PartPose::blend(m_other[i], m_pose[i], m_weight);
        // Checked after the blend, so the last step of the fade is still shown before the previous
        // state is dropped.
        if (m_weight >= 1.f) {
            m_fading = false;
            m_previous = Playing{};
        }
    }
    m_binding.apply(m_pose);

    // Travel is in the space of the root part's parent.
    m_lastRootMotion = glm::vec3(0.f);
    if (local != glm::vec3(0.f)) {
        const AnimationClip* clip = m_current.state->clip.get();
        Object* rootPart = nullptr;
        // The current state's clip names the root part, even when the travel is mixed from two
        // states. If that part is not bound or has no parent, the object's own space is used.
        if (clip && clip->rootTrack() >= 0) {
            int s = m_binding.slot(clip->tracks()[static_cast<size_t>(clip->rootTrack())].part);
            if (s >= 0) rootPart = m_binding.part(static_cast<size_t>(s));
        }
        Object* space = rootPart && rootPart->parent() ? rootPart->parent() : object();
        // The 0 in w makes this a direction: rotation and scale apply, the position does not.
        // Height is removed afterwards, so it is world height that is dropped.
        m_lastRootMotion = glm::vec3(space->transform().localToWorld() * glm::vec4(local, 0.f));
        m_lastRootMotion.y = 0.f;
    }
    if (m_applyRootMotion && m_lastRootMotion != glm::vec3(0.f)) {
        if (m_rootHandler) m_rootHandler(m_lastRootMotion);
        else transform().translate(m_lastRootMotion);
    }
}

const std::string& Animator::stateName() const { return m_current.state ? m_current.state->name : kNone; }
const std::string& Animator::previousStateName() const {
    // A fade from a snapshot may start from a mix of states, so it has no previous name to give.
    return m_fading && !m_fromSnapshot && m_previous.state ? m_previous.state->name : kNone;
}

float Animator::normalizedTime() const {
    if (!m_current.state) return 0.f;
    // Three seconds into a looping 2 s state gives 1.5. The lower bound keeps a zero-length state
    // from dividing by zero.
    return m_current.time / std::max(1e-6f, m_current.state->length());
}

float Animator::transitionWeight() const { return m_fading ? m_weight : 1.f; }

} // namespace eng
