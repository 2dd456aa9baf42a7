#include "engine/anim/Curve.h"
#include "engine/resource/Fields.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>

using eng::AnimationCurve;

TEST(AnimationCurve, HermiteBetweenKeysAndTheEndValuesOutside) {
    // A ramp with the slopes of a straight line is that line; flat slopes ease in and out.
    const AnimationCurve line({{0.f, 0.f, 2.f, 2.f}, {1.f, 2.f, 2.f, 2.f}});
    const AnimationCurve eased({{0.f, 0.f}, {1.f, 1.f}});
    struct Case {
        const AnimationCurve& curve;
        float t, value;
    };
    for (const Case& c : {Case{line, 0.25f, 0.5f}, Case{line, 0.5f, 1.f}, Case{line, -1.f, 0.f}, Case{line, 3.f, 2.f},
                          Case{eased, 0.5f, 0.5f}, Case{eased, 0.25f, 0.15625f}, Case{eased, 1.f, 1.f}})
        EXPECT_NEAR(c.curve.Evaluate(c.t), c.value, 1e-5f) << c.t;
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.f);
    // Keys are put in time order.
    EXPECT_NEAR(AnimationCurve({{1.f, 3.f}, {0.f, 1.f}}).Evaluate(0.f), 1.f, 1e-6f);
    EXPECT_NEAR(AnimationCurve::Linear(0.f, 1.f, 2.f, 5.f).Evaluate(0.5f), 2.f, 1e-5f);
}

// A time that is not a number gives the first key; an infinite one the end keys. A slope that is
// not finite holds the earlier key's value across that segment only; the curve never answers NaN.
TEST(AnimationCurve, NanTimesAndNonFiniteSlopesGiveKeyValues) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const AnimationCurve ramp({{0.f, 1.f, 2.f, 2.f}, {1.f, 3.f, 2.f, 2.f}});
    EXPECT_EQ(ramp.Evaluate(nan), 1.f);
    EXPECT_EQ(ramp.Evaluate(-inf), 1.f);
    EXPECT_EQ(ramp.Evaluate(inf), 3.f);

    struct Case {
        const char* name;
        float out0, in1;
    };
    for (const Case& c : {Case{"infinite out slope", inf, 0.f}, Case{"infinite in slope", 0.f, -inf},
                          Case{"NaN out slope", nan, 0.f}, Case{"NaN in slope", 0.f, nan}}) {
        SCOPED_TRACE(c.name);
        // Stepped from 0 to 1; a smooth segment after it.
        const AnimationCurve stepped({{0.f, 2.f, 0.f, c.out0}, {1.f, 5.f, c.in1, 0.f}, {2.f, 7.f, 0.f, 0.f}});
        for (float t : {0.01f, 0.5f, 0.99f}) EXPECT_EQ(stepped.Evaluate(t), 2.f) << t;
        EXPECT_EQ(stepped.Evaluate(1.f), 5.f);
        EXPECT_NEAR(stepped.Evaluate(1.5f), 6.f, 1e-5f);
        EXPECT_EQ(stepped.Evaluate(nan), 2.f);
    }
}

// Stored curves come in two forms: lists of key objects (behaviour assets) and lists of number
// lists (templates). Both read to the same keys.
TEST(AnimationCurve, ReadFromEitherFormOfKeysAndRefusedOtherwise) {
    using nlohmann::json;
    AnimationCurve objects, lists;
    ASSERT_TRUE(readValue(json::parse(R"([{"time": 0, "value": 2}, {"time": 1, "value": 0, "inTangent": -1, "outTangent": 3}])"),
                          objects));
    ASSERT_TRUE(lists.read(json::parse(R"([[0, 2], [1, 0, -1, 3]])")));
    for (const AnimationCurve* c : {&objects, &lists}) {
        ASSERT_EQ(c->keys.size(), 2u);
        EXPECT_FLOAT_EQ(c->keys[0].value, 2.f);
        EXPECT_FLOAT_EQ(c->keys[0].outTangent, 0.f);
        EXPECT_FLOAT_EQ(c->keys[1].inTangent, -1.f);
        EXPECT_FLOAT_EQ(c->keys[1].outTangent, 3.f);
    }
    // A third number alone is no tangent pair and is left out, as the templates always had it.
    AnimationCurve three;
    ASSERT_TRUE(readValue(json::parse("[[0, 1, 9]]"), three));
    EXPECT_FLOAT_EQ(three.keys[0].inTangent, 0.f);

    for (const char* bad : {R"({"time": 0})", R"([{"value": 1}])", R"([1, 2])", R"([{"time": "0", "value": 1}])",
                            R"([[0]])", R"([[0, "1"]])", R"([[0, 1, 2, 1e39]])", R"([{"time": 0, "value": 1e39}])"}) {
        AnimationCurve kept = objects;
        EXPECT_FALSE(readValue(json::parse(bad), kept)) << bad;
        EXPECT_EQ(kept.keys.size(), 2u) << bad;
        EXPECT_FALSE(kept.read(json::parse(bad))) << bad;
        EXPECT_EQ(kept.keys.size(), 2u) << bad;
    }

    // As a configuration field: a bad curve is logged and the one held is kept.
    eng::LogCapture capture;
    AnimationCurve field = objects;
    const json j = {{"m_ac", json::parse("[[0, 1], [1, 4]]")}, {"bad", 3}};
    EXPECT_TRUE(eng::Fields(j, "Test").get("m_ac", field));
    EXPECT_FLOAT_EQ(field.Evaluate(1.f), 4.f);
    EXPECT_FALSE(eng::Fields(j, "Test").get("bad", field));
    EXPECT_FLOAT_EQ(field.Evaluate(1.f), 4.f);
    EXPECT_TRUE(capture.contains("bad"));
}

// Finite keys at the ends of float's range: the gap between them and its slopes overflow a float,
// yet the curve answers a finite value there, between the keys where it should.
TEST(AnimationCurve, KeysAtTheEndsOfFloatsRangeAnswerFiniteValues) {
    const float big = 3e38f;
    const float top = std::numeric_limits<float>::max();
    struct Case {
        const char* name;
        AnimationCurve curve;
        float t, lo, hi;
    };
    const Case cases[] = {
        {"far times, flat", AnimationCurve({{-big, 1.f}, {big, 5.f}}), 0.f, 2.9f, 3.1f},
        {"far times, near the first key", AnimationCurve({{-big, 1.f}, {big, 5.f}}), -big * 0.999f, 1.f, 1.01f},
        {"far values", AnimationCurve({{0.f, -big}, {1.f, big}}), 0.5f, -1e33f, 1e33f},
        {"far values and times", AnimationCurve({{-big, -big}, {big, big}}), big * 0.5f, 0.f, top},
        {"steep slopes over a far gap", AnimationCurve({{-big, 0.f, big, big}, {big, 0.f, big, big}}), 0.f, -top, top},
        {"the line through far keys", AnimationCurve::Linear(-big, -big, big, big), big * 0.25f, big * 0.2f, big * 0.3f},
    };
    for (const Case& c : cases) {
        const float v = c.curve.Evaluate(c.t);
        EXPECT_TRUE(std::isfinite(v)) << c.name << ": " << v;
        EXPECT_GE(v, c.lo) << c.name;
        EXPECT_LE(v, c.hi) << c.name;
    }
    // Colours between far keys too.
    eng::Gradient g;
    g.keys = {{-big, glm::vec4(0.f)}, {big, glm::vec4(1.f)}};
    for (float t : {big * 0.9f, 0.f, -big * 0.9f}) {
        const glm::vec4 c = g.Evaluate(t);
        EXPECT_TRUE(std::isfinite(c.x) && c.x >= 0.f && c.x <= 1.f) << t << ": " << c.x;
    }
    EXPECT_EQ(g.Evaluate(std::numeric_limits<float>::quiet_NaN()), glm::vec4(0.f));
}
