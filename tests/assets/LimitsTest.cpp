// Range rules declared with a field, and the limits every JSON reader holds to.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/assets/ContentStore.h"
#include "engine/assets/JsonFields.h"

namespace engine::test {
namespace {

enum class Gait : uint8_t { Walk = 0, Run = 2, Crawl = 5 };  // with gaps: only these three
// Reflect gives gait no rule of its own, so its limits come from this list: 7 lies outside 0 to 5,
// while 1 lies inside but is not named. The two get different messages.
constexpr auto NamedValues(Gait) {
    return std::array{Gait::Walk, Gait::Run, Gait::Crawl};
}

// The initial values double as the "value before" that a refused read must leave in place.
struct Ruled {
    int Copies = 10;
    float Delay = 1.f;
    Vec3 Offset{};
    std::vector<float> Steps{1.f};
    std::vector<int> Waves{1};
    Gait gait = Gait::Walk;
    void Reflect(Fields& f) {
        f("Copies", Copies, Within(1, 500));
        f("Delay", Delay, Within(0, 3600));
        // The rule applies to each part of the vector, and the message gives the index of the part
        // that broke it.
        f("Offset", Offset, Within(-10, 10));
        // Count limits the number of entries and Within each entry, so [40, 0] passes the first
        // and fails the second at index 1.
        f("Steps", Steps, Count(1, 3), Within(1, 179));
        f("Waves", Waves, Count(1, 100));
        f("gait", gait);
    }
};

// An empty result means the text was read without a problem.
std::string Read(const std::string& text, Ruled& r) {
    std::vector<ContentProblem> problems;
    FromJsonText(text, r, problems, "mods/r.json");
    return ToString(problems);
}

TEST(Limits, ARuleBrokenNamesTheFieldAndKeepsTheValueBefore) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Delay shows two stages: 1e30 fits a float and meets the field's rule, while 1e300 is refused
    // earlier as too large for a float.
    const Case cases[] = {
        {R"({"Copies": 10000000})", "mods/r.json: field Copies: 10000000 is out of range (1 to 500)"},
        {R"({"Copies": 0})", "field Copies: 0 is out of range (1 to 500)"},
        {R"({"Delay": -1})", "field Delay: -1 is out of range (0 to 3600)"},
        {R"({"Delay": 1e30})", "field Delay: 1e+30 is out of range (0 to 3600)"},
        {R"({"Delay": 1e300})", "field Delay: 1e+300 is out of range for a float"},
        {R"({"Offset": [0, 11, 0]})", "field Offset: element 1 (11) is out of range (-10 to 10)"},
        {R"({"Offset": [1e308, 0, 0]})", "field Offset: element 0 (1e+308) is out of range (-1000000 to 1000000)"},
        {R"({"Steps": []})", "field Steps: must not be empty"},
        {R"({"Steps": [1, 2, 3, 4]})", "field Steps: 4 entries; 1 to 3 are allowed"},
        {R"({"Steps": [40, 0]})", "field Steps: [1]: 0 is out of range (1 to 179)"},
        {R"({"Waves": []})", "field Waves: must not be empty"},
        {R"({"gait": 7})", "field gait: 7 is out of range (0 to 5)"},
        {R"({"gait": 1})", "field gait: 1 is not one of the named values"},
    };
    for (const Case& c : cases) {
        // A new object for each case, so the checks below compare with untouched defaults. Steps
        // must still be {1} after [40, 0], not half filled with 40.
        Ruled r;
        const std::string problems = Read(c.text, r);
        EXPECT_NE(problems.find(c.expected), std::string::npos) << c.text << " gave: " << problems;
        EXPECT_EQ(r.Copies, 10);
        EXPECT_EQ(r.Delay, 1.f);
        EXPECT_EQ(r.Steps, std::vector<float>{1.f});
        EXPECT_EQ(r.gait, Gait::Walk);
    }
}

TEST(Limits, ValuesWithinTheirRulesAreRead) {
    Ruled r;
    // Both ends of a range are allowed: 500, 0, -10, 10, 1 and 179 are all limits themselves.
    EXPECT_EQ(Read(R"({"Copies": 500, "Delay": 0, "Offset": [-10, 0, 10], "Steps": [1, 179], "gait": 5})", r), "");
    EXPECT_EQ(r.Copies, 500);
    EXPECT_EQ(r.Steps, (std::vector<float>{1.f, 179.f}));
    EXPECT_EQ(r.gait, Gait::Crawl);
}

TEST(Limits, DepthAndSizeAreCheckedBeforeParsing) {
    Json out;
    std::string error;
    // Bytes count from 0, so byte 64 is the 65th bracket, the first one too deep. Exactly 64
    // levels are accepted below.
    EXPECT_FALSE(ParseJson(std::string(200000, '[') + std::string(200000, ']'), out, error));
    EXPECT_EQ(error, "lists and objects nested deeper than 64 levels (at byte 64)");
    // Brackets inside strings are text.
    EXPECT_TRUE(ParseJson(R"({"a": ")" + std::string(1000, '[') + R"("})", out, error)) << error;
    EXPECT_TRUE(ParseJson(std::string(64, '[') + std::string(64, ']'), out, error)) << error;
    EXPECT_FALSE(ParseJson(std::string(kMaxJsonBytes + 1, ' '), out, error));
    EXPECT_EQ(error, "the file is larger than 16 MiB");
}

TEST(Limits, AddressesArePlainNames) {
    for (const char* good : {"Level_1", "Gun_Shot_1", "Explosion Big", "v1.2"})
        EXPECT_TRUE(content::IsPlainName(good)) << good;
    // A dot or a space inside a name is fine, as "v1.2" shows; path separators, a colon, a line
    // break, ".." and the empty name are refused.
    for (const char* bad : {"", "../x", "a/b", "a\\b", "C:x", "..", "a\nb"})
        EXPECT_FALSE(content::IsPlainName(bad)) << bad;
}

}  // namespace
}  // namespace engine::test
