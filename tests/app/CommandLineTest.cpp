/*
 * Checks ParseCommandLine from both sides: bad argument lists must give an error containing a
 * telling fragment, and a long valid list must land in the right option fields. A separate table
 * follows autoplay strategies from their names to the lanes of their first taps.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include "app/CaseName.h"

namespace wl {
namespace {

struct BadArgs {
    std::vector<std::string> args;
    // Only part of the message is compared, so the wording around it may change freely.
    const char* fragment;
};

// GoogleTest finds this by argument type and uses it to print a failing parameter, so it must stay
// in the namespace of BadArgs. The arguments "--fps", "0" print as "--fps 0 ".
void PrintTo(const BadArgs& bad, std::ostream* os) { test::WriteCaseName(*os, bad.args, ""); }

class CommandLineErrorTest : public testing::TestWithParam<BadArgs> {};

TEST_P(CommandLineErrorTest, SaysWhatIsWrong) {
    const CommandLineResult result = ParseCommandLine(GetParam().args);
    // An accepted command line leaves the error empty, where no fragment can be found, so wrongly
    // accepting the input fails too.
    EXPECT_NE(result.error.find(GetParam().fragment), std::string::npos) << result.error;
}

// Several values sit just past a limit: seed 4294967296 is one more than 32 bits hold, while
// ReadsEveryOption accepts 4294967295.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineErrorTest,
    testing::Values(BadArgs{{"--bogus"}, "unknown option '--bogus'"}, BadArgs{{"headless"}, "unknown option"},
                    BadArgs{{"--fps"}, "--fps needs a value"}, BadArgs{{"--fps", "0"}, "--fps needs a whole number"},
                    BadArgs{{"--fps", "sixty"}, "'sixty'"}, BadArgs{{"--seed", "-1"}, "--seed"},
                    BadArgs{{"--seed", "4294967296"}, "--seed"}, BadArgs{{"--frames", "1.5"}, "--frames"},
                    BadArgs{{"--seconds", "-2"}, "--seconds"}, BadArgs{{"--seconds", "inf"}, "--seconds"},
                    BadArgs{{"--scene", ""}, "--scene needs a non-empty value"},
                    BadArgs{{"--seconds", "1", "--frames", "2"}, "exclude each other"},
                    BadArgs{{"--matches", "3"}, "--matches needs --autoplay"},
                    BadArgs{{"--autoplay", "--matches", "0"}, "--matches"},
                    BadArgs{{"--autoplay", "--matches", "2", "--script", "s.txt"}, "plays whole matches"},
                    BadArgs{{"--headless", "--screenshot", "shot.png"}, "needs a window"},
                    BadArgs{{"--fast-forward", "0"}, "--fast-forward needs a whole number from 1 to 100"},
                    BadArgs{{"--headless", "--fast-forward", "8"}, "--fast-forward needs a window"},
                    BadArgs{{"--autoplay-strategy", "cycle"}, "--autoplay-strategy needs --autoplay"},
                    BadArgs{{"--autoplay", "--autoplay-strategy", "three-lanes"}, "not 'three-lanes'"}));

TEST(CommandLineTest, AutoplayStrategiesAndTheirLanes) {
    // Without its own option the strategy stays unset rather than taking a default here.
    EXPECT_FALSE(ParseCommandLine({"--autoplay"}).options.autoplayStrategy);
    EXPECT_EQ(ParseCommandLine({"--autoplay", "--autoplay-strategy", "two-lanes"}).options.autoplayStrategy,
              AutoplayStrategy::TwoLanes);
    struct Case {
        const char* name;
        std::vector<int> lanes;  // of the first taps
    };
    // The index in each list is the tap number from zero. For "cycle", taps 0 to 4 give lanes 1 to
    // 5 and tap 5 wraps to lane 1. "none" and "bot" give 0, which is outside those lanes.
    const Case cases[] = {{"one-lane", {3, 3, 3}},
                          {"two-lanes", {2, 4, 2, 4}},
                          {"cycle", {1, 2, 3, 4, 5, 1}},
                          {"none", {0, 0}},
                          {"bot", {0}}};
    for (const Case& c : cases) {
        const auto strategy = AutoplayStrategyOfName(c.name);
        // An unknown name yields an empty result, which must not be dereferenced below.
        ASSERT_TRUE(strategy) << c.name;
        for (size_t tap = 0; tap < c.lanes.size(); ++tap)
            EXPECT_EQ(YardstickLane(*strategy, static_cast<long>(tap)), c.lanes[tap]) << c.name << " tap " << tap;
    }
}

TEST(CommandLineTest, ReadsEveryOption) {
    const CommandLineResult result = ParseCommandLine(
        {"--headless", "--fps",      "30",           "--seed",  "4294967295",   "--data-dir", "d",     "--config",
         "c.json",     "--scene",    "Main",         "--guest", "--offline",    "--script",   "s.txt", "--frames",
         "0",          "--autoplay", "--dump-scene", "-",       "--dump-prefs", "p.json"});
    ASSERT_EQ(result.error, "");
    const CommandLine& o = result.options;
    EXPECT_TRUE(o.headless && o.guest && o.offline && o.autoplay);
    EXPECT_EQ(o.fps, 30);
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.configFile, "c.json");
    EXPECT_EQ(o.scene, "Main");
    EXPECT_EQ(o.scriptFile, "s.txt");
    // Zero frames is a valid request, distinct from leaving the option out.
    EXPECT_EQ(o.frames, 0L);
    EXPECT_FALSE(o.seconds);
    EXPECT_EQ(o.dumpScene, "-");
    EXPECT_EQ(o.dumpPrefs, "p.json");
    EXPECT_EQ(o.fastForward, 1);
    // Parsed on its own because fast-forward is refused together with the "--headless" used above.
    EXPECT_EQ(ParseCommandLine({"--fast-forward", "16"}).options.fastForward, 16);
}

}  // namespace
}  // namespace wl
