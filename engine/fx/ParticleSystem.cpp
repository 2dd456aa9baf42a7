#include "engine/fx/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/fx/ParticleSimulation.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

ENG_REGISTER_COMPONENT(ParticleSystem, "ParticleSystem");

namespace {
constexpr float kGravity = 9.81f;
constexpr double kCountSlack = 1e-6;  // rate counts forgive float drift in the frame times
constexpr int kMaxParticlesCap = 100000;

std::vector<ParticleSystem*>& registry() {
    static auto& r = *new std::vector<ParticleSystem*>;
    return r;
}

uint64_t nextSeed() {
    static uint64_t n = 0;
    return 0x9e3779b97f4a7c15ull * ++n;
}

template <typename T>
T evalKeys(const std::vector<T>& keys, float x, T none) {
    if (keys.empty()) return none;
    if (keys.size() == 1) return keys.front();
    float f = std::clamp(x, 0.f, 1.f) * static_cast<float>(keys.size() - 1);
    size_t i = std::min(static_cast<size_t>(f), keys.size() - 2);
    float t = f - static_cast<float>(i);
    return keys[i] + (keys[i + 1] - keys[i]) * t;
}

// A unit vector within `spread` degrees of dir, uniform over that cap.
glm::vec3 coneDirection(const glm::vec3& dir, float spreadDegrees, Random& rng) {
    float cosMax = std::cos(glm::radians(std::clamp(spreadDegrees, 0.f, 180.f)));
    float cosT = 1.f - rng.value() * (1.f - cosMax);
    float sinT = std::sqrt(std::max(0.f, 1.f - cosT * cosT));
    float phi = rng.value() * glm::two_pi<float>();
    glm::vec3 helper = std::abs(dir.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    glm::vec3 a = glm::normalize(glm::cross(helper, dir));
    glm::vec3 b = glm::cross(dir, a);
    return dir * cosT + (a * std::cos(phi) + b * std::sin(phi)) * sinT;
}

// Reads template fields into the settings; a bad field is logged and keeps its default.
class SettingsReader {
public:
    SettingsReader(const nlohmann::json& f, ParticleSystem::Settings& s, const std::string& where)
        : m_f(f), m_s(s), m_where(where) {}

    void read() {
        number("duration", m_s.duration);
        m_s.duration = std::max(m_s.duration, 0.01f);
        boolean("loop", m_s.loop);
        boolean("playOnEnable", m_s.playOnEnable);
        if (auto* j = find("maxParticles")) {
            if (j->is_number_integer()) m_s.maxParticles = std::clamp(j->get<int>(), 0, kMaxParticlesCap);
            else bad("maxParticles");
        }
        number("rate", m_s.rate);
        m_s.rate = std::max(m_s.rate, 0.f);
        if (auto* j = find("bursts")) readBursts(*j);
        range("lifetime", m_s.lifetime);
        m_s.lifetime.min = std::max(m_s.lifetime.min, 0.001f);
        m_s.lifetime.max = std::max(m_s.lifetime.max, m_s.lifetime.min);
        range("startSpeed", m_s.startSpeed);
        range("startSize", m_s.startSize);
        if (auto* j = find("startColor")) readStartColor(*j);
        if (auto* j = find("colorOverLife")) {
            std::vector<glm::vec4> keys;
            bool ok = j->is_array();
            for (size_t i = 0; ok && i < j->size(); ++i) {
                glm::vec4 c;
                ok = MeshBuilder::parseColor((*j)[i], c);
                keys.push_back(c);
            }
            if (ok) m_s.colorOverLife = std::move(keys);
            else bad("colorOverLife");
        }
        if (auto* j = find("sizeOverLife")) {
            std::vector<float> keys;
            bool ok = j->is_array();
            for (size_t i = 0; ok && i < j->size(); ++i) {
                ok = (*j)[i].is_number();
                if (ok) keys.push_back((*j)[i].get<float>());
            }
            if (ok) m_s.sizeOverLife = std::move(keys);
            else bad("sizeOverLife");
        }
        if (auto* j = find("direction")) {
            glm::vec3 d;
            if (vec3(*j, d) && glm::length(d) > 1e-6f) m_s.direction = glm::normalize(d);
            else bad("direction");
        }
        number("spread", m_s.spread);
        m_s.spread = std::clamp(m_s.spread, 0.f, 180.f);
        choice("shape", m_s.shape, {{"sphere", ParticleSystem::Shape::Sphere}, {"ring", ParticleSystem::Shape::Ring}});
        number("radius", m_s.radius);
        m_s.radius = std::max(m_s.radius, 0.f);
        number("gravity", m_s.gravity);
        choice("space", m_s.space, {{"world", ParticleSystem::Space::World}, {"local", ParticleSystem::Space::Local}});
        choice("blend", m_s.blend, {{"additive", ParticleSystem::Blend::Additive}, {"alpha", ParticleSystem::Blend::Alpha}});
        choice("sprite", m_s.sprite,
               {{"glow", ParticleSystem::Sprite::Glow}, {"disc", ParticleSystem::Sprite::Disc},
                {"ring", ParticleSystem::Sprite::Ring}});
        choice("facing", m_s.facing,
               {{"camera", ParticleSystem::Facing::Camera}, {"ground", ParticleSystem::Facing::Ground}});
        number("stretch", m_s.stretch);
        m_s.stretch = std::max(m_s.stretch, 0.f);
    }

private:
    const nlohmann::json* find(const char* k) const {
        auto it = m_f.find(k);
        return it == m_f.end() ? nullptr : &*it;
    }
    void bad(const char* k) const { logError("{}: particle field \"{}\" is not valid, the default is kept", m_where, k); }
    void number(const char* k, float& out) const {
        if (auto* j = find(k)) {
            if (j->is_number() && std::isfinite(j->get<float>())) out = j->get<float>();
            else bad(k);
        }
    }
    void boolean(const char* k, bool& out) const {
        if (auto* j = find(k)) {
            if (j->is_boolean()) out = j->get<bool>();
            else bad(k);
        }
    }
    static bool rangeOf(const nlohmann::json& j, ParticleSystem::Range& out) {
        if (j.is_number()) {
            out = ParticleSystem::Range(j.get<float>());
        } else if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
            float a = j[0].get<float>(), b = j[1].get<float>();
            out = ParticleSystem::Range(std::min(a, b), std::max(a, b));
        } else {
            return false;
        }
        return std::isfinite(out.min) && std::isfinite(out.max);
    }
    void range(const char* k, ParticleSystem::Range& out) const {
        if (auto* j = find(k)) {
            ParticleSystem::Range r;
            if (rangeOf(*j, r)) out = r;
            else bad(k);
        }
    }
    static bool vec3(const nlohmann::json& j, glm::vec3& out) {
        if (!j.is_array() || j.size() != 3) return false;
        for (int i = 0; i < 3; ++i) {
            if (!j[static_cast<size_t>(i)].is_number()) return false;
            out[i] = j[static_cast<size_t>(i)].get<float>();
        }
        return true;
    }
    void readBursts(const nlohmann::json& j) {
        std::vector<ParticleSystem::Burst> out;
        bool ok = j.is_array();
        for (size_t i = 0; ok && i < j.size(); ++i) {
            const auto& b = j[i];
            ParticleSystem::Burst burst;
            ok = b.is_object() && b.contains("count") && rangeOf(b["count"], burst.count);
            if (ok && b.contains("time")) {
                ok = b["time"].is_number();
                if (ok) burst.time = std::max(0.f, b["time"].get<float>());
            }
            burst.count.min = std::max(burst.count.min, 0.f);
            burst.count.max = std::max(burst.count.max, burst.count.min);
            out.push_back(burst);
        }
        if (ok) m_s.bursts = std::move(out);
        else bad("bursts");
    }
    void readStartColor(const nlohmann::json& j) {
        glm::vec4 a, b;
        if (MeshBuilder::parseColor(j, a)) {
            m_s.startColorA = m_s.startColorB = a;
        } else if (j.is_array() && j.size() == 2 && MeshBuilder::parseColor(j[0], a) &&
                   MeshBuilder::parseColor(j[1], b)) {
            m_s.startColorA = a;
            m_s.startColorB = b;
        } else {
            bad("startColor");
        }
    }
    template <typename E>
    void choice(const char* k, E& out, std::initializer_list<std::pair<const char*, E>> names) const {
        auto* j = find(k);
        if (!j) return;
        if (j->is_string())
            for (auto& [name, value] : names)
                if (j->get<std::string>() == name) {
                    out = value;
                    return;
                }
        bad(k);
    }

    const nlohmann::json& m_f;
    ParticleSystem::Settings& m_s;
    const std::string& m_where;
};
} // namespace

ParticleSystem::ParticleSystem() : m_rng(nextSeed()) {}

ParticleSystem::~ParticleSystem() {
    if (m_registered) {
        auto& r = registry();
        r.erase(std::remove(r.begin(), r.end(), this), r.end());
    }
}

const std::vector<ParticleSystem*>& ParticleSystem::active() { return registry(); }

void ParticleSystem::load(const nlohmann::json& fields, TemplateContext& ctx) {
    std::string where = "template " + ctx.name + ", object " + object()->name();
    SettingsReader(fields, settings, where).read();
}

void ParticleSystem::awake() { ParticleSimulation::install(); }

void ParticleSystem::onEnable() {
    if (!m_registered) registry().push_back(this);
    m_registered = true;
    // Pooled visuals come back through a deactivation: every enable starts afresh.
    if (settings.playOnEnable) play();
}

void ParticleSystem::onDisable() {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    m_registered = false;
    stop(true);
}

void ParticleSystem::play() {
    m_particles.clear();
    m_time = 0;
    m_rateEmitted = 0;
    m_emitting = true;
}

void ParticleSystem::stop(bool clearParticles) {
    m_emitting = false;
    if (clearParticles) m_particles.clear();
}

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
    if (!(dt > 0.f) || !std::isfinite(dt)) return;
    glm::vec3 g(0.f, -kGravity * settings.gravity, 0.f);
    if (settings.space == Space::Local) g = glm::inverse(transform().rotation()) * g;
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        // Exact under constant acceleration.
        p.position += p.velocity * dt + 0.5f * g * dt * dt;
        p.velocity += g * dt;
        ++i;
    }

    double remaining = dt;
    const double duration = settings.duration;
    while (m_emitting && remaining > 0) {
        double left = duration - m_time;
        double step = std::min(remaining, left);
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
        if (t < from || t > to || (t == to && !cycleEnd)) continue;
        int n = static_cast<int>(std::lround(b.count.pick(m_rng)));
        for (int i = 0; i < n; ++i) spawn(static_cast<float>(to - t + m_ageBase));
    }
    if (settings.rate > 0.f) {
        auto due = static_cast<size_t>(std::floor(settings.rate * to + kCountSlack));
        for (; m_rateEmitted < due; ++m_rateEmitted) {
            double born = static_cast<double>(m_rateEmitted + 1) / settings.rate;
            spawn(static_cast<float>(std::max(0.0, to - born) + m_ageBase));
        }
    }
}

void ParticleSystem::emit(int n) {
    for (int i = 0; i < n; ++i) spawn(0.f);
}

void ParticleSystem::spawn(float age) {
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
            offset = coneDirection(glm::vec3(0, 1, 0), 180.f, m_rng) * (r * std::cbrt(m_rng.value()));
        }
    }
    if (s.space == Space::World) {
        const glm::quat rot = transform().rotation();
        p.position = transform().position() + rot * offset;
        p.velocity = rot * (dir * speed);
    } else {
        p.position = offset;
        p.velocity = dir * speed;
    }
    if (age > 0.f) {
        if (age >= p.lifetime) return;
        glm::vec3 g(0.f, -kGravity * s.gravity, 0.f);
        if (s.space == Space::Local) g = glm::inverse(transform().rotation()) * g;
        p.position += p.velocity * age + 0.5f * g * age * age;
        p.velocity += g * age;
        p.age = age;
    }
    m_particles.push_back(p);
}

} // namespace eng
