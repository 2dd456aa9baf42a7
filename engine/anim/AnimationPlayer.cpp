/*
 * Advances a clip's time and writes the resulting pose to the parts bound below the object. Clips
 * enter through addClip or load; play chooses one, binds the parts on first use and writes the
 * first pose at once, and update then moves m_time on and samples again. m_playing is a plain
 * pointer to a clip that m_clips owns, so it stays valid because clips are added here but not
 * taken out.
 */
#include "engine/anim/AnimationPlayer.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"

#include <nlohmann/json.hpp>

namespace eng {

ENG_REGISTER_COMPONENT(AnimationPlayer, "Animation");

namespace {
std::string_view lastPart(std::string_view n) {
    size_t s = n.rfind('/');
    return s == std::string_view::npos ? n : n.substr(s + 1);
}
} // namespace

void AnimationPlayer::addClip(std::shared_ptr<AnimationClip> clip) {
    if (!clip) return;
    // The first clip added becomes the default until load finds a "clip" field and sets that one
    // instead.
    if (m_default.empty()) m_default = clip->name();
    m_clips.push_back(std::move(clip));
}

const AnimationClip* AnimationPlayer::find(std::string_view name) const {
    // Insertion order decides: with "A/Open" added before "B/Open", "Open" finds the first.
    for (auto& c : m_clips)
        if (c->name() == name || lastPart(c->name()) == name) return c.get();
    return nullptr;
}

bool AnimationPlayer::hasClip(std::string_view name) const { return find(name) != nullptr; }

bool AnimationPlayer::play(std::string_view name) {
    const AnimationClip* c = find(name.empty() ? std::string_view(m_default) : name);
    if (!c) {
        logWarning("Animation.play: no clip {} on {}", name.empty() ? m_default : std::string(name),
                   object() ? object()->name() : "?");
        return false;
    }
    // The parts are looked up once, at the first play that finds a clip; later plays reuse that
    // binding.
    if (!m_bound) {
        m_binding.bind(object());
        m_bound = true;
    }
    m_playing = c;
    m_time = 0.f;
    sample();
    return true;
}

void AnimationPlayer::stop() { m_playing = nullptr; }

bool AnimationPlayer::isPlaying() const {
    return m_playing && (m_playing->loop() || m_time < m_playing->length());
}

bool AnimationPlayer::isPlaying(std::string_view name) const { return isPlaying() && m_playing == find(name); }

void AnimationPlayer::sample() {
    if (!m_playing) return;
    // m_pose is reused between calls, so it is reset to rest first and nothing of an earlier clip
    // or time carries over.
    m_binding.restPose(m_pose);
    m_binding.sample(*m_playing, m_playing->localTime(m_time), m_pose);
    m_binding.apply(m_pose);
}

void AnimationPlayer::start() {
    if (playAutomatically && !m_clips.empty()) play();
}

void AnimationPlayer::update() {
    if (!m_playing) return;
    // Asked before the time moves, so the update that crosses the end still samples once. In a 1 s
    // clip at 0.98 with a step of 0.03, the pose at 1.01 is written and later updates leave it
    // standing.
    bool wasPlaying = isPlaying();
    m_time += Time::deltaTime() * speed;
    if (wasPlaying) sample();
}

void AnimationPlayer::load(const nlohmann::json& f, TemplateContext& ctx) {
    if (auto it = f.find("clip"); it != f.end() && it->is_string()) {
        auto c = AnimationClip::load(it->get<std::string>());
        if (c) {
            m_default = c->name();
            addClip(std::move(c));
        }
    }
    if (auto it = f.find("clips"); it != f.end() && it->is_array())
        for (auto& n : *it)
            if (n.is_string()) addClip(AnimationClip::load(n.get<std::string>()));
    const Fields fields(f, ctx.name);
    fields.get("playAutomatically", playAutomatically);
    fields.get("speed", speed);
}

} // namespace eng
