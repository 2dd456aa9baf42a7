#pragma once
#include <nlohmann/json_fwd.hpp>
#include <vector>

// A key-framed curve of one value over time: cubic Hermite between keys with each key's in and
// out slopes, the end values outside the keys. A slope that is not finite holds the key's value
// until the next key. Stored as a list of keys {"time", "value", "inTangent", "outTangent"}
// (slopes default to 0).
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

    // 0 without keys.
    float Evaluate(float t) const;
};

// The field reader's form: false (curve untouched) on a malformed list.
bool readValue(const nlohmann::json& j, AnimationCurve& curve);
