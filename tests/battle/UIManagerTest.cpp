/*
 * Drives the match scene's UIManager and checks what the player would notice or keep: match state,
 * open screens, texts, sounds, toasts, stored records and the loaded scene. A test starts a match,
 * forces the state or settings it needs, then either taps a button found by its operation or calls
 * the handler directly, and reads the outcome. Match state, sound switch, simulated network and
 * session counters are static, so tests set them after the match starts and put the network back
 * before going on. After a scene reload UI() must be asked again, because the old manager is gone.
 */
#include <string>

#include "ads/AdsManager.h"
#include "battle/ScreensFixture.h"
#include "frontend/ToastMessage.h"
#include "leaderboard/DataSender.h"
#include "remote/RemoteData.h"

namespace wl::test {
namespace {

using State = GameManager::State;

// Adds nothing to the fixture; GoogleTest uses the class name as the name of the suite.
class MatchScreens : public ScreensFixture {};

// --- pause and the back key --------------------------------------------------------------------

TEST_F(MatchScreens, ResumeReturnsToTheStateBeforeThePause) {
    struct Case {
        const char* label;
        State before;
        bool lifeOfferOpen;
        State afterResume;
    };
    // In the last row the match is already paused by the life offer, so there is no running state
    // to go back to, and resuming leads to NotStarted instead of Pause.
    const Case cases[] = {
        {"playing", State::Playing, false, State::Playing},
        {"not started", State::NotStarted, false, State::NotStarted},
        {"life offer open", State::Pause, true, State::NotStarted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        StartQuietMatch();
        GameManager::mystate = c.before;
        // Set in both directions, so that each row states for itself whether the offer is open.
        UI().askLifePop->SetActive(c.lifeOfferOpen);
        const int clicks = UI().au->playCount();
        // Called by name instead of tapped, so the row does not depend on the pause button being
        // within reach.
        UI().CallMethod("OnPauseClick");
        EXPECT_TRUE(Active(UI().pauseCan));
        EXPECT_EQ(GameManager::mystate, State::Pause);
        Click("OnResumeClick");
        EXPECT_EQ(GameManager::mystate, c.afterResume);
        EXPECT_FALSE(Active(UI().pauseCan));
        // Counted from before the pause: one click sound from OnPauseClick and one from
        // OnResumeClick.
        EXPECT_EQ(UI().au->playCount(), clicks + 2) << "both buttons click";
    }
}

TEST_F(MatchScreens, BackKeyPausesOnlyANotStartedOrRunningMatch) {
    const std::pair<State, bool> cases[] = {
        {State::NotStarted, true}, {State::Playing, true}, {State::Pause, false},
        {State::Win, false},       {State::Loose, false},
    };
    for (const auto& [state, pauses] : cases) {
        SCOPED_TRACE(GameManager::StateName(state));
        StartQuietMatch();
        GameManager::mystate = state;
        BackKey();
        // For the row that starts in Pause the state check below passes either way, so this canvas
        // check is the one that shows the key did nothing.
        EXPECT_EQ(Active(UI().pauseCan), pauses);
        EXPECT_EQ(GameManager::mystate, pauses ? State::Pause : state);
    }
}

TEST_F(MatchScreens, NoPauseOverAResultScreen) {
    StartQuietMatch();
    UI().GameWin();
    GameManager::mystate = State::Playing;  // whatever the state says, the screen decides
    UI().OnPauseClick();
    EXPECT_FALSE(Active(UI().pauseCan));
    // The refused click must not write the state either; a Pause set here without a pause screen
    // would leave nothing to resume from.
    EXPECT_EQ(GameManager::mystate, State::Playing);
}

TEST_F(MatchScreens, SoundSwitchSilencesTheClickFromTheNextFrame) {
    StartQuietMatch();
    Click("OnPauseClick");
    Click("onsound");
    EXPECT_FALSE(GlobalValue::isSound);
    // The tap flips the flag, and the audio source takes its volume from the flag in a frame
    // update, so a frame has to pass before the volume is read.
    Frames(1);
    EXPECT_EQ(UI().au->volume, 0);
    Click("onsound");
    Frames(1);
    EXPECT_EQ(UI().au->volume, 1);
}

// --- results -----------------------------------------------------------------------------------

// One result per match, each match a fresh scene through the restart button (guest mode, so the
// restart needs no network), against one opponent.
TEST_F(MatchScreens, ResultsAdvanceEveryRecordAndTheSessionRatio) {
    struct Step {
        bool win;
        int wins, losses, tmpWin, enemyWins, enemyLosses;
        const char* ratio;
        const char* battle;
    };
    // Rows are running totals, not single results. The opponent's record mirrors the player's:
    // after a loss and two wins the player has 2 and 1, the opponent 1 and 2.
    const Step steps[] = {
        {false, 0, 1, 0, 1, 0, " 0 : 1 ", " Battle - 1"},
        {true, 1, 1, 1, 1, 1, " 1 : 1 ", " Battle - 2"},
        {true, 2, 1, 2, 1, 2, " 2 : 1 ", " Battle - 3"},
    };
    StartQuietMatch();
    Frames(1);
    // Read once and used as the key prefix for all three matches. The last row expects two losses
    // under this name, which holds only if the restarts keep the same guest opponent.
    const std::string enemy = infoGetter::enemyName;
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    ASSERT_EQ(enemy.rfind("Guest", 0), 0u);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.battle);
        // A reloaded match begins as NotStarted, so the running state is set again for each
        // result.
        GameManager::mystate = State::Playing;
        UI().CallMethod(s.win ? "GameWin" : "GameOver");
        EXPECT_EQ(GameManager::mystate, s.win ? State::Win : State::Loose);
        EXPECT_EQ(Stored("win"), s.wins);
        EXPECT_EQ(Stored("loose"), s.losses);
        EXPECT_EQ(Stored("battle"), s.wins + s.losses);
        EXPECT_EQ(Stored("tmpWin"), s.tmpWin);
        // The leaderboard score follows tmpWin, which the opening loss leaves at 0.
        EXPECT_EQ(DataSender::ScoreToSend(), s.tmpWin);
        EXPECT_EQ(Stored(enemy + "win"), s.enemyWins);
        EXPECT_EQ(Stored(enemy + "loose"), s.enemyLosses);
        // Keep this reference inside the loop body: the restart below replaces the manager it
        // refers to. The win and lose screens have text fields of their own, so the outcome
        // selects which set is read.
        const UIManager& ui = UI();
        EXPECT_EQ(TextOf(s.win ? ui.WPlayerWin : ui.LPlayerWin), std::to_string(s.wins));
        EXPECT_EQ(TextOf(s.win ? ui.WPlayerLoose : ui.LPlayerLoose), std::to_string(s.losses));
        EXPECT_EQ(TextOf(s.win ? ui.WWEnemyWin : ui.LEnemyWin), std::to_string(s.enemyWins));
        EXPECT_EQ(TextOf(s.win ? ui.WEnemyLoose : ui.LEnemyLoose), std::to_string(s.enemyLosses));
        EXPECT_EQ(TextOf(s.win ? ui.WRatio : ui.LRatio), s.ratio);
        EXPECT_EQ(TextOf(s.win ? ui.WBattleText : ui.LBattleText), s.battle);
        EXPECT_TRUE(Active(s.win ? ui.winCanvas : ui.looseCanvas));
        Click("OnRestartClick");
        // Gives the reload time to finish before the next pass asks for UI().
        Frames(2);
    }
    // These counters are static and so outlast the scene reloads, which is what lets the ratio
    // span several matches.
    EXPECT_EQ(UIManager::winInt, 2);
    EXPECT_EQ(UIManager::looseInt, 1);
}

TEST_F(MatchScreens, ResultScreensShowBothNamesAndAvatars) {
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "loss");
        StartQuietMatch(false);
        // Reveal happens 3.2 s in at the latest, so 3.3 s is enough for the name and picture to be
        // known.
        Seconds(3.3f);  // the opponent is revealed
        // Written after the match has started, so the result screen has to pick up the current
        // name.
        PlayerPrefs::SetString("avatarName", "Lina");
        UI().CallMethod(win ? "GameWin" : "GameOver");
        GameObject* panel = (win ? UI().winCanvas : UI().looseCanvas)->GetChild(0);
        // The lookups follow the panel's child order: 2 is the player and 3 the opponent. The
        // player's picture sits one level deeper than the opponent's, so a change to the hierarchy
        // must be matched here.
        GameObject* player = panel->GetChild(2);
        GameObject* opponent = panel->GetChild(3);
        EXPECT_EQ(player->GetChild(1)->GetChild(0)->GetComponent<Text>()->text, "Lina");
        EXPECT_EQ(opponent->GetChild(1)->GetChild(0)->GetComponent<Text>()->text, infoGetter::enemyName);
        EXPECT_EQ(player->GetChild(0)->GetChild(0)->GetComponent<Image>()->sprite, ProfileImage("selfProfile")->sprite);
        // Without this check two null sprites would compare equal above and the test would pass
        // with no picture shown.
        EXPECT_NE(player->GetChild(0)->GetChild(0)->GetComponent<Image>()->sprite, nullptr);
        EXPECT_EQ(opponent->GetChild(0)->GetComponent<Image>()->sprite, infoGetter::StaticEnemySprite);
        EXPECT_NE(opponent->GetChild(0)->GetComponent<Image>()->sprite, nullptr);
    }
}

TEST_F(MatchScreens, MilestoneSoundOnlyOnAMilestoneWithNetworkAndSound) {
    struct Case {
        int winsBefore;
        bool online, sound, plays;
    };
    const Case cases[] = {
        {7, true, true, true},    // the 8th win
        {8, true, true, false},   // the 9th
        {0, true, true, true},    // the 1st
        {49, true, true, true},   // the 50th
        {50, true, true, false},  // past the last milestone
        {7, false, true, false}, {7, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("win " + std::to_string(c.winsBefore + 1) + (c.online ? " online" : " offline") +
                     (c.sound ? " sound" : " muted"));
        StartQuietMatch();
        // GameWin counts the new win first, so a stored 7 is judged as the 8th win.
        PlayerPrefs::SetInt("win", c.winsBefore);
        Application::SetSimulatedOffline(!c.online);
        GlobalValue::isSound = c.sound;
        AudioSource* milestone = engine().FindObjectOfType<GameManager>()->GetComponent<AudioSource>();
        // Three rows start from 7 wins and expect the line "win8"; without clearing, a line from
        // an earlier row would satisfy a later one.
        log_.clear();
        UI().GameWin();
        EXPECT_EQ(milestone->playCount(), c.plays ? 1 : 0);
        // Expected in every row, so the line is written even when the sound is withheld.
        EXPECT_TRUE(Logged("win" + std::to_string(c.winsBefore + 1)));
        Application::SetSimulatedOffline(false);
    }
}

// --- extra-life offer --------------------------------------------------------------------------

class LifeOffer : public ScreensFixture {
protected:
    // Builds a guest match and then adds the ad objects to it. The remote settings stay reachable
    // through remote_, so a test can later withdraw the instant grant and see an ad that is not
    // completed.
    void SetUp() override {
        ScreensFixture::SetUp();
        StartQuietMatch(true);
        GameObject* adObj = GameObject::Create("AdObj");
        remote_ = adObj->AddComponent<RemoteData>();
        adObj->AddComponent<AdsManager>();
        remote_->_Can_ShowAds = true;
        remote_->IsCheat = true;  // every rewarded request is granted at once
    }
    /// Lets the player's side open the offer as it does in play: after its waiting time, with the
    /// life bar at 30.
    void OpenOffer() {
        // Called directly to stand in for the end of the waiting time; the life of 30 is set next,
        // and the frames run below let the player's side notice both.
        Player().waitForLifeAdPop();
        Player().lifeValue = 30;
        // A failed ASSERT leaves only this helper, not the test that called it, so the calling
        // test would carry on without an open offer.
        ASSERT_TRUE(RunUntil([&] { return Active(UI().askLifePop); }, 3));
    }
    // Points at the component on AdObj; the fixture does not delete it.
    RemoteData* remote_ = nullptr;
};

TEST_F(LifeOffer, OpensWithTheLifeInItsBar) {
    OpenOffer();
    GameObject* bar = UI().askLifePop->GetChild(0)->GetChild(0)->GetChild(0);
    // Life runs to 100, so 30 fills 0.3 of the bar and reads "30%".
    EXPECT_FLOAT_EQ(bar->GetChild(0)->GetComponent<Image>()->fillAmount, 0.3f);
    EXPECT_EQ(bar->GetChild(1)->GetComponent<Text>()->text, "30%");
    EXPECT_EQ(GameManager::mystate, State::Pause);
}

TEST_F(LifeOffer, OutcomesOfTheOffer) {
    struct Case {
        const char* label;
        const char* button;
        float lifeAtOutcome;
        bool online;
        bool cheat;
        float life;      // afterwards
        bool stillOpen;  // the popup, with the match paused
        bool canGetLife;
        const char* lifeText;  // written by a reward
    };
    // A reward adds 20 and stops at 100: 30 becomes 50, while 90 and 97.5 would pass the limit and
    // become 100. A failed attempt leaves the offer open for another try; declining closes it and
    // clears canGetLife.
    const Case cases[] = {
        {"reward", "onLifeAd", 30, true, true, 50, false, true, "50"},
        {"reward at 90 is capped", "onLifeAd", 90, true, true, 100, false, true, "100"},
        {"reward at 97.5", "onLifeAd", 97.5f, true, true, 100, false, true, "100"},
        {"no network", "onLifeAd", 30, false, true, 30, true, true, nullptr},
        {"ad not completed", "onLifeAd", 30, true, false, 30, true, true, nullptr},
        {"declined", "onNothanks", 30, true, true, 30, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        OpenOffer();
        remote_->IsCheat = c.cheat;
        // Changed only once the popup is open, because the offer is opened at 30 and the capped
        // rows need a higher life at the moment of the reward.
        Player().lifeValue = c.lifeAtOutcome;
        Application::SetSimulatedOffline(!c.online);
        AudioSource* reward = UI().gameObject()->GetChild(0)->GetComponent<AudioSource>();
        // All rows share one match and one audio source, so plays are measured as a difference.
        const int rewardsPlayed = reward->playCount();
        Click(c.button);
        Application::SetSimulatedOffline(false);
        EXPECT_FLOAT_EQ(Player().lifeValue, c.life);
        EXPECT_EQ(Active(UI().askLifePop), c.stillOpen);
        EXPECT_EQ(GameManager::mystate, c.stillOpen ? State::Pause : State::Playing);
        EXPECT_EQ(Player().canGetLife, c.canGetLife);
        EXPECT_EQ(reward->playCount(), rewardsPlayed + (c.lifeText ? 1 : 0));
        if (c.lifeText) {
            EXPECT_EQ(Player().lifeTxt->text, c.lifeText);
        }
        // Close an offer that is still open, as the player would.
        if (Active(UI().askLifePop)) Click("onNothanks");
        // Every row opens the offer anew in the same match, so the player's flags are cleared
        // first. A true canGetLife in the next row must then come from that row itself.
        Player().canGetLife = false;
        Player().firstAskBool = Player().secondAskBool = false;
    }
}

// --- leaving, quitting, restarting -------------------------------------------------------------

TEST_F(MatchScreens, LeavingFreezesEverySheepAtOnce) {
    StartQuietMatch();
    SheepController* mine = SpawnPlayer(3, 2, -200);
    SheepController* theirs = SpawnEnemy(2, 4, 200);
    Frames(1);
    UI().OnHomeClick();
    // No frame runs between the call and these checks, so the freeze has to happen inside
    // OnHomeClick and not in a later update.
    EXPECT_EQ(mine->rb->constraints(), RigidbodyConstraints2D::FreezeAll);
    EXPECT_EQ(theirs->rb->constraints(), RigidbodyConstraints2D::FreezeAll);
}

TEST_F(MatchScreens, HomeButtonsOfBothResultScreensLoadHomeAfterHalfASecond) {
    for (const bool won : {true, false}) {
        const char* operation = won ? "OnHomeClick" : "OnBackClick";
        SCOPED_TRACE(operation);
        StartQuietMatch();
        UI().CallMethod(won ? "GameWin" : "GameOver");
        Click(operation);
        // Brackets the half second: after 0.4 s the match scene must still be there, and after 0.6
        // s the home screen must have replaced it.
        Seconds(0.4f);
        EXPECT_EQ(SceneName(), "Main");
        Seconds(0.2f);
        EXPECT_EQ(SceneName(), "HomeScreen");
    }
}

TEST_F(MatchScreens, QuittingCostsALossOnlyInTheOnlinePresentedMatch) {
    struct Case {
        const char* label;
        bool guest;
        float seconds;  // played before the quit; the opponent is revealed 2.2 to 3.2 s in
    };
    const Case cases[] = {
        {"online", false, 3.3f},
        {"online, before the opponent is known", false, 0.5f},
        {"guest", true, 3.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The expected counts are absolute, 0 or 1, so each row needs fresh records and session
        // counters; otherwise the second online quit would show 2.
        RestartGame();
        StartQuietMatch(c.guest);
        Seconds(c.seconds);
        const std::string enemy = infoGetter::enemyName;
        // Confirms the row's premise: at 0.5 s no name can be known yet, at 3.3 s one must be. The
        // checks below branch on it.
        ASSERT_EQ(enemy.empty(), c.seconds < 2.2f);
        Click("OnPauseClick");
        Click("OpenQuitConfirm");
        Click("yesStop");
        // An online quit costs the loss even at 0.5 s, before an opponent is shown; a guest quit
        // costs nothing.
        const int lost = c.guest ? 0 : 1;
        EXPECT_EQ(Stored("loose"), lost);
        EXPECT_EQ(Stored("battle"), lost);
        // With an empty name, the key enemy + "win" is plain "win", the player's own record.
        // Crediting an unknown opponent would therefore hand the player a win.
        EXPECT_EQ(Stored("win"), 0) << "a quit is never a win, whatever the opponent's name";
        // Skipped for an empty name for the same reason: the key would read the player's wins,
        // which must stay 0.
        if (!enemy.empty()) {
            EXPECT_EQ(Stored(enemy + "win"), lost);
        }
        EXPECT_EQ(UIManager::looseInt, lost);
        Frames(2);
        // A guest goes straight home, while an online player stays in the match scene and sees the
        // lose screen.
        EXPECT_EQ(SceneName(), c.guest ? "HomeScreen" : "Main");
        if (!c.guest) {
            EXPECT_TRUE(Active(UI().looseCanvas));
            EXPECT_EQ(TextOf(UI().LEnemyWin), enemy.empty() ? "0" : "1") << "no opponent, no record";
        }
    }
}

TEST_F(MatchScreens, RestartReloadsOnlyWhenTheMatchCanBePlayed) {
    struct Case {
        bool guest, online, reloads;
    };
    // Only an online match without network is refused; a guest match restarts with or without one.
    const Case cases[] = {{false, true, true}, {false, false, false}, {true, false, true}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.guest ? "guest" : "online") + (c.online ? ", network" : ", no network"));
        StartQuietMatch(c.guest);
        UI().GameOver();
        Application::SetSimulatedOffline(!c.online);
        // The reference turns false once its object is destroyed, which is how a reload is told
        // from staying in the same scene.
        const Ref<UIManager> before = UIManager::instance;
        // Emptied before the tap so that the toast counts below belong to this row's restarts.
        Toast::ClearRecent();
        Click("OnRestartClick");
        Frames(2);
        Application::SetSimulatedOffline(false);
        EXPECT_EQ(static_cast<bool>(before), !c.reloads) << "a reload makes a fresh match scene";
        EXPECT_EQ(SceneName(), "Main");
        if (c.reloads) {
            EXPECT_TRUE(Toast::Recent().empty());
            EXPECT_EQ(GameManager::mystate, State::NotStarted);
            continue;
        }
        ASSERT_EQ(Toast::Recent().size(), 1u);
        EXPECT_EQ(Toast::Recent()[0].text, "Network Unvailble, please try again..");
        EXPECT_TRUE(Active(UI().looseCanvas)) << "the player stays on the lose screen";
        // The outage watch of the match plays the error sound too; once that outage and its sound
        // are over, one refused restart, alone:
        Seconds(1);
        Application::SetSimulatedOffline(true);
        const int errors = UI().naSource->playCount();
        log_.clear();
        // Called without a tap, and no frame passes while offline, so the match's own outage watch
        // gets no chance to add a sound or a log line. The one play and the single "err" come from
        // the refusal.
        UI().BAfterInter();
        Application::SetSimulatedOffline(false);
        EXPECT_EQ(UI().naSource->playCount(), errors + 1);
        EXPECT_EQ(log_, (std::vector<std::string>{"err"}));
        // The list was not cleared after the tapped refusal, so the second one brings it to two.
        EXPECT_EQ(Toast::Recent().size(), 2u);
    }
}

// --- emojis ------------------------------------------------------------------------------------

TEST_F(MatchScreens, EmojisShowTheirPictureAndLastTwoAndAHalfSecondsEach) {
    StartQuietMatch(false);
    GameObject* own = UI().emojiParent.get();
    GameObject* theirs = engine().Find("EnemyEmojiContainer");
    ASSERT_NE(theirs, nullptr);
    EXPECT_NE(engine().Find("Emotions"), nullptr);
    Click("OnEmojiShow(2)");
    Seconds(1);
    UI().OnEnemyEmojiShow(4);
    // Sent while the first picture is still up: a new one joins it as the next child instead of
    // replacing it.
    UI().OnEmojiShow(5);
    // Asserted, since the GetChild calls below need these children to exist.
    ASSERT_EQ(own->childCount(), 2);
    ASSERT_EQ(theirs->childCount(), 1);
    EXPECT_EQ(own->GetChild(0)->GetComponent<Image>()->sprite, UI().emojiSprite[2]);
    EXPECT_EQ(own->GetChild(1)->GetComponent<Image>()->sprite, UI().emojiSprite[5]);
    GameObject* flipped = theirs->GetChild(0);
    EXPECT_EQ(flipped->GetComponent<Image>()->sprite, UI().emojiSprite[4]);
    // The opponent's picture is turned over by rotation about x and not by a negative scale, so
    // the scale stays at 1.
    EXPECT_EQ(flipped->rectTransform().localEulerAngles.x, -180);
    EXPECT_EQ(flipped->rectTransform().localScale, (Vector3{1, 1, 1}));
    // Each picture has its own clock. At 2.45 s the first is still up and at 2.55 s it is gone,
    // while the two sent at 1 s are then 1.55 s old; one more second takes them past 2.5 s.
    Seconds(1.45f);  // 2.45 s after the first
    EXPECT_EQ(own->childCount(), 2);
    Seconds(0.1f);
    EXPECT_EQ(own->childCount(), 1) << "the first is gone, the one sent 1 s later stays";
    EXPECT_EQ(theirs->childCount(), 1);
    Seconds(1);
    EXPECT_EQ(own->childCount(), 0);
    EXPECT_EQ(theirs->childCount(), 0);
}

TEST_F(MatchScreens, GuestMatchHasNoEmojisFromEitherSide) {
    StartQuietMatch(true);
    EXPECT_EQ(engine().Find("Emotions"), nullptr) << "the player's emoji buttons are hidden";
    // Called directly, as the opponent's side has no button to hide; the guest rule must therefore
    // hold inside the method. The container itself still exists and just stays empty.
    UI().OnEnemyEmojiShow(1);
    EXPECT_EQ(engine().Find("EnemyEmojiContainer")->childCount(), 0);
}

TEST_F(MatchScreens, AnUnknownEmojiIsRefusedWithAnError) {
    StartQuietMatch(false);
    log_.clear();
    // The values lie just outside both ends of the range: 5 is shown in the test above, so 6 is
    // the first too high and -1 the first too low.
    UI().OnEmojiShow(6);
    UI().OnEnemyEmojiShow(-1);
    EXPECT_EQ(UI().emojiParent->childCount(), 0);
    EXPECT_EQ(engine().Find("EnemyEmojiContainer")->childCount(), 0);
    // One line for each refusal. The fixture's sink drops the level, so what is checked is the
    // number of lines and not their severity.
    EXPECT_EQ(log_.size(), 2u);
}

}  // namespace
}  // namespace wl::test
