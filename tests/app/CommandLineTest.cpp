/*
 * Checks how a list of arguments becomes either a set of options or an error text. An empty error
 * means that the options can be used, so the accepting tests assert it first and read the options
 * afterwards. The rejecting test looks at the error alone and leaves the options unread. The
 * arguments are passed without the program's name, and nothing is started: no battle, no window.
 */
#include <gtest/gtest.h>

#include "CommandLine.h"

namespace {

using app::ParseCommandLine;

// Mixes switches without a value and options that take one, so a value read from the wrong place
// would shift what follows it.
TEST(CommandLine, ReadsABattleRun) {
    auto r = ParseCommandLine({"--headless", "--level", "3", "--autoplay", "--seed", "42", "--max-seconds", "90.5",
                               "--report", "json", "--log-time", "--kill", "all@12"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.level, 3);
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_EQ(r.options.seed, 42u);
    // The limit is optional and is read with a star, so it must have been set by the arguments.
    EXPECT_DOUBLE_EQ(*r.options.maxSeconds, 90.5);
    EXPECT_TRUE(r.options.logTime);
    ASSERT_EQ(r.options.kills.size(), 1u);
    EXPECT_EQ(r.options.kills[0], "all@12");
}

// Each case is one argument list that must be refused for the reason given.
TEST(CommandLine, RejectsBadInputWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    // Numbers must be used up completely, so "3x" fails although it begins with a 3. An option's
    // name is not taken as the value of the one before it, as in "--scene-file" followed by
    // "--headless".
    const Case cases[] = {
        {{"--levle", "1"}, "unknown option '--levle'"},
        {{"--level"}, "--level needs"},
        {{"--level", "0"}, "--level needs"},
        {{"--level", "two"}, "--level needs"},
        {{"--level", "3x"}, "--level needs"},
        {{"--seed", "-1"}, "--seed needs"},
        {{"--max-seconds", "0"}, "--max-seconds needs"},
        {{"--max-seconds", "nan"}, "--max-seconds needs"},
        {{"--report", "xml"}, "--report takes"},
        {{"--scene-file", "--headless"}, "--scene-file needs"},
        {{"--kill", "all"}, "--kill needs"},
        {{"--kill", "all@soon"}, "bad time"},
        {{"--scene-file", "a.scene.json", "--level", "2"}, "exclude each other"},
        {{"--vision"}, "--vision takes"},
        {{"--vision", "thermal"}, "--vision takes"},
        // An empty value is a mistake, never "the default".
        {{"--scene-file", ""}, "--scene-file needs a path (not an empty one)"},
        {{"--data-dir", ""}, "--data-dir needs a folder (not an empty one)"},
        {{"--save-dir", ""}, "--save-dir needs a folder (not an empty one)"},
        {{"--kill", "all@nan"}, "--kill: bad time in 'all@nan'"},
        {{"--kill", "all@inf"}, "--kill: bad time in 'all@inf'"},
        {{"--kill", "all@-1"}, "--kill: bad time in 'all@-1'"},
        {{"--kill", "@5"}, "--kill: no unit named before '@'"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs the window"},
    };
    for (const Case& c : cases) {
        auto r = ParseCommandLine(c.args);
        // Only a part of the message is compared. An argument list accepted by mistake fails here
        // too, because its empty error contains no fragment.
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << "args[0]=" << c.args[0] << " error=" << r.error;
    }
}

// There is no --headless here, since a screenshot needs the window.
TEST(CommandLine, ReadsAScreenshotOfTheBriefingInNightVision) {
    auto r = ParseCommandLine({"--level", "1", "--screenshot", "shot.png", "--after-seconds", "1.5",
                               "--stay-in-briefing", "--vision", "night"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.screenshot, "shot.png");
    EXPECT_DOUBLE_EQ(r.options.afterSeconds, 1.5);
    EXPECT_TRUE(r.options.stayInBriefing);
    EXPECT_EQ(r.options.vision, "night");
}

// An absent level stays without a value instead of becoming some number, and an absent vision is
// an empty text.
TEST(CommandLine, DefaultsAreAHeadlessFriendlyRun) {
    auto r = ParseCommandLine({});
    ASSERT_EQ(r.error, "");
    EXPECT_FALSE(r.options.level.has_value());
    EXPECT_EQ(r.options.seed, 1u);
    EXPECT_EQ(r.options.report, "json");
    EXPECT_FALSE(r.options.stayInBriefing);
    EXPECT_EQ(r.options.vision, "");
}

}  // namespace
