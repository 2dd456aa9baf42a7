#pragma once
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

namespace eng {

// A value over time through keys: cubic Hermite between neighbouring keys with each key's
// tangents; held flat before the first and after the last key. Read from
// [[time, value], [time, value, inTangent, outTangent], ...].
class AnimationCurve {
public:
    struct Key {
        float time = 0.f;
        float value = 0.f;
        float inTangent = 0.f;
        float outTangent = 0.f;
    };
    std::vector<Key> keys;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> k);
    // Two keys with flat tangents.
    static AnimationCurve Constant(float t0, float t1, float value);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    float Evaluate(float t) const;
    // False (and the curve unchanged) when the value is not a list of keys.
    bool read(const nlohmann::json& j);
};

// A colour over 0..1 through colour keys (linear between them); white without keys. Read from
// [[time, r, g, b, a], ...].
class Gradient {
public:
    struct Key {
        float time = 0.f;
        glm::vec4 color{1.f};
    };
    std::vector<Key> keys;

    glm::vec4 Evaluate(float t) const;
    bool read(const nlohmann::json& j);
};

} // namespace eng
