#include "ui/common/PageTools.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Places "{0}" to "{999}" take their argument; anything else stands as it is.
TEST(PageToolsFormat, PlacesTakeTheirArgumentsAndEverythingElseStands) {
    const std::vector<std::string> args = {"ten", "one"};
    struct Case {
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {"{0} soul stones, {1} jade", "ten soul stones, one jade"},
        {"{1}{0}{1}", "onetenone"},
        {"{01} and {000}", "one and ten"},
        {"{2} has no argument", "{2} has no argument"},
        {"{1000} is four digits", "{1000} is four digits"},
        {"{} {a} {0a} {-1}", "{} {a} {0a} {-1}"},
        {"{{0}}", "{ten}"},
        {"{0", "{0"},
        {"}{0}{", "}ten{"},
        {"{ {0}", "{ ten"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PageTools::Format(c.pattern, args), c.expected) << c.pattern;
    EXPECT_EQ(PageTools::Format("{0}", {}), "{0}");
}

// A text of millions of '{' is formatted in one pass: each '{' looks for its '}' a few
// characters on, not to the end of the text.
TEST(PageToolsFormat, ATextOfManyOpeningBracesStandsAsItIs) {
    const size_t n = 8'000'000;
    const std::string braces(n, '{');
    EXPECT_EQ(PageTools::Format(braces, {"x"}), braces);
    EXPECT_EQ(PageTools::Format(braces + "0}", {"x"}), std::string(n - 1, '{') + "x");
    const std::string many = std::string(n, '{') + std::string(n, '}');
    EXPECT_EQ(PageTools::Format(many, {"x"}), many);
}
