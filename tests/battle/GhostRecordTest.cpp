/*
 * Checks the JSON form of a ghost, a list of timed lane sends with a result and a life value.
 * ToJson writes it, and ParseGhost gives back either a ghost or an error text. Good records must
 * survive the round trip and stay within the size limit, while malformed ones must give no ghost
 * and a reason.
 */
#include "battle/GhostRecord.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

TEST(GhostRecord, WritesAndReadsBack) {
    GhostRecord ghost;
    ghost.sends = {{1000, 1}, {2000, 5}, {3000, 1}};
    ghost.result = "win";
    ghost.life = 12;
    const std::string text = ghost.ToJson();
    // The exact text is fixed: no spaces, keys in alphabetical order, and a whole life value still
    // written as 12.0.
    EXPECT_EQ(text, R"({"life":12.0,"result":"win","sends":[[1000,1],[2000,5],[3000,1]]})");
    const GhostParse back = ParseGhost(text);
    ASSERT_TRUE(back.ghost) << back.error;
    EXPECT_EQ(*back.ghost, ghost);
}

// A database that keeps arrays as objects keyed "0", "1", … gives the ghost back that way.
TEST(GhostRecord, ReadsArraysKeptAsNumberedObjects) {
    // Both levels are numbered objects here: the list of sends and each pair of time and lane.
    const GhostParse parse =
        ParseGhost(R"({"sends":{"0":{"0":5000,"1":1},"1":{"0":9500,"1":5}},"result":"win","life":20})");
    ASSERT_TRUE(parse.ghost) << parse.error;
    EXPECT_EQ(parse.ghost->sends, (std::vector<GhostSend>{{5000, 1}, {9500, 5}}));
    // Keys "0" and "2" without a "1" are refused rather than closed up to two sends.
    EXPECT_FALSE(ParseGhost(R"({"sends":{"0":[1,1],"2":[2,2]},"result":"win","life":0})").ghost) << "a gap";
    EXPECT_FALSE(ParseGhost(R"({"sends":{"a":[1,1]},"result":"win","life":0})").ghost);
}

TEST(GhostRecord, FourHundredSendsStayAFewKilobytes) {
    GhostRecord ghost;
    ghost.result = "loose";
    // The last send is at 399 * 2000 + 999 = 798999 ms, still in the accepted time range, and 1 +
    // i % 5 runs through lanes 1 to 5, so only the size is put to the test.
    for (int i = 0; i < static_cast<int>(GhostRecord::kMaxSends); ++i)
        ghost.sends.push_back({i * 2000 + 999, 1 + i % 5});
    const std::string text = ghost.ToJson();
    EXPECT_LT(text.size(), GhostRecord::kMaxBytes);
    EXPECT_TRUE(ParseGhost(text).ghost);
}

TEST(GhostRecord, HostileRecordsAreSkippedWithAReason) {
    const std::string tooMany = [] {
        std::string sends;
        // Counts from 0 to 400 inclusive, which makes 401 sends, one over the limit.
        for (int i = 0; i <= 400; ++i) sends += (i ? "," : "") + std::string("[1,1]");
        return R"({"result":"win","life":0,"sends":[)" + sends + "]}";
    }();
    // A valid record apart from its padding of 9000 characters, so its length alone must get it
    // refused.
    const std::string tooLong = R"({"result":"win","life":0,"sends":[],"pad":")" + std::string(9000, 'x') + "\"}";
    struct Case {
        std::string text;
        const char* reason;
    };
    // Many rows sit one step past a limit, such as life 101, lanes 0 and 6, or 900001 ms. Types
    // are strict as well: the string "5" is no life value and 1.5 no time.
    const Case cases[] = {
        {"[]", "not an object"},
        {"nope", ""},
        {R"({"result":"win","life":0})", "no \"sends\" array"},
        {R"({"result":"win","life":0,"sends":{"x":[1,1]}})", "no \"sends\" array"},
        {R"({"result":"win","life":0,"sends":7})", "no \"sends\" array"},
        {R"({"result":"draw","life":0,"sends":[]})", "\"result\""},
        {R"({"result":"win","life":101,"sends":[]})", "\"life\""},
        {R"({"result":"win","life":"5","sends":[]})", "\"life\""},
        {R"({"result":"win","life":0,"sends":[[1,6]]})", "lane is not 1 to 5"},
        {R"({"result":"win","life":0,"sends":[[1,0]]})", "lane is not 1 to 5"},
        {R"({"result":"win","life":0,"sends":[[-1,2]]})", "out of range"},
        {R"({"result":"win","life":0,"sends":[[900001,2]]})", "out of range"},
        {R"({"result":"win","life":0,"sends":[[2000,2],[1000,3]]})", "out of order"},
        {R"({"result":"win","life":0,"sends":[[1.5,2]]})", "not [milliseconds, lane]"},
        {R"({"result":"win","life":0,"sends":[[1,2,3]]})", "not [milliseconds, lane]"},
        {R"({"result":"win","life":0,"sends":[[[[1]]]]})", ""},  // nested deeper than a ghost ever is
        {tooMany, "more than 400 sends"},
        {tooLong, ""},
    };
    for (const Case& c : cases) {
        const GhostParse parse = ParseGhost(c.text);
        EXPECT_FALSE(parse.ghost) << c.text.substr(0, 80);
        EXPECT_FALSE(parse.error.empty()) << c.text.substr(0, 80);
        // An empty reason is found in any text, so those rows ask only for some error, as checked
        // just above.
        EXPECT_NE(parse.error.find(c.reason), std::string::npos) << parse.error;
    }
}

}  // namespace
}  // namespace wl
