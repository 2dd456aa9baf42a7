#include "behaviour/curve/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

AnimationCurve::AnimationCurve(std::vector<Key> k) : keys(std::move(k)) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0.f;
    if (!(t > keys.front().time)) return keys.front().value;
    if (!(t < keys.back().time)) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float dt = b.time - a.time;
    if (!(dt > 0.f)) return b.value;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float s = (t - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
    const float h10 = s3 - 2.f * s2 + s;
    const float h01 = -2.f * s3 + 3.f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

void from_json(const nlohmann::json& j, AnimationCurve& curve) {
    if (!j.is_array()) throw std::runtime_error("a curve is a list of keys");
    std::vector<AnimationCurve::Key> keys;
    for (const auto& k : j) {
        if (!k.is_object() || !k.contains("time") || !k.contains("value")) throw std::runtime_error("a key needs time and value");
        AnimationCurve::Key key;
        key.time = k.at("time").get<float>();
        key.value = k.at("value").get<float>();
        key.inTangent = k.value("inTangent", 0.f);
        key.outTangent = k.value("outTangent", 0.f);
        keys.push_back(key);
    }
    curve = AnimationCurve(std::move(keys));
}
