/*
 * Evaluates a curve of time-sorted keys and reads such a curve from JSON. The constructor sorts
 * the keys, and Evaluate relies on that order for its end checks and its binary search. Outside
 * the keys' range the curve holds its first or last value.
 */
#include "behaviour/curve/AnimationCurve.h"

#include "engine/resource/Fields.h"

#include <algorithm>
#include <cmath>

AnimationCurve::AnimationCurve(std::vector<Key> k) : keys(std::move(k)) {
    // Stable, so keys with equal times keep their given order.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0.f;
    // Written as a negated test so that a NaN time also returns here instead of reaching the
    // search.
    if (!(t > keys.front().time)) return keys.front().value;
    if (!(t < keys.back().time)) return keys.back().value;
    // Finds the first key later than t. The two range checks above guarantee that it exists and
    // has a key before it.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float dt = b.time - a.time;
    if (!(dt > 0.f)) return b.value;
    // A non-finite slope makes a step: the earlier value holds until the next key's time.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float s = (t - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
    const float h10 = s3 - 2.f * s2 + s;
    const float h01 = -2.f * s3 + 3.f * s2;
    const float h11 = s3 - s2;
    // Slopes are per unit of time, so dt scales them to s. Keys (0, 1) and (2, 3) with zero slopes
    // give s = 0.25 at t = 0.5, weights 0.84375 and 0.15625, and the value 1.3125.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

bool readValue(const nlohmann::json& j, AnimationCurve& curve) {
    if (!j.is_array()) return false;
    std::vector<AnimationCurve::Key> keys;
    for (const auto& k : j) {
        AnimationCurve::Key key;
        if (!k.is_object() || !k.contains("time") || !k.contains("value")) return false;
        if (!eng::readValue(k["time"], key.time) || !eng::readValue(k["value"], key.value)) return false;
        if (k.contains("inTangent") && !eng::readValue(k["inTangent"], key.inTangent)) return false;
        if (k.contains("outTangent") && !eng::readValue(k["outTangent"], key.outTangent)) return false;
        keys.push_back(key);
    }
    // Assigned after the whole list has parsed, so a malformed key leaves the caller's curve
    // untouched.
    curve = AnimationCurve(std::move(keys));
    return true;
}
