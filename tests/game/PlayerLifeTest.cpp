/*
 * Lowers the player's life, directly or through a network outage, and checks everything that
 * follows from it: the life text and bar, the burst, the floating numbers, the warning, the
 * taunts, the life offer and the lost match. The tests change state through public fields and
 * static switches, let frames run, then read the result back from the scene. The simulated outage
 * is one switch for the whole application, so a test that turns it on turns it off again at its
 * end. The two fixtures differ in the argument to StartQuietMatch: the outage tests pass false for
 * an online-presented match.
 */
#include "game/MatchFixture.h"

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"

namespace wl::test {
namespace {

using State = GameManager::State;

class PlayerLife : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartQuietMatch();
    }
    int LifeTexts() { return LiveChildrenNamed(Player().gameObject()->Find("bg"), "LifeText"); }
    std::string LastLifeText() {
        GameObject* bg = Player().gameObject()->Find("bg");
        std::string text;
        // The loop runs on past a match, so with several numbers afloat the last one in child
        // order is returned; with none the text stays empty.
        for (const auto& child : bg->children())
            if (child->name == "LifeText") text = child->GetComponentInChildren<Text>()->text;
        return text;
    }
    /// The life offer popup of the match screens (child 0 → 0 → 0 → 0 its bar, … → 1 its text).
    GameObject& Offer() {
        UIManager& ui = *UIManager::instance;
        // Builds the popup only if the scene has none, so a second call returns the same object.
        // The bar is created before the text because the tests reach them by child index, 0 and 1.
        if (!ui.askLifePop) {
            GameObject* pop = GameObject::Create("askLifePop", engine().Find("UICanvas"));
            GameObject* inner = GameObject::Create("c", GameObject::Create("b", GameObject::Create("a", pop)));
            GameObject::Create("bar", inner)->AddComponent<Image>();
            GameObject::Create("text", inner)->AddComponent<Text>();
            // Starts hidden, so an active popup later proves that the game opened it.
            pop->SetActive(false);
            ui.askLifePop = pop;
        }
        return *ui.askLifePop;
    }
    // Stands in for the player's refusal by undoing what the offer set: the visible popup,
    // canGetLife and the Pause state. Left in Pause, the match would not go on, and with
    // canGetLife still set no second offer could come.
    void Decline() {
        Offer().SetActive(false);
        Player().canGetLife = false;
        GameManager::mystate = State::Playing;
    }
};

TEST_F(PlayerLife, LosesPointsDownToZeroWithTextBurstAndFloatingNumber) {
    struct Step {
        int points;
        float life;
        const char* text;
        float burstX;  // the bar's end: 690 at full life, 525 shorter when empty
    };
    // The burst sits at 165 + 525 * life / 100: 97 gives 674.25, 57 gives 464.25 and 0 gives 165.
    // A loss of 0 leaves the life alone but still plays the burst and shows "-0". The last step
    // takes 80 from 57: the life stops at 0, while the floating number shows the full 80.
    const Step steps[] = {{3, 97, "97", 674.25f}, {0, 97, "97", 674.25f}, {40, 57, "57", 464.25f}, {80, 0, "0", 165}};
    for (const Step& s : steps) {
        const int bursts = Player().ps->playCount();
        Player().PlayerPointDecrease(s.points);
        EXPECT_FLOAT_EQ(Player().lifeValue, s.life);
        EXPECT_EQ(Player().lifeTxt->text, s.text);
        EXPECT_EQ(Player().ps->playCount(), bursts + 1);
        EXPECT_FLOAT_EQ(Player().ps->rectTransform().anchoredPosition.x, s.burstX);
        EXPECT_EQ(LastLifeText(), "-" + std::to_string(s.points));
    }
    // No frame has run between the four hits, so all their numbers are still alive.
    EXPECT_EQ(LifeTexts(), 4);
    Seconds(1.6f);
    EXPECT_EQ(LifeTexts(), 0) << "each floating number goes after 1.5 s";
}

// The limit is inclusive: 100 - 74 leaves 26 with the pulse off, and one more point makes 25 and
// turns it on.
TEST_F(PlayerLife, TheWarningPulsesFromTwentyFiveDown) {
    auto* pulse = Player().lifeRed->GetComponent<Animator>();
    Player().PlayerPointDecrease(74);
    EXPECT_FALSE(pulse->enabled());
    Player().PlayerPointDecrease(1);
    EXPECT_TRUE(pulse->enabled());
}

TEST_F(PlayerLife, TheOpponentTauntsOnlyInTheSetBands) {
    const std::pair<int, bool> cases[] = {{15, true}, {10, false}, {5, false}, {4, true}, {21, true}, {43, false}};
    // Life after each hit: 85, 75, 70 (a band's edge), 66, 45, 2 (the lowest band's edge).
    for (const auto& [points, taunt] : cases) {
        Player().PlayerPointDecrease(points);
        // Every hit sets the list anew: it is empty again at 75 after the taunt at 85, and the
        // taunts at 66 and 45 in a row leave two entries, not four.
        const std::vector<int32_t> expected = taunt ? std::vector<int32_t>{2, 4} : std::vector<int32_t>{};
        EXPECT_EQ(Player().rInt, expected) << Player().lifeValue;
    }
}

// Exactly 35 and exactly 20: the bar gliding toward them reaches them.
TEST_F(PlayerLife, GuestLifeOfferOpensAtThirtyFiveAndAgainAtTwentyAfterADecline) {
    GameObject& offer = Offer();
    // Waits out the opening two seconds, in which no offer may open.
    Seconds(2.1f);
    // 100 - 65 is exactly 35, the first threshold; the later loss of 15 lands exactly on 20, the
    // second.
    Player().PlayerPointDecrease(65);
    ASSERT_TRUE(RunUntil([&] { return offer.activeSelf(); }, 3));
    EXPECT_EQ(GameManager::mystate, State::Pause);
    EXPECT_TRUE(Player().canGetLife);
    EXPECT_FLOAT_EQ(offer.GetChild(0)->GetChild(0)->GetChild(0)->GetChild(0)->GetComponent<Image>()->fillAmount, 0.35f);
    EXPECT_EQ(offer.GetChild(0)->GetChild(0)->GetChild(0)->GetChild(1)->GetComponent<Text>()->text, "35%");

    Decline();
    Frames(30);
    EXPECT_FALSE(offer.activeSelf()) << "the first offer is made once";
    Player().PlayerPointDecrease(15);
    ASSERT_TRUE(RunUntil([&] { return offer.activeSelf(); }, 3));
    EXPECT_TRUE(Player().secondAskBool);
    EXPECT_EQ(offer.GetChild(0)->GetChild(0)->GetChild(0)->GetChild(1)->GetComponent<Text>()->text, "20%");
    Decline();
    // Life 10 is below both thresholds, so only the two offers already made keep the popup closed.
    Player().PlayerPointDecrease(10);
    Seconds(2);
    EXPECT_FALSE(offer.activeSelf()) << "two offers at most";
}

TEST_F(PlayerLife, NoOfferInTheFirstTwoSecondsOrAfterAGrantedReward) {
    GameObject& offer = Offer();
    // Life 30 is already under the first threshold, so the closed popup is due to the early time
    // alone.
    Player().PlayerPointDecrease(70);
    Seconds(1.5f);
    EXPECT_FALSE(offer.activeSelf()) << "the bar settles before the offer may open";
    // A reward granted keeps canGetLife set, so no second offer follows.
    Player().canGetLife = true;
    // Marks the first offer as made. The next hit takes the life from 30 to 15, under the second
    // threshold, and canGetLife has to hold the popup back.
    Player().firstAskBool = true;
    Player().PlayerPointDecrease(15);
    Seconds(2);
    EXPECT_FALSE(offer.activeSelf());
}

// Online-presented match: the outage path.
class PlayerOutage : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartQuietMatch(false);
    }
    GameObject* Alert() { return engine().Find("noNetAlert"); }
};

// The outage shows in two steps: noNet is set in its first frame and the alert is triggered in the
// second. The pending list is filled by hand here and must stay uncharged for as long as the
// network is away.
TEST_F(PlayerOutage, PendingDamageIsChargedOnceWhenTheNetworkReturns) {
    Seconds(1);  // past the first half second the outage counter grows from its first frame
    Application::SetSimulatedOffline(true);
    Frames(1);
    EXPECT_TRUE(Player().noNet);
    Frames(1);
    EXPECT_EQ(Fired(Alert(), "callNonet"), 1);
    Player().offlineInt = {2, 1, 0};
    Frames(10);
    EXPECT_FLOAT_EQ(Player().lifeValue, 100);

    Application::SetSimulatedOffline(false);
    Frames(2);
    // 2 + 1 + 0 is charged as a single loss of 3, so one floating number appears instead of three.
    EXPECT_FLOAT_EQ(Player().lifeValue, 97) << "one loss of the sum";
    EXPECT_EQ(LiveChildrenNamed(Player().gameObject()->Find("bg"), "LifeText"), 1);
    EXPECT_TRUE(Player().offlineInt.empty());
    EXPECT_FALSE(Player().noNet);
    EXPECT_EQ(Fired(Alert(), "noNetReset"), 1);
    // More frames online show that the emptied list is not charged again.
    Frames(10);
    EXPECT_FLOAT_EQ(Player().lifeValue, 97);
}

TEST_F(PlayerOutage, TapsAreIgnoredWhileTheNetworkIsLost) {
    // With a sheep ready, the outage is the only thing that can keep the first tap from sending
    // it.
    ASSERT_TRUE(RunUntil([&] { return Player().isReadySheep; }, 6));
    Application::SetSimulatedOffline(true);
    TapLane(2);
    EXPECT_EQ(SheepIn(2), 0);
    Application::SetSimulatedOffline(false);
    // Gives the player one frame to notice the network before the second tap.
    Frames(1);
    TapLane(2);
    EXPECT_EQ(SheepIn(2), 1);
}

// The grace before an outage loses the match is the same early and late in a session: the app's
// running time plays no part.
TEST_F(PlayerOutage, ALongOutageLosesTheMatchOnceAfterTheSameGraceAtAnyUptime) {
    // The grace is in seconds and the tests step 60 frames a second.
    const int graceFrames = static_cast<int>(PlayerManager::kOutageGrace * 60);
    for (const double uptime : {30.0, 600.0}) {
        SCOPED_TRACE(uptime);
        RestartGame();
        StartQuietMatch(false);
        // Both clocks are moved after the match has started, so a grace measured against running
        // time would end at different frames in the two rounds.
        engine().time().time = engine().time().realtimeSinceStartup = uptime;  // a session this long
        // The loss counter carries over from round to round, so each round compares with the value
        // it began with.
        const int losses = UIManager::looseInt;
        Application::SetSimulatedOffline(true);
        int frames = 0;
        // Bounded at twice the grace, so a match that is never lost fails the checks below instead
        // of looping forever.
        while (GameManager::mystate != State::Loose && frames < 2 * graceFrames) {
            Frames(1);
            ++frames;
        }
        EXPECT_GE(frames, graceFrames);
        EXPECT_LE(frames, graceFrames + 2);
        EXPECT_TRUE(Player().loopOnce);
        // The outage goes on after the loss; the counter must still have risen by only one.
        Frames(100);
        EXPECT_EQ(UIManager::looseInt, losses + 1);
        Application::SetSimulatedOffline(false);
    }
}

// A network back within the grace resets it: the next outage has the whole grace again.
TEST_F(PlayerOutage, AnOutageShorterThanTheGraceLosesNothing) {
    const int graceFrames = static_cast<int>(PlayerManager::kOutageGrace * 60);
    for (int round = 0; round < 2; ++round) {
        Application::SetSimulatedOffline(true);
        // Each outage ends ten frames short of the grace. A counter kept across the gap would go
        // on from there in the second round and lose the match.
        Frames(graceFrames - 10);
        Application::SetSimulatedOffline(false);
        Frames(2);
    }
    EXPECT_EQ(GameManager::mystate, State::Playing);
    EXPECT_FALSE(Player().loopOnce);
}

// An outage writes one "err" line, however long it lasts, and keeps the error sound going without
// restarting it every frame; the next outage writes its own line.
TEST_F(PlayerOutage, OneLogLineAndAnUninterruptedSoundPerOutage) {
    std::vector<std::string> lines;
    // Keeps only lines that are exactly "err", so other logging cannot disturb the count. The sink
    // writes into a local vector and therefore must not outlive this test; the previous one is put
    // back at the end.
    const Debug::Sink previous = Debug::SetSink([&](LogLevel, const std::string& line) {
        if (line == "err") lines.push_back(line);
    });
    AudioSource* sound = UIManager::instance->naSource.get();
    ASSERT_NE(sound, nullptr);
    const int before = sound->playCount();
    Application::SetSimulatedOffline(true);
    int silentFrames = 0;
    for (int i = 0; i < 300; ++i) {  // 5 s of outage
        Frames(1);
        if (!sound->isPlaying()) ++silentFrames;
    }
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(silentFrames, 0) << "the sound never falls silent while the outage lasts";
    // Over 300 frames the count has to lie from 2 to 29: at least one restart after the sound ran
    // out, but far from one per frame.
    const int plays = sound->playCount() - before;
    EXPECT_GE(plays, 2) << "restarted when it ends";
    EXPECT_LT(plays, 30) << "not a retrigger every frame";
    Application::SetSimulatedOffline(false);
    // Five frames online end the first outage, so the next one counts as new and logs again.
    Frames(5);
    Application::SetSimulatedOffline(true);
    Frames(5);
    EXPECT_EQ(lines.size(), 2u);
    Application::SetSimulatedOffline(false);
    Debug::SetSink(previous);
}

}  // namespace
}  // namespace wl::test
