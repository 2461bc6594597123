#include <gtest/gtest.h>

#include <set>

#include "leaderboard/FetchDatabase.h"
#include "leaderboard/LeagueGhosts.h"

namespace wl {
namespace {

// The league's ghosts: one for each of the first players, each one the reader takes (a winning
// ghost, lanes 1 … 5 at rising times within a match), the same for the same seed, and not one
// ghost copied to every player.
TEST(LeagueGhosts, TheFirstLeaguePlayersGetReadableGhostsOfTheirOwn) {
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) names.push_back("P" + std::to_string(i));
    const auto league = FetchDatabase::LeagueEntries(names, 10, RandomEngine(7), "20260101");
    const auto seeds = LeagueGhosts::Seed(league, RandomEngine(7));
    ASSERT_EQ(seeds.size(), LeagueGhosts::kGhosted);
    EXPECT_EQ(seeds, LeagueGhosts::Seed(league, RandomEngine(7)));
    std::set<std::string> distinct;
    for (size_t i = 0; i < seeds.size(); ++i) {
        EXPECT_EQ(seeds[i].first, league[i].deviceID);
        const GhostParse parse = ParseGhost(seeds[i].second);
        ASSERT_TRUE(parse.ghost) << parse.error << ": " << seeds[i].second;
        EXPECT_EQ(parse.ghost->result, "win");
        EXPECT_GE(parse.ghost->sends.size(), 30u) << "a ghost that hardly plays";
        int64_t last = 0;
        std::set<int> lanes;
        for (const GhostSend& send : parse.ghost->sends) {
            EXPECT_GE(send.ms, last);
            last = send.ms;
            lanes.insert(send.lane);
        }
        EXPECT_GE(lanes.size(), 2u) << "the clever choice plays the board, not one lane";
        distinct.insert(seeds[i].second);
    }
    EXPECT_EQ(distinct.size(), seeds.size());
    EXPECT_TRUE(LeagueGhosts::Seed({}, RandomEngine(7)).empty());
}

}  // namespace
}  // namespace wl
