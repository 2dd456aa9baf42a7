#include "engine/anim/Curve.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace eng {

AnimationCurve::AnimationCurve(std::vector<Key> k) : keys(std::move(k)) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0.f, 0.f}, {t1, value, 0.f, 0.f}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0.f;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    size_t i = 1;
    while (i < keys.size() && keys[i].time < t) ++i;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    const float dt = b.time - a.time;
    if (dt <= 0.f) return b.value;
    const float s = (t - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    return (2.f * s3 - 3.f * s2 + 1.f) * a.value + (s3 - 2.f * s2 + s) * dt * a.outTangent +
           (-2.f * s3 + 3.f * s2) * b.value + (s3 - s2) * dt * b.inTangent;
}

bool AnimationCurve::read(const nlohmann::json& j) {
    if (!j.is_array()) return false;
    std::vector<Key> out;
    for (const auto& k : j) {
        if (!k.is_array() || k.size() < 2) return false;
        for (const auto& n : k)
            if (!n.is_number()) return false;
        Key key{k[0].get<float>(), k[1].get<float>(), 0.f, 0.f};
        if (k.size() >= 4) {
            key.inTangent = k[2].get<float>();
            key.outTangent = k[3].get<float>();
        }
        out.push_back(key);
    }
    *this = AnimationCurve(std::move(out));
    return true;
}

glm::vec4 Gradient::Evaluate(float t) const {
    if (keys.empty()) return glm::vec4(1.f);
    if (t <= keys.front().time) return keys.front().color;
    if (t >= keys.back().time) return keys.back().color;
    size_t i = 1;
    while (i < keys.size() && keys[i].time < t) ++i;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    const float dt = b.time - a.time;
    return dt > 0.f ? glm::mix(a.color, b.color, (t - a.time) / dt) : b.color;
}

bool Gradient::read(const nlohmann::json& j) {
    if (!j.is_array()) return false;
    std::vector<Key> out;
    for (const auto& k : j) {
        if (!k.is_array() || k.size() != 5) return false;
        for (const auto& n : k)
            if (!n.is_number()) return false;
        out.push_back({k[0].get<float>(), {k[1].get<float>(), k[2].get<float>(), k[3].get<float>(), k[4].get<float>()}});
    }
    std::stable_sort(out.begin(), out.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    keys = std::move(out);
    return true;
}

} // namespace eng
