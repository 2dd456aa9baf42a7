#pragma once
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

namespace eng {

// A value over time through keys: cubic Hermite between neighbouring keys with each key's
// tangents; held flat before the first and after the last key. A tangent that is not finite
// (a stepped key) holds the earlier key's value up to the next key. A time that is not a number
// gives the first key's value, so a curve never answers NaN for finite keys, however far apart
// or large (the sum is taken in double; a value past float's range is held at its edge).
class AnimationCurve {
public:
    struct Key {
        float time = 0.f;
        float value = 0.f;
        float inTangent = 0.f;
        float outTangent = 0.f;
    };
    // In rising time.
    std::vector<Key> keys;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> k);
    // Two keys with flat tangents.
    static AnimationCurve Constant(float t0, float t1, float value);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    // 0 without keys.
    float Evaluate(float t) const;
    // False (and the curve unchanged) when the value is not a list of keys; see readValue.
    bool read(const nlohmann::json& j);
};

// A list of keys, each either [time, value] or [time, value, inTangent, outTangent] (further
// numbers ignored), or {"time", "value", "inTangent", "outTangent"} with the tangents 0 when
// absent. Every number must be finite and within float range. False (curve untouched) on
// anything else. The field reader's form.
bool readValue(const nlohmann::json& j, AnimationCurve& curve);

// A colour over 0..1 through colour keys (linear between them); white without keys; a time that
// is not a number gives the first key's colour. Read from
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
