#include <string>

#include "battle/GhostPolicy.h"
#include "game/MatchFixture.h"
#include "leaderboard/GhostStore.h"

namespace wl::test {
namespace {

using State = GameManager::State;

class OpponentOpening : public MatchFixture {
protected:
    /// Opens a match against `opponent` as the settings file names it; a ghost's one send comes at
    /// 20 s of play.
    void OpenMatch(const std::string& opponent) {
        RestartGame();
        CurrentLaunchOptions().services.opponent = opponent;
        if (opponent == "ghost") {
            GhostRecord ghost;
            ghost.sends = {{20000, 2}};
            ghost.result = "win";
            GhostStore::Found() = GhostOwner{"ana", ghost, std::nullopt};
        }
        StartMatch();
    }
};

// An opponent presented as a person fills its slot from the scene's opening by the player's own
// rule (not while paused); the classic one fills during play only.
TEST_F(OpponentOpening, PresentedOpponentsFillFromTheOpeningAsThePlayerDoes) {
    const struct {
        const char* opponent;
        bool fillsBeforeTheStart;
    } cases[] = {{"mirror", false}, {"clever", true}, {"ghost", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opponent);
        OpenMatch(c.opponent);
        Seconds(0.5f);
        ASSERT_EQ(GameManager::mystate, State::NotStarted) << "the match starts 0.75 to 2 s after the scene opens";
        ASSERT_GT(Player().t, 0.1f);
        EXPECT_FLOAT_EQ(Enemy().t, c.fillsBeforeTheStart ? Player().t : 0.f);
        GameManager::mystate = State::Pause;
        const float player = Player().t, enemy = Enemy().t;
        Seconds(0.5f);
        EXPECT_FLOAT_EQ(Player().t, player);
        EXPECT_FLOAT_EQ(Enemy().t, enemy) << "paused: neither queue fills";
    }
}

// Without taps the clever opponent's first sheep is ready as the player's is, 4 s after the scene
// opens, and goes after a person's reaction; the classic opening send is not made for it, so a
// ghost keeps its ready sheep for its first recorded send.
TEST_F(OpponentOpening, ThePresentedOpponentsAloneDecideTheirFirstSend) {
    OpenMatch("clever");
    const double opened = engine().time().time - kFrame;
    ASSERT_TRUE(RunUntil([&] { return EnemySheepCount() == 1; }, 6));
    const double after = engine().time().time - opened;
    EXPECT_GE(after, 4 + 0.2 - 0.05);
    EXPECT_LE(after, 4 + 1 + 0.05);

    OpenMatch("ghost");
    Seconds(10);
    EXPECT_EQ(EnemySheepCount(), 0);
    EXPECT_TRUE(Enemy().isReadySheep);
}

}  // namespace
}  // namespace wl::test
