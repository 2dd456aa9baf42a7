#pragma once
#include "engine/base/Random.h"
#include "engine/object/Component.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace eng {

// A CPU particle emitter drawn as billboards (engine/fx/ParticleFeature). Simulated once per
// rendered frame in scaled time (ParticleSimulation). Size, speed and shape radius follow the
// object's own local scale (x), not its parents': an effect scaled as a whole sets the scale on
// each emitter's object.
// Template fields (all optional; a range is a number or [min, max]):
//   "duration" s (1), "loop" (false), "playOnEnable" (true), "maxParticles" (500),
//   "rate" per second while a cycle runs (0), "bursts": [{"time": s, "count": range}],
//   "lifetime" range s (1), "startSpeed" range m/s (1), "startSize" range m (0.2),
//   "startColor" colour or [colour, colour] (a random blend of the two),
//   "colorOverLife" / "sizeOverLife": evenly spaced keys multiplying the start values,
//   "direction" [x,y,z] local (up), "spread" degrees off it (0..180, 30),
//   "shape" "sphere" (inside radius) or "ring" (on a circle about the direction), "radius" (0),
//   "gravity" multiple of 9.81 m/s^2 down (0), "space" "world" or "local",
//   "blend" "additive" or "alpha", "sprite" "glow", "disc" or "ring",
//   "facing" "camera" or "ground" (flat on the ground plane), "stretch" s (quads stretched
//   along the motion by speed times this).
class ParticleSystem : public Component {
public:
    struct Range {
        float min = 0.f, max = 0.f;
        Range() = default;
        Range(float v) : min(v), max(v) {}
        Range(float a, float b) : min(a), max(b) {}
        float pick(Random& r) const { return min == max ? min : r.range(min, max); }
    };
    struct Burst {
        float time = 0.f;
        Range count{1.f};
    };
    enum class Shape { Sphere, Ring };
    enum class Space { World, Local };
    enum class Blend { Additive, Alpha };
    enum class Sprite { Glow, Disc, Ring };
    enum class Facing { Camera, Ground };

    struct Settings {
        float duration = 1.f;
        bool loop = false;
        bool playOnEnable = true;
        int maxParticles = 500;
        float rate = 0.f;
        std::vector<Burst> bursts;
        Range lifetime{1.f};
        Range startSpeed{1.f};
        Range startSize{0.2f};
        glm::vec4 startColorA{1.f}, startColorB{1.f};
        std::vector<glm::vec4> colorOverLife;
        std::vector<float> sizeOverLife;
        glm::vec3 direction{0.f, 1.f, 0.f};
        float spread = 30.f;
        Shape shape = Shape::Sphere;
        float radius = 0.f;
        float gravity = 0.f;
        Space space = Space::World;
        Blend blend = Blend::Additive;
        Sprite sprite = Sprite::Glow;
        Facing facing = Facing::Camera;
        float stretch = 0.f;
    };

    struct Particle {
        glm::vec3 position{0.f};  // world, or relative to the emitter (local space, unscaled)
        glm::vec3 velocity{0.f};
        glm::vec4 color{1.f};
        float size = 0.f;
        float age = 0.f;
        float lifetime = 1.f;
    };

    Settings settings;

    // Starts a cycle from the beginning, without the particles of an earlier play.
    void play();
    // Stops emitting; live particles play out unless clear is set.
    void stop(bool clear = false);
    void clear() { m_particles.clear(); }
    // Emitting (a one-shot stops by itself at its duration).
    bool isEmitting() const { return m_emitting; }
    // Emitting or holding live particles.
    bool isAlive() const { return m_emitting || !m_particles.empty(); }
    // Seconds into the current cycle.
    float time() const { return static_cast<float>(m_time); }

    // Advances by dt seconds: ages and moves the particles, then emits what falls due.
    void simulate(float dt);
    // Emits n particles at once (capped by maxParticles).
    void emit(int n);

    const std::vector<Particle>& particles() const { return m_particles; }
    // Where a particle is in the world now (local-space particles follow the emitter).
    glm::vec3 worldPosition(const Particle& p) const;
    glm::vec3 worldVelocity(const Particle& p) const;
    // Size and colour at the particle's age, over-life keys applied.
    float currentSize(const Particle& p) const;
    glm::vec4 currentColor(const Particle& p) const;
    // The factor the object's local scale gives to size, speed and radius.
    float scaleFactor() const;

    void seed(uint64_t s) { m_rng.seed(s); }

    // Enabled emitters on active objects, in the order they were enabled.
    static const std::vector<ParticleSystem*>& active();

    void load(const nlohmann::json& fields, TemplateContext& ctx) override;
    ParticleSystem();
    ~ParticleSystem() override;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    // One particle born `age` seconds ago.
    void spawn(float age);
    void emitSpan(double from, double to);

    std::vector<Particle> m_particles;
    Random m_rng;
    double m_time = 0;         // into the current cycle
    double m_ageBase = 0;      // of the span being emitted: time left after it in this step
    size_t m_rateEmitted = 0;  // rate particles of the current cycle
    bool m_emitting = false;
};

} // namespace eng
