/*
 * Checks the values a curve gives at, between and beyond its keys, and that reading one from JSON
 * either succeeds or leaves the curve's keys in place.
 */
#include "behaviour/curve/AnimationCurve.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

TEST(AnimationCurve, HermiteBetweenKeysAndTheEndValuesOutside) {
    // A ramp with the slopes of a straight line is that line; flat slopes ease in and out.
    const AnimationCurve line({{0.f, 0.f, 2.f, 2.f}, {1.f, 2.f, 2.f, 2.f}});
    // Tangents left out are 0, which gives 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    const AnimationCurve eased({{0.f, 0.f}, {1.f, 1.f}});
    struct Case {
        const AnimationCurve& curve;
        float t, value;
    };
    for (const Case& c : {Case{line, 0.25f, 0.5f}, Case{line, 0.5f, 1.f}, Case{line, -1.f, 0.f}, Case{line, 3.f, 2.f},
                          Case{eased, 0.5f, 0.5f}, Case{eased, 0.25f, 0.15625f}, Case{eased, 1.f, 1.f}})
        EXPECT_NEAR(c.curve.Evaluate(c.t), c.value, 1e-5f) << c.t;
    // A curve without keys evaluates to 0.
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.f);
    // Keys are put in time order.
    EXPECT_NEAR(AnimationCurve({{1.f, 3.f}, {0.f, 1.f}}).Evaluate(0.f), 1.f, 1e-6f);
}

TEST(AnimationCurve, ReadFromAListOfKeysAndRefusedOtherwise) {
    AnimationCurve curve;
    ASSERT_TRUE(readValue(nlohmann::json::parse(R"([{"time": 0, "value": 2}, {"time": 1, "value": 0, "inTangent": -1}])"), curve));
    ASSERT_EQ(curve.keys.size(), 2u);
    EXPECT_FLOAT_EQ(curve.keys[1].inTangent, -1.f);
    EXPECT_FLOAT_EQ(curve.keys[0].outTangent, 0.f);
    // Refused in turn: no list, a key without a time, entries that are not objects, a time given
    // as text.
    for (const char* bad : {R"({"time": 0})", R"([{"value": 1}])", R"([1, 2])", R"([{"time": "0", "value": 1}])"}) {
        // Starts from two keys, so a failed read that cleared or partly filled the curve would
        // show.
        AnimationCurve kept = curve;
        EXPECT_FALSE(readValue(nlohmann::json::parse(bad), kept)) << bad;
        EXPECT_EQ(kept.keys.size(), 2u) << bad;
    }
}
