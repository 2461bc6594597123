/*
 * Checks ParseScript purely by its return value: a script text goes in, and the result carries
 * commands or an error. The table of bad scripts expects an error that opens with the line and
 * gives the reason, together with an empty command list. The tests of good scripts expect an empty
 * error and then read each command's verb, line and arguments. One more test feeds in words of
 * five megabytes to see that the message stays short. The tests share no state, so their order
 * does not matter.
 */
#include "app/Script.h"

#include <gtest/gtest.h>

#include "app/CaseName.h"

namespace wl {
namespace {

// A row holds bare pointers, so its texts must outlive the suite, as string literals do: copying
// the row copies no characters.
struct BadScript {
    const char* text;
    const char* prefix;    // "script:LINE:"
    const char* fragment;  // part of the reason
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadScript. Without it a row is printed as the raw bytes of its pointers, which can differ from
// run to run.
void PrintTo(const BadScript& bad, std::ostream* os) { test::WriteCaseName(*os, {}, bad.text); }

class ScriptParseErrorTest : public testing::TestWithParam<BadScript> {};

TEST_P(ScriptParseErrorTest, NamesTheLineAndTheReasonAndKeepsNothing) {
    const ScriptParseResult result = ParseScript(GetParam().text);
    // A backward search from position 0 can match only at position 0, so this is a starts-with
    // test that never scans the rest of the message.
    EXPECT_EQ(result.error.rfind(GetParam().prefix, 0), 0u) << result.error;
    EXPECT_NE(result.error.find(GetParam().fragment), std::string::npos) << result.error;
    // Good lines before the bad one are dropped too: "wait 1\n\njump 3 4\n" has a valid first
    // line, yet its wait must not be among the commands.
    EXPECT_TRUE(result.commands.empty()) << "a script with a bad line must not run at all";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptParseErrorTest,
    testing::Values(BadScript{"wait 1\n\njump 3 4\n", "script:3: ", "unknown verb 'jump'"},
                    BadScript{"# only a comment\nWait 1", "script:2: ", "unknown verb 'Wait'"},
                    BadScript{"wait soon", "script:1: ", "bad number 'soon'"},
                    BadScript{"wait -1", "script:1: ", "'-1'"}, BadScript{"wait 1 2", "script:1: ", "wait S"},
                    BadScript{"frames 2.5", "script:1: ", "'2.5'"}, BadScript{"frames", "script:1: ", "frames N"},
                    BadScript{"press 10", "script:1: ", "press X Y"}, BadScript{"tap 1 2 3", "script:1: ", "tap X Y"},
                    BadScript{"release x 2", "script:1: ", "bad number 'x'"},
                    BadScript{"press nan 0", "script:1: ", "bad number 'nan'"},
                    BadScript{"tap 1e999 0", "script:1: ", "bad number '1e999'"},
                    BadScript{"lane 0", "script:1: ", "'0'"}, BadScript{"lane two", "script:1: ", "'two'"},
                    BadScript{"network maybe", "script:1: ", "network on or network off"},
                    BadScript{"network", "script:1: ", "network on or network off"},
                    BadScript{"click", "script:1: ", "click OPERATION"},
                    BadScript{"click   # no operation, only a comment", "script:1: ", "click OPERATION"},
                    BadScript{"back now", "script:1: ", "back alone"}, BadScript{"quit 1", "script:1: ", "quit alone"},
                    BadScript{"type", "script:1: ", "type TEXT"},
                    BadScript{"drag 0 0 100 0", "script:1: ", "drag X1 Y1 X2 Y2 S"},
                    BadScript{"drag 0 0 100 0 -0.5", "script:1: ", "'-0.5'"},
                    BadScript{"drag 0 0 far 0 1", "script:1: ", "bad number 'far'"},
                    BadScript{"wait 1\nframes 2\ndump-scene\n", "script:3: ", "dump-scene FILE"},
                    BadScript{"quit\n\n\n\ndump-prefs", "script:5: ", "dump-prefs FILE"}));

// One script with each verb's good form but drag's, mixed with line endings and spacing that must
// not matter: a "\r\n" after a trailing comment, an empty line and a line of blanks and a tab.
TEST(ScriptParseTest, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
    const ScriptParseResult result = ParseScript(
        "# warm up\n"
        "wait 0.5   # half a second\r\n"
        "\n"
        "   \t\n"
        "frames 3\n"
        "press -232 -520\n"
        "release 5.5 1e2\n"
        "tap 0 0\n"
        "lane 5\n"
        "click OnEmojiShow(2)\n"
        "back\n"
        "network off\n"
        "network on\n"
        "type  Woolly  Lamb \n"
        "dump-scene out/scene.json\n"
        "dump-prefs -\n"
        "quit");
    ASSERT_EQ(result.error, "");
    const std::vector<ScriptCommand>& c = result.commands;
    // Seventeen lines less one comment and two blank ones leave 14 commands. The test has to stop
    // on another count, because the fixed indexes below would read past the end.
    ASSERT_EQ(c.size(), 14u);
    EXPECT_EQ(c[0].verb, ScriptVerb::Wait);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_DOUBLE_EQ(c[0].seconds, 0.5);
    EXPECT_EQ(c[1].line, 5);
    EXPECT_EQ(c[1].count, 3);
    EXPECT_EQ(c[2].point, (Vector2{-232, -520}));
    // Exponents are accepted: "1e2" is read as 100.
    EXPECT_EQ(c[3].point, (Vector2{5.5f, 100}));
    EXPECT_EQ(c[4].verb, ScriptVerb::Tap);
    EXPECT_EQ(c[5].count, 5);
    EXPECT_EQ(c[6].text, "OnEmojiShow(2)");
    EXPECT_EQ(c[7].verb, ScriptVerb::Back);
    EXPECT_FALSE(c[8].online);
    EXPECT_TRUE(c[9].online);
    // The two spaces after the verb and the one at the end of the line are dropped.
    EXPECT_EQ(c[10].text, "Woolly  Lamb") << "typed text keeps its inner spaces";
    EXPECT_EQ(c[11].text, "out/scene.json");
    EXPECT_EQ(c[12].verb, ScriptVerb::DumpPrefs);
    EXPECT_EQ(c[13].verb, ScriptVerb::Quit);
    // The last line has no newline and must still be parsed.
    EXPECT_EQ(c[13].line, 17);
}

// The five numbers fill the start point, then the end point, then the duration, in that order.
TEST(ScriptParseTest, ADragHasTwoPointsAndItsSeconds) {
    const ScriptParseResult result = ParseScript("drag -150 20.5 150 -20 0.4");
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(result.commands.size(), 1u);
    EXPECT_EQ(result.commands[0].verb, ScriptVerb::Drag);
    EXPECT_EQ(result.commands[0].point, (Vector2{-150, 20.5f}));
    EXPECT_EQ(result.commands[0].to, (Vector2{150, -20}));
    EXPECT_DOUBLE_EQ(result.commands[0].seconds, 0.4);
}

// Success is told by the empty error, not by the number of commands: a script without any is
// valid.
TEST(ScriptParseTest, AnEmptyScriptIsFine) {
    const ScriptParseResult result = ParseScript("\n# nothing to do\n\n");
    EXPECT_EQ(result.error, "");
    EXPECT_TRUE(result.commands.empty());
}

}  // namespace
}  // namespace wl

namespace wl {
namespace {

TEST(ScriptParseTest, AByteOrderMarkBeforeTheFirstLineIsNotPartOfIt) {
    // A hex escape takes in every hex digit after it. It ends here because "w" is none; a first
    // word starting with a to f would need the literal split in two.
    const ScriptParseResult result = ParseScript("\xEF\xBB\xBFwait 1\nquit\n");
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(result.commands.size(), 2u);
    EXPECT_EQ(result.commands[0].verb, ScriptVerb::Wait);
    EXPECT_EQ(result.commands[0].line, 1);
    // Only at the very start: anywhere else the same bytes are still an unknown verb.
    EXPECT_NE(ParseScript("wait 1\n\xEF\xBB\xBFquit\n").error.find("script:2: unknown verb"), std::string::npos);
}

TEST(ScriptParseTest, AHugeBadWordIsQuotedShort) {
    // 5 << 20 is 5,242,880 characters, far above the 200 allowed for the whole message below.
    const std::string huge(5 << 20, '9');
    // The huge word stands in turn as a number, as the verb, as a later coordinate, as a drag's
    // end point and as a negative duration, so every one of these error paths has to shorten what
    // it quotes.
    for (const std::string& line : {"wait " + huge + "x", std::string(5 << 20, 'v'), "tap 0 " + huge + "x",
                                    "drag 0 0 " + huge + "x 0 1", "drag 0 0 1 1 -" + huge}) {
        const ScriptParseResult result = ParseScript(line);
        EXPECT_EQ(result.error.rfind("script:1: ", 0), 0u);
        EXPECT_LT(result.error.size(), 200u);
        // The dots before the closing quote show that the word was cut, so it cannot be taken for
        // the full text.
        EXPECT_NE(result.error.find("...'"), std::string::npos) << result.error;
    }
}

}  // namespace
}  // namespace wl
