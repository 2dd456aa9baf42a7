#include "engine/base/Log.h"
#include "engine/resource/Fields.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace eng;
using nlohmann::json;

namespace {
enum class Mode : uint8_t { a, b, c };

// Reads `text` as the field "k" into a T that starts as `start`; answers what it holds after.
template <typename T>
T readAs(const char* text, T start, bool* read = nullptr) {
    const json j = {{"k", json::parse(text)}};
    T value = start;
    const bool ok = Fields(j, "Test").get("k", value);
    if (read) *read = ok;
    return value;
}

struct Record {
    int count = 7;
    float speed = 2.5f;
    std::vector<std::string> names{"x"};
    Mode mode = Mode::a;

    template <typename F>
    void fields(F&& f) {
        f("count", count);
        f("speed", speed);
        f("names", names);
        f("mode", mode);
    }
};
} // namespace

TEST(FieldsTest, AFieldOfTheWrongKindIsLoggedAndKeepsWhatWasThere) {
    // Each reader refuses without throwing; the value stays and the log names the field.
    struct Case {
        const char* what;
        std::function<bool()> keeps;
    };
    const std::vector<Case> cases = {
        {"int from text", [] { return readAs<int>(R"("3")", 4) == 4; }},
        {"int from a fraction", [] { return readAs<int>("2.5", 4) == 4; }},
        {"int out of range", [] { return readAs<int>("1e20", 4) == 4; }},
        {"unsigned from a negative", [] { return readAs<uint32_t>("-1", 4u) == 4u; }},
        {"byte enum out of range", [] { return readAs<Mode>("300", Mode::b) == Mode::b; }},
        {"float from a list", [] { return readAs<float>("[1]", 0.5f) == 0.5f; }},
        {"float too large for a float", [] { return readAs<float>("1e300", 0.5f) == 0.5f; }},
        {"bool from text", [] { return readAs<bool>(R"("yes")", true); }},
        {"text from a number", [] { return readAs<std::string>("5", std::string("s")) == "s"; }},
        {"vector too short", [] { return readAs<glm::vec3>("[1, 2]", glm::vec3(9.f)) == glm::vec3(9.f); }},
        {"vector with text", [] { return readAs<glm::vec3>(R"([1, "a", 3])", glm::vec3(9.f)) == glm::vec3(9.f); }},
        {"list with one bad item", [] { return readAs<std::vector<int>>(R"([1, "b"])", {3}) == std::vector<int>{3}; }},
        {"list from an object", [] { return readAs<std::vector<int>>(R"({"a": 1})", {3}) == std::vector<int>{3}; }},
    };
    for (const auto& c : cases) {
        LogCapture log;
        bool keeps = false;
        EXPECT_NO_THROW(keeps = c.keeps()) << c.what;
        EXPECT_TRUE(keeps) << c.what;
        EXPECT_TRUE(log.contains(LogLevel::Warning, "Test: field k has the wrong kind")) << c.what;
    }
    // A colour that is no colour, and a long value cut short in the log.
    LogCapture log;
    const json j = {{"c", "#12"}, {"k", std::string(500, 'z')}};
    glm::vec4 colour(0.25f);
    EXPECT_FALSE(Fields(j, "Test").getColor("c", colour));
    EXPECT_EQ(colour, glm::vec4(0.25f));
    int n = 1;
    Fields(j, "Test").get("k", n);
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_LT(log.entries()[1].text.size(), 120u);
}

TEST(FieldsTest, EveryKindReadsItsForms) {
    bool read = false;
    EXPECT_EQ(readAs<int>("3.0", 0, &read), 3);  // a whole number written as a float
    EXPECT_TRUE(read);
    EXPECT_EQ(readAs<uint32_t>("4294967295", 0u), 4294967295u);
    EXPECT_EQ(readAs<Mode>("2", Mode::a), Mode::c);
    EXPECT_TRUE(readAs<bool>("1", false));
    EXPECT_EQ(readAs<glm::vec3>("2", glm::vec3(0.f)), glm::vec3(2.f));  // one number for all
    EXPECT_EQ(readAs<glm::vec2>("[1, 2]", glm::vec2(0.f)), glm::vec2(1.f, 2.f));
    EXPECT_EQ(readAs<std::vector<std::string>>(R"(["a", "b"])", {}), (std::vector<std::string>{"a", "b"}));
    // Missing and null fields keep the value and are not read.
    EXPECT_EQ(readAs<int>("null", 5, &read), 5);
    EXPECT_FALSE(read);
    glm::vec4 c(0.f);
    ASSERT_TRUE(readColor(json("#ff000080"), c));
    EXPECT_NEAR(c.a, 128.f / 255.f, 1e-6f);
}

TEST(FieldsTest, ARecordIsReadThroughItsFieldList) {
    const json j = json::parse(R"({"count": 3, "names": ["a"], "mode": "b", "other": true})");
    Record r;
    LogCapture log;
    Fields(j, "Rec").read(r);
    EXPECT_EQ(r.count, 3);
    EXPECT_FLOAT_EQ(r.speed, 2.5f);  // missing: the default
    EXPECT_EQ(r.names, std::vector<std::string>{"a"});
    EXPECT_EQ(r.mode, Mode::a);  // wrong kind: the default, logged
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Rec: field mode has the wrong kind"));
    EXPECT_EQ(log.entries().size(), 1u);
}

// A bad value is quoted flat and short: a million levels deep or a million items long, its log
// line is the top level only, cut to a few dozen bytes, and reading it neither recurses nor
// copies the value.
TEST(FieldsTest, AWrongKindQuotesAShortFlatExcerpt) {
    json deep = json::array();
    json* inner = &deep;
    for (int i = 0; i < 1000000; ++i) {
        inner->push_back(json::array());
        inner = &inner->back();
    }
    json wide = json::array();
    for (int i = 0; i < 1000000; ++i) wide.push_back(i);
    const json j = {{"deep", std::move(deep)},
                    {"wide", std::move(wide)},
                    {"object", {{"a", {{"b", 1}}}, {"c", std::string(300, 'x')}}},
                    {"bytes", std::string("\xff\xfe bad text")}};
    struct Case {
        const char* key;
        const char* excerpt;
    } cases[] = {
        {"deep", "found [[...]])"},
        {"wide", "found [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11...)"},
        {"object", R"(found {"a": {...}, "c": "xxxxxxxxxxxxxxxxxx...))"},
        {"bytes", "found \"\xef\xbf\xbd\xef\xbf\xbd bad text\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        LogCapture log;
        int n = 0;
        EXPECT_FALSE(Fields(j, "Test").get(c.key, n));
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_TRUE(log.contains(LogLevel::Warning, std::string("Test: field ") + c.key + " has the wrong kind (a whole number expected, " + c.excerpt))
            << log.entries()[0].text;
        EXPECT_LT(log.entries()[0].text.size(), 120u);
    }
}

// Sizes and list lengths held to a range: out of range is logged once and the value is kept.
TEST(FieldsTest, RangesAndListLengthsAreHeld) {
    const json j = json::parse(R"({"small": 3, "big": 100000, "short": [1, 2], "long": [1, 2, 3, 4]})");
    const Fields f(j, "Test");
    LogCapture log;
    int n = 8;
    EXPECT_TRUE(f.getInRange("small", n, 1, 256));
    EXPECT_EQ(n, 3);
    EXPECT_FALSE(f.getInRange("big", n, 1, 256));
    EXPECT_EQ(n, 3);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Test: field big has the wrong kind (outside 1 to 256; 3 is used)"));
    std::vector<int> list{9};
    EXPECT_TRUE(f.getList("short", list, 3));
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
    EXPECT_FALSE(f.getList("long", list, 3));
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Test: field long has the wrong kind (4 items, more than 3)"));
    EXPECT_EQ(log.entries().size(), 2u);
}
