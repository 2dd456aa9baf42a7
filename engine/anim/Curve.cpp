/*
 * Evaluates keyed curves and colour gradients, and reads both from JSON. Evaluation relies on keys
 * sorted by time, which the curve's constructor and the gradient's read ensure. Times outside the
 * keys give the nearest end key's value. Reading builds a separate list first, so bad input
 * returns false and leaves the old keys in place.
 */
#include "engine/anim/Curve.h"

#include "engine/resource/Fields.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace eng {

AnimationCurve::AnimationCurve(std::vector<Key> k) : keys(std::move(k)) {
    // A stable sort keeps keys of equal time in their given order, which decides the values on
    // either side of a jump.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0.f, 0.f}, {t1, value, 0.f, 0.f}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // In double: the rise and run of far keys overflow a float.
    constexpr double top = std::numeric_limits<float>::max();
    // Two keys at the same time have no slope, so 0 is used. The clamp below keeps the tangents
    // finite, because Evaluate treats an infinite one as a step.
    const double slope = t1 != t0 ? (static_cast<double>(v1) - v0) / (static_cast<double>(t1) - t0) : 0.0;
    const float s = static_cast<float>(std::clamp(slope, -top, top));
    return AnimationCurve({{t0, v0, s, s}, {t1, v1, s, s}});
}

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0.f;
    // Written so that a NaN time falls to the first key.
    if (!(t > keys.front().time)) return keys.front().value;
    if (!(t < keys.back().time)) return keys.back().value;
    // The checks above leave t strictly between the first and last key, so next is neither the
    // beginning nor the end, and both neighbours exist.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    if (!(b.time > a.time)) return b.value;
    // An infinite or NaN tangent on either side makes a step: the left value holds until the next
    // key is reached.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    // In double: the gap between finite keys, its slopes' products and the sum all stay finite
    // there, where in float they may reach infinity (and 0 x infinity is NaN).
    const double dt = static_cast<double>(b.time) - a.time;
    // Cubic Hermite form, with s running from 0 to 1 between the keys. Tangents are per unit of
    // time, hence the factor dt. For Linear(0, 0, 2, 4) at t 1: dt is 2, s is 0.5, both tangents
    // are 2, and 0.5 + 2 - 0.5 gives 2.
    const double s = (static_cast<double>(t) - a.time) / dt;
    const double s2 = s * s, s3 = s2 * s;
    const double h00 = 2.0 * s3 - 3.0 * s2 + 1.0;
    const double h10 = s3 - 2.0 * s2 + s;
    const double h01 = -2.0 * s3 + 3.0 * s2;
    const double h11 = s3 - s2;
    const double v = h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
    constexpr double top = std::numeric_limits<float>::max();
    // Steep tangents can overshoot the float range, and converting such a double would be
    // undefined, so it is clamped first.
    return static_cast<float>(std::clamp(v, -top, top));
}

bool AnimationCurve::read(const nlohmann::json& j) { return readValue(j, *this); }

namespace {
bool readKey(const nlohmann::json& k, AnimationCurve::Key& key) {
    if (k.is_array()) {
        if (k.size() < 2) return false;
        for (const auto& n : k)
            if (!n.is_number()) return false;
        if (!readValue(k[0], key.time) || !readValue(k[1], key.value)) return false;
        // A key is [time, value] or [time, value, in, out]. With three numbers the third is
        // ignored, as is anything after the fourth, though each must be a number.
        return k.size() < 4 || (readValue(k[2], key.inTangent) && readValue(k[3], key.outTangent));
    }
    if (!k.is_object() || !k.contains("time") || !k.contains("value")) return false;
    if (!readValue(k["time"], key.time) || !readValue(k["value"], key.value)) return false;
    // Tangents are optional here and keep the key's defaults when absent, but one that is present
    // and unreadable rejects the key.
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
    // A gradient without keys is opaque white, which leaves a colour multiplied by it unchanged.
    if (keys.empty()) return glm::vec4(1.f);
    if (!(t > keys.front().time)) return keys.front().color;
    if (t >= keys.back().time) return keys.back().color;
    // t is below the last key's time here, so the search stops inside the list. With keys at 0,
    // 0.5 and 1, a t of 0.75 stops at index 2 and mixes the last two colours half and half.
    size_t i = 1;
    while (i < keys.size() && keys[i].time < t) ++i;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (!(b.time > a.time)) return b.color;
    // In double, as the curve: the gap between far keys overflows a float.
    const double f = (static_cast<double>(t) - a.time) / (static_cast<double>(b.time) - a.time);
    return glm::mix(a.color, b.color, static_cast<float>(f));
}

bool Gradient::read(const nlohmann::json& j) {
    if (!j.is_array()) return false;
    std::vector<Key> out;
    for (const auto& k : j) {
        // Each key is exactly five numbers: the time, then the four colour components.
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
