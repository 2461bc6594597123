#include <string>

#include "battle/ScreensFixture.h"

// One match, one result: whichever way a match is decided, nothing afterwards records a second
// result or brings the match back to play, and nothing decides it behind the pause panel.

namespace wl::test {
namespace {

using State = GameManager::State;

class OneResult : public ScreensFixture {
protected:
    /// A match that runs with both sides active: the opponent started it.
    void StartRunningMatch(bool guest) {
        StartMatch(guest);
        ASSERT_TRUE(RunUntil([] { return GameManager::mystate == State::Playing; }, 2.1f));
    }
    static int Results() { return UIManager::winInt + UIManager::looseInt; }
    /// Exactly one result, `result`, in the counters, the stored records and on screen.
    void ExpectOnly(State result) {
        const bool won = result == State::Win;
        EXPECT_EQ(GameManager::mystate, result);
        EXPECT_EQ(UIManager::winInt, won ? 1 : 0);
        EXPECT_EQ(UIManager::looseInt, won ? 0 : 1);
        EXPECT_EQ(Stored("battle"), 1);
        EXPECT_EQ(Stored("win"), won ? 1 : 0);
        EXPECT_EQ(Stored("loose"), won ? 0 : 1);
        EXPECT_EQ(Active(UI().winCanvas), won);
        EXPECT_EQ(Active(UI().looseCanvas), !won);
    }
    void PauseQuitConfirmed() {
        Click("OnPauseClick");
        Click("OpenQuitConfirm");
        Click("yesStop");
    }
};

// A bar that runs empty decides the match once: not behind the pause panel (then at the resume),
// not a second time when the other bar empties too or when a life offer would follow the result.
TEST_F(OneResult, ABarRunningEmptyGivesOneResult) {
    struct Case {
        const char* label;
        bool playerBarFirst;
        bool paused;         // the pause panel is open while the bar runs empty
        bool otherBarToo;    // after the result the other side's bar empties as well
        bool offerAfterWin;  // after the result the player's bar drops to a life offer's level
    };
    const Case cases[] = {
        {"the player's bar", true, false, false, false},
        {"the opponent's bar", false, false, false, false},
        {"the player's bar, then the opponent's too", true, false, true, false},
        {"the opponent's bar, then the player's too", false, false, true, false},
        {"the player's bar behind the pause panel", true, true, false, false},
        {"the opponent's bar behind the pause panel", false, true, false, false},
        {"a life offer due after the win", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RestartGame();
        // Life offers come only in guest matches: the other rows are online-presented.
        StartRunningMatch(c.offerAfterWin);
        Seconds(2.1f);  // the life offer may open from now on
        if (c.offerAfterWin) {
            // A guest at 25 who declined the first offer: a hit of 10 is due for the second.
            Player().firstAskBool = true;
            Player().PlayerPointDecrease(75);
            Seconds(2);
        }
        if (c.paused) UI().OnPauseClick();
        auto hitFirst = [&](bool player) {
            if (player)
                Player().PlayerPointDecrease(150);
            else
                Enemy().EnemyPointDecrease(150);
        };
        hitFirst(c.playerBarFirst);
        Frames(1);
        EXPECT_EQ(Results(), 0) << "the bar, not the number, decides";
        if (c.paused) {
            Seconds(3);
            EXPECT_EQ(Results(), 0) << "nothing is decided behind the pause panel";
            EXPECT_EQ(GameManager::mystate, State::Pause);
            UI().OnResumeClick();
        }
        ASSERT_TRUE(RunUntil([] { return Results() > 0; }, 3));
        const State result = c.playerBarFirst ? State::Loose : State::Win;
        if (c.otherBarToo) hitFirst(!c.playerBarFirst);
        bool offered = false;
        if (c.offerAfterWin) {
            Player().PlayerPointDecrease(10);
            offered = RunUntil([&] { return Active(UI().askLifePop); }, 2);
            if (offered) UI().onNothanks();
        }
        Seconds(3);
        EXPECT_FALSE(offered) << "no offer over a decided match";
        ExpectOnly(result);
        // The deciding side's sound plays; the other side's never does.
        const bool won = result == State::Win;
        const AudioClip* winSound = Enemy().winClip.get();
        const AudioClip* loseSound = Player().looseClip.get();
        EXPECT_EQ(Enemy().au->lastPlayed() == winSound, won);
        EXPECT_EQ(Player().au->lastPlayed() == loseSound, !won);
    }
}

// An online-presented match, its opponent known, then an outage long enough to lose it.
TEST_F(OneResult, AnOutageAfterTheResultRecordsNothing) {
    enum class First { Win, Loss, Quit, PauseOnly, PauseThenQuit };
    struct Case {
        const char* label;
        First first;
        State result;
    };
    const Case cases[] = {
        {"outage after a win", First::Win, State::Win},
        {"outage after a loss", First::Loss, State::Loose},
        {"outage after a quit", First::Quit, State::Loose},
        {"outage behind the pause panel, then a resume", First::PauseOnly, State::Loose},
        {"outage behind the pause panel, then a quit", First::PauseThenQuit, State::Loose},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RestartGame();
        StartQuietMatch(false);
        Seconds(3.3f);
        const std::string enemy = infoGetter::enemyName;
        ASSERT_FALSE(enemy.empty());
        switch (c.first) {
            case First::Win: UI().GameWin(); break;
            case First::Loss: UI().GameOver(); break;
            case First::Quit: PauseQuitConfirmed(); break;
            case First::PauseOnly:
            case First::PauseThenQuit: Click("OnPauseClick"); break;
        }
        Application::SetSimulatedOffline(true);
        Player().noNetCount = PlayerManager::kOutageGrace - 0.001f;  // the next frame of the outage passes it
        Frames(3);
        Application::SetSimulatedOffline(false);
        Frames(1);
        if (c.first == First::PauseOnly) UI().OnResumeClick();
        if (c.first == First::PauseThenQuit) {
            // The pause panel is still open under the result: its quit is not a second loss.
            UI().yesStop();
        }
        Frames(3);
        ExpectOnly(c.result);
        const bool won = c.result == State::Win;
        EXPECT_EQ(Stored(enemy + "loose"), won ? 1 : 0);
        EXPECT_EQ(Stored(enemy + "win"), won ? 0 : 1);
    }
}

// Pausing or quitting in the first second, before the opponent starts the match: its start
// neither runs a match under the pause panel nor under the lose screen.
TEST_F(OneResult, TheOpponentsStartRespectsPauseAndResult) {
    struct Case {
        const char* label;
        bool quit;
        State held;
    };
    const Case cases[] = {{"paused", false, State::Pause}, {"quit", true, State::Loose}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RestartGame();
        StartMatch(false);
        ASSERT_EQ(GameManager::mystate, State::NotStarted);
        if (c.quit)
            PauseQuitConfirmed();
        else
            Click("OnPauseClick");
        Seconds(2.5f);  // the opponent's start is due by now
        EXPECT_EQ(GameManager::mystate, c.held);
        EXPECT_EQ(Enemy().t, 0) << "the opponent does not fill";
        if (c.quit) continue;
        Click("OnResumeClick");
        EXPECT_TRUE(RunUntil([] { return GameManager::mystate == State::Playing; }, 0.3f))
            << "the opponent comes in once the pause is over";
        Seconds(1);
        EXPECT_GT(Enemy().t, 0.2f);
    }
}

}  // namespace
}  // namespace wl::test
