/*
 * Reads an emitter's settings from template fields, then births, moves and retires its particles
 * on the CPU. Enabling puts the emitter in the registry behind active(); simulate then steps the
 * living particles, walks the emission cycle and has emitSpan spawn what fell due. Births are
 * placed at their exact moment within the step, so the result depends little on the frame rate.
 * Drawing code reads the particles through the world and current accessors, which apply the
 * emitter's transform and the over-life curves.
 */
#include "engine/fx/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/fx/ParticleSimulation.h"
#include "engine/object/ActiveList.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

ENG_REGISTER_COMPONENT(ParticleSystem, "ParticleSystem");

// A number, or [min, max] in either order.
static bool readValue(const nlohmann::json& j, ParticleSystem::Range& out) {
    float a = 0.f, b = 0.f;
    if (readValue(j, a)) {
        out = ParticleSystem::Range(a);
        return true;
    }
    if (!j.is_array() || j.size() != 2 || !readValue(j[0], a) || !readValue(j[1], b)) return false;
    out = ParticleSystem::Range(std::min(a, b), std::max(a, b));
    return true;
}

// {"count": n or [min, max], "time": seconds (optional)}.
static bool readValue(const nlohmann::json& j, ParticleSystem::Burst& out) {
    // Filled in a local, so a burst that fails halfway leaves the caller's value untouched.
    ParticleSystem::Burst burst;
    if (!j.is_object() || !j.contains("count") || !readValue(j["count"], burst.count)) return false;
    if (j.contains("time")) {
        if (!readValue(j["time"], burst.time)) return false;
        burst.time = std::max(0.f, burst.time);
    }
    // Clamping min first and max against it keeps the range ordered: [-3, -1] becomes 0 to 0, a
    // burst of nothing.
    burst.count.min = std::max(burst.count.min, 0.f);
    burst.count.max = std::max(burst.count.max, burst.count.min);
    out = burst;
    return true;
}

namespace {
constexpr float kGravity = 9.81f;
constexpr double kCountSlack = 1e-6;  // rate counts forgive float drift in the frame times
constexpr int kMaxParticlesCap = 100000;

// Allocated once and not destroyed, so a particle system that dies during static destruction can
// still remove itself.
ActiveList<ParticleSystem>& particleSystemRegistry() {
    static auto& r = *new ActiveList<ParticleSystem>;
    return r;
}

// The multiplier is odd, so distinct counts give distinct seeds modulo 2^64. The sequence repeats
// from run to run, following the order of construction.
uint64_t nextSeed() {
    static uint64_t n = 0;
    return 0x9e3779b97f4a7c15ull * ++n;
}

// Linear interpolation over evenly spaced keys. With three keys, x = 0.75 gives f = 1.5, so i = 1
// and t = 0.5: halfway between the second and third.
template <typename T>
T evalKeys(const std::vector<T>& keys, float x, T none) {
    if (keys.empty()) return none;
    if (keys.size() == 1) return keys.front();
    float f = std::clamp(x, 0.f, 1.f) * static_cast<float>(keys.size() - 1);
    // At x = 1 the index would be the last key, which has no successor; the cap uses the last
    // interval with t = 1 instead.
    size_t i = std::min(static_cast<size_t>(f), keys.size() - 2);
    float t = f - static_cast<float>(i);
    return keys[i] + (keys[i + 1] - keys[i]) * t;
}

// A unit vector within `spread` degrees of dir, uniform over that cap.
glm::vec3 coneDirection(const glm::vec3& dir, float spreadDegrees, Random& rng) {
    // Area on a sphere is proportional to the range of the cosine, so picking the cosine evenly
    // covers the cap evenly. Spread 0 returns dir itself, 180 covers the whole sphere. dir must
    // have unit length.
    float cosMax = std::cos(glm::radians(std::clamp(spreadDegrees, 0.f, 180.f)));
    float cosT = 1.f - rng.value() * (1.f - cosMax);
    float sinT = std::sqrt(std::max(0.f, 1.f - cosT * cosT));
    float phi = rng.value() * glm::two_pi<float>();
    // The cross product vanishes for parallel vectors, so a nearly vertical dir takes the x axis
    // as helper.
    glm::vec3 helper = std::abs(dir.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    glm::vec3 a = glm::normalize(glm::cross(helper, dir));
    glm::vec3 b = glm::cross(dir, a);
    return dir * cosT + (a * std::cos(phi) + b * std::sin(phi)) * sinT;
}

// One of the named values; another text or kind is logged and keeps out.
template <typename E>
void choice(const Fields& f, const char* k, E& out, std::initializer_list<std::pair<const char*, E>> names) {
    std::string name;
    if (!f.get(k, name)) return;
    for (auto& [n, value] : names)
        if (name == n) {
            out = value;
            return;
        }
    f.reject(k, "unknown name " + name);
}

// Reads template fields into the settings; a bad field is logged and keeps its default.
void readSettings(const Fields& f, ParticleSystem::Settings& s) {
    f.get("duration", s.duration);
    // simulate needs a positive duration: with zero, a looping emitter would take nothing off the
    // remaining time and never leave its loop.
    s.duration = std::max(s.duration, 0.01f);
    f.get("loop", s.loop);
    f.get("playOnEnable", s.playOnEnable);
    if (f.get("maxParticles", s.maxParticles)) s.maxParticles = std::clamp(s.maxParticles, 0, kMaxParticlesCap);
    f.get("rate", s.rate);
    s.rate = std::max(s.rate, 0.f);
    f.get("bursts", s.bursts);
    f.get("lifetime", s.lifetime);
    // The age is divided by the lifetime in the over-life curves, so it must stay above zero.
    s.lifetime.min = std::max(s.lifetime.min, 0.001f);
    s.lifetime.max = std::max(s.lifetime.max, s.lifetime.min);
    f.get("startSpeed", s.startSpeed);
    f.get("startSize", s.startSize);
    // One colour sets both ends, so the random mix in spawn always returns it; two colours span a
    // range.
    if (const nlohmann::json* j = f.find("startColor")) {
        glm::vec4 a, b;
        if (readColor(*j, a)) {
            s.startColorA = s.startColorB = a;
        } else if (j->is_array() && j->size() == 2 && readColor((*j)[0], a) && readColor((*j)[1], b)) {
            s.startColorA = a;
            s.startColorB = b;
        } else {
            f.reject("startColor", "a colour or two colours expected");
        }
    }
    if (const nlohmann::json* j = f.find("colorOverLife")) {
        std::vector<glm::vec4> keys;
        bool ok = j->is_array();
        for (size_t i = 0; ok && i < j->size(); ++i) {
            glm::vec4 c;
            ok = readColor((*j)[i], c);
            keys.push_back(c);
        }
        // All or nothing: one unreadable colour rejects the whole list.
        if (ok) s.colorOverLife = std::move(keys);
        else f.reject("colorOverLife", "a list of colours expected");
    }
    f.get("sizeOverLife", s.sizeOverLife);
    glm::vec3 d;
    if (f.get("direction", d)) {
        // Normalised because coneDirection and the ring shape in spawn expect a unit vector.
        if (glm::length(d) > 1e-6f) s.direction = glm::normalize(d);
        else f.reject("direction", "a zero direction");
    }
    f.get("spread", s.spread);
    s.spread = std::clamp(s.spread, 0.f, 180.f);
    choice(f, "shape", s.shape, {{"sphere", ParticleSystem::Shape::Sphere}, {"ring", ParticleSystem::Shape::Ring}});
    f.get("radius", s.radius);
    s.radius = std::max(s.radius, 0.f);
    f.get("gravity", s.gravity);
    choice(f, "space", s.space, {{"world", ParticleSystem::Space::World}, {"local", ParticleSystem::Space::Local}});
    choice(f, "blend", s.blend, {{"additive", ParticleSystem::Blend::Additive}, {"alpha", ParticleSystem::Blend::Alpha}});
    choice(f, "sprite", s.sprite,
           {{"glow", ParticleSystem::Sprite::Glow}, {"disc", ParticleSystem::Sprite::Disc},
            {"ring", ParticleSystem::Sprite::Ring}});
    choice(f, "facing", s.facing,
           {{"camera", ParticleSystem::Facing::Camera}, {"ground", ParticleSystem::Facing::Ground}});
    f.get("stretch", s.stretch);
    s.stretch = std::max(s.stretch, 0.f);
}
} // namespace

ParticleSystem::ParticleSystem() : m_rng(nextSeed()) {}

ParticleSystem::~ParticleSystem() {
    particleSystemRegistry().remove(this);
}

const std::vector<ParticleSystem*>& ParticleSystem::active() { return particleSystemRegistry().items(); }

void ParticleSystem::load(const nlohmann::json& fields, TemplateContext& ctx) {
    readSettings(Fields(fields, "template " + ctx.name + ", object " + object()->name()), settings);
}

void ParticleSystem::awake() { ParticleSimulation::install(); }

void ParticleSystem::onEnable() {
    particleSystemRegistry().add(this);
    // Pooled visuals come back through a deactivation: every enable starts afresh.
    if (settings.playOnEnable) play();
}

void ParticleSystem::onDisable() {
    particleSystemRegistry().remove(this);
    stop(true);
}

// The clock and the rate count go back together, because emitSpan counts rate births from the
// start of the cycle.
void ParticleSystem::play() {
    m_particles.clear();
    m_time = 0;
    m_rateEmitted = 0;
    m_emitting = true;
}

// Without clearing, the living particles keep moving in simulate until their lifetimes end.
void ParticleSystem::stop(bool clearParticles) {
    m_emitting = false;
    if (clearParticles) m_particles.clear();
}

// Only the x scale counts, without its sign. spawn bakes it into size, speed and offset, so a
// later change of scale leaves living particles as they are.
float ParticleSystem::scaleFactor() const { return std::abs(transform().localScale().x); }

glm::vec3 ParticleSystem::worldPosition(const Particle& p) const {
    if (settings.space == Space::World) return p.position;
    return transform().position() + transform().rotation() * p.position;
}

glm::vec3 ParticleSystem::worldVelocity(const Particle& p) const {
    if (settings.space == Space::World) return p.velocity;
    return transform().rotation() * p.velocity;
}

float ParticleSystem::currentSize(const Particle& p) const {
    return p.size * evalKeys(settings.sizeOverLife, p.age / p.lifetime, 1.f);
}

glm::vec4 ParticleSystem::currentColor(const Particle& p) const {
    return p.color * evalKeys(settings.colorOverLife, p.age / p.lifetime, glm::vec4(1.f));
}

void ParticleSystem::simulate(float dt) {
    // Also turns away NaN and infinite steps, which would spoil every position.
    if (!(dt > 0.f) || !std::isfinite(dt)) return;
    glm::vec3 g(0.f, -kGravity * settings.gravity, 0.f);
    // Local particles are stored in the emitter's frame, so world-down gravity is turned into that
    // frame.
    if (settings.space == Space::Local) g = glm::inverse(transform().rotation()) * g;
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, and i stays put so that it gets its step too. The
            // order of particles is not kept.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        // Exact under constant acceleration.
        p.position += p.velocity * dt + 0.5f * g * dt * dt;
        p.velocity += g * dt;
        ++i;
    }

    // Births follow the stepping above, since spawn already ages newborns by their share of dt.
    // The loop cuts dt at cycle ends: with duration 1, time 0.9 and dt 0.3, a looping emitter
    // emits over 0.9 to 1, then over 0 to 0.2.
    double remaining = dt;
    const double duration = settings.duration;
    while (m_emitting && remaining > 0) {
        double left = duration - m_time;
        double step = std::min(remaining, left);
        // Set to duration itself at the end of a cycle, so that rounding in the sum cannot leave
        // the clock just short of it.
        double from = m_time, to = step >= left ? duration : m_time + step;
        remaining -= step;
        // Particles born at cycle time t end this call aged (to - t) + what is left of dt.
        m_ageBase = remaining;
        emitSpan(from, to);
        m_time = to;
        if (m_time >= duration) {
            if (settings.loop) {
                m_time = 0;
                m_rateEmitted = 0;
            } else {
                m_emitting = false;
            }
        }
    }
}

void ParticleSystem::emitSpan(double from, double to) {
    const bool cycleEnd = to >= settings.duration;
    for (const Burst& b : settings.bursts) {
        double t = b.time;
        // Spans include their start but not their end, so a burst at 0.5 between spans 0.3 to 0.5
        // and 0.5 to 0.7 fires once, in the second. The end counts only when it closes the cycle,
        // or a burst at exactly duration would be lost.
        if (t < from || t > to || (t == to && !cycleEnd)) continue;
        int n = static_cast<int>(std::lround(b.count.pick(m_rng)));
        for (int i = 0; i < n; ++i) spawn(static_cast<float>(to - t + m_ageBase));
    }
    if (settings.rate > 0.f) {
        // The total due since the cycle began, so fractions carry over between frames. At rate 10
        // and time 0.25 two are due, born at 0.1 and 0.2; the third waits for 0.3.
        auto due = static_cast<size_t>(std::floor(settings.rate * to + kCountSlack));
        for (; m_rateEmitted < due; ++m_rateEmitted) {
            double born = static_cast<double>(m_rateEmitted + 1) / settings.rate;
            // The slack can count a birth slightly after the span's end, hence the floor of zero.
            spawn(static_cast<float>(std::max(0.0, to - born) + m_ageBase));
        }
    }
}

// Works whether or not the emitter is playing; maxParticles still applies through spawn.
void ParticleSystem::emit(int n) {
    for (int i = 0; i < n; ++i) spawn(0.f);
}

void ParticleSystem::spawn(float age) {
    // A birth over the cap is dropped for good: emitSpan counts it as emitted and does not make it
    // up later.
    if (static_cast<int>(m_particles.size()) >= settings.maxParticles) return;
    const Settings& s = settings;
    Particle p;
    p.lifetime = std::max(s.lifetime.pick(m_rng), 0.001f);
    const float k = scaleFactor();
    const float speed = s.startSpeed.pick(m_rng) * k;
    p.size = std::max(0.f, s.startSize.pick(m_rng)) * k;
    p.color = glm::mix(s.startColorA, s.startColorB, m_rng.value());
    glm::vec3 dir = coneDirection(s.direction, s.spread, m_rng);
    glm::vec3 offset(0.f);
    const float r = s.radius * k;
    if (r > 0.f) {
        if (s.shape == Shape::Ring) {
            glm::vec3 helper = std::abs(s.direction.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
            glm::vec3 a = glm::normalize(glm::cross(helper, s.direction));
            glm::vec3 b = glm::cross(s.direction, a);
            float phi = m_rng.value() * glm::two_pi<float>();
            offset = (a * std::cos(phi) + b * std::sin(phi)) * r;
        } else {
            // Volume grows with the cube of the radius, so the cube root fills the ball evenly: a
            // draw of 0.125 lands at half the radius.
            offset = coneDirection(glm::vec3(0, 1, 0), 180.f, m_rng) * (r * std::cbrt(m_rng.value()));
        }
    }
    // World particles take the transform once, at birth, and then stay independent; local ones
    // keep following the emitter.
    if (s.space == Space::World) {
        const glm::quat rot = transform().rotation();
        p.position = transform().position() + rot * offset;
        p.velocity = rot * (dir * speed);
    } else {
        p.position = offset;
        p.velocity = dir * speed;
    }
    if (age > 0.f) {
        // Born and expired within the same step, so it is never added.
        if (age >= p.lifetime) return;
        glm::vec3 g(0.f, -kGravity * s.gravity, 0.f);
        if (s.space == Space::Local) g = glm::inverse(transform().rotation()) * g;
        // The same formula as in simulate, so a particle born mid-step lands where stepping from
        // its birth would have put it.
        p.position += p.velocity * age + 0.5f * g * age * age;
        p.velocity += g * age;
        p.age = age;
    }
    m_particles.push_back(p);
}

} // namespace eng
