#include "engine/anim/Curve.h"

#include "engine/resource/Fields.h"

#include <algorithm>
#include <cmath>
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
    // Written so that a NaN time falls to the first key.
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

bool AnimationCurve::read(const nlohmann::json& j) { return readValue(j, *this); }

namespace {
bool readKey(const nlohmann::json& k, AnimationCurve::Key& key) {
    if (k.is_array()) {
        if (k.size() < 2) return false;
        for (const auto& n : k)
            if (!n.is_number()) return false;
        if (!readValue(k[0], key.time) || !readValue(k[1], key.value)) return false;
        return k.size() < 4 || (readValue(k[2], key.inTangent) && readValue(k[3], key.outTangent));
    }
    if (!k.is_object() || !k.contains("time") || !k.contains("value")) return false;
    if (!readValue(k["time"], key.time) || !readValue(k["value"], key.value)) return false;
    if (k.contains("inTangent") && !readValue(k["inTangent"], key.inTangent)) return false;
    return !k.contains("outTangent") || readValue(k["outTangent"], key.outTangent);
}
} // namespace

bool readValue(const nlohmann::json& j, AnimationCurve& curve) {
    if (!j.is_array()) return false;
    std::vector<AnimationCurve::Key> keys;
    keys.reserve(j.size());
    for (const auto& k : j) {
        AnimationCurve::Key key;
        if (!readKey(k, key)) return false;
        keys.push_back(key);
    }
    curve = AnimationCurve(std::move(keys));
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
