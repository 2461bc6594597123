#include "game/MatchFixture.h"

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
        for (const auto& child : bg->children())
            if (child->name == "LifeText") text = child->GetComponentInChildren<Text>()->text;
        return text;
    }
    /// The life offer popup of the match screens (child 0 → 0 → 0 → 0 its bar, … → 1 its text).
    GameObject& Offer() {
        UIManager& ui = *UIManager::instance;
        if (!ui.askLifePop) {
            GameObject* pop = GameObject::Create("askLifePop", engine().Find("UICanvas"));
            GameObject* inner = GameObject::Create("c", GameObject::Create("b", GameObject::Create("a", pop)));
            GameObject::Create("bar", inner)->AddComponent<Image>();
            GameObject::Create("text", inner)->AddComponent<Text>();
            pop->SetActive(false);
            ui.askLifePop = pop;
        }
        return *ui.askLifePop;
    }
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
    EXPECT_EQ(LifeTexts(), 4);
    Seconds(1.6f);
    EXPECT_EQ(LifeTexts(), 0) << "each floating number goes after 1.5 s";
}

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
        const std::vector<int32_t> expected = taunt ? std::vector<int32_t>{2, 4} : std::vector<int32_t>{};
        EXPECT_EQ(Player().rInt, expected) << Player().lifeValue;
    }
}

// Exactly 35 and exactly 20: the bar gliding toward them reaches them.
TEST_F(PlayerLife, GuestLifeOfferOpensAtThirtyFiveAndAgainAtTwentyAfterADecline) {
    GameObject& offer = Offer();
    Seconds(2.1f);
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
    Player().PlayerPointDecrease(10);
    Seconds(2);
    EXPECT_FALSE(offer.activeSelf()) << "two offers at most";
}

TEST_F(PlayerLife, NoOfferInTheFirstTwoSecondsOrAfterAGrantedReward) {
    GameObject& offer = Offer();
    Player().PlayerPointDecrease(70);
    Seconds(1.5f);
    EXPECT_FALSE(offer.activeSelf()) << "the bar settles before the offer may open";
    // A reward granted keeps canGetLife set, so no second offer follows.
    Player().canGetLife = true;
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
    EXPECT_FLOAT_EQ(Player().lifeValue, 97) << "one loss of the sum";
    EXPECT_EQ(LiveChildrenNamed(Player().gameObject()->Find("bg"), "LifeText"), 1);
    EXPECT_TRUE(Player().offlineInt.empty());
    EXPECT_FALSE(Player().noNet);
    EXPECT_EQ(Fired(Alert(), "noNetReset"), 1);
    Frames(10);
    EXPECT_FLOAT_EQ(Player().lifeValue, 97);
}

TEST_F(PlayerOutage, TapsAreIgnoredWhileTheNetworkIsLost) {
    ASSERT_TRUE(RunUntil([&] { return Player().isReadySheep; }, 6));
    Application::SetSimulatedOffline(true);
    TapLane(2);
    EXPECT_EQ(SheepIn(2), 0);
    Application::SetSimulatedOffline(false);
    Frames(1);
    TapLane(2);
    EXPECT_EQ(SheepIn(2), 1);
}

TEST_F(PlayerOutage, ALongOutageLosesTheMatchOnce) {
    Seconds(60);  // the counter grows by a fifth of the running time each frame
    const int losses = UIManager::looseInt;
    Application::SetSimulatedOffline(true);
    int frames = 0;
    while (GameManager::mystate != State::Loose && frames < 2000) {
        Frames(1);
        ++frames;
    }
    // About 10000 / (0.2 x 60 s) frames, a little less as the running time grows meanwhile.
    EXPECT_GT(frames, 700);
    EXPECT_LT(frames, 834);
    EXPECT_TRUE(Player().loopOnce);
    Frames(100);
    EXPECT_EQ(UIManager::looseInt, losses + 1);
}

}  // namespace
}  // namespace wl::test
