/*
 * Fills the stored match counters with INT_MAX, then ends the same match once as a win and once as
 * a loss, and expects the counters each result touches to be unchanged.
 */
#include <climits>
#include <string>

#include "battle/ScreensFixture.h"
#include "leaderboard/DataSender.h"

namespace wl::test {
namespace {

using State = GameManager::State;

class CounterSaturation : public ScreensFixture {};

// A counter at the top of the int range stays there: one more match must not make it negative.
TEST_F(CounterSaturation, StoredCountersStopAtTheTopOfTheIntRange) {
    StartQuietMatch();
    Frames(1);
    // Records against an opponent are keyed by their name and told from their side: the player's
    // win counts as name + "loose".
    const std::string enemy = infoGetter::enemyName;
    for (const std::string& key : {std::string("win"), std::string("loose"), std::string("battle"),
                                   std::string("tmpWin"), std::string("ScoreToSend"), enemy + "win", enemy + "loose"})
        PlayerPrefs::SetInt(key, INT_MAX);

    UI().CallMethod("GameWin");
    EXPECT_EQ(GameManager::mystate, State::Win);
    for (const char* key : {"win", "battle", "tmpWin"}) EXPECT_EQ(Stored(key), INT_MAX) << key;
    EXPECT_EQ(Stored(enemy + "loose"), INT_MAX);
    EXPECT_EQ(DataSender::ScoreToSend(), INT_MAX);

    // The win has already decided this match; setting it back to Playing lets it be decided again,
    // as a loss.
    GameManager::mystate = State::Playing;
    UI().CallMethod("GameOver");
    for (const char* key : {"loose", "battle"}) EXPECT_EQ(Stored(key), INT_MAX) << key;
    EXPECT_EQ(Stored(enemy + "win"), INT_MAX);
}

}  // namespace
}  // namespace wl::test
