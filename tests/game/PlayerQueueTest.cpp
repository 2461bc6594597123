/*
 * Follows the player's queue of three sheep from the draw of a size through the fill and the
 * choice of a lane to the send. A tap with a full first slot sends at once; an earlier tap only
 * stores the lane and shows a hint, and the sheep goes when the fill completes. A send shifts the
 * slots forward, deals a new third one and starts the fill again. Apart from the draw, which is a
 * plain function, the tests run in a quiet match, tap lanes and read the slots and lane
 * containers. Blocked lanes are set by hand through the flags.
 */
#include "game/MatchFixture.h"

namespace wl::test {
namespace {

using State = GameManager::State;

TEST(PlayerDraw, SizeFollowsTheDrawAndTheDanger) {
    struct Case {
        int r;
        float life;
        int size;
    };
    // Draws 0 to 9 give size 1, 10 to 19 size 2, 20 to 24 size 3, and 25 to 29 size 4, or size 5
    // when the life is under 25. Life 25 itself still gives 4, and a low life does not change
    // draws under 25.
    const Case cases[] = {{0, 100, 1}, {9, 100, 1}, {10, 100, 2}, {19, 24, 2},    {20, 100, 3},
                          {24, 1, 3},  {25, 25, 4}, {29, 100, 4}, {25, 24.5f, 5}, {29, 0, 5}};
    for (const Case& c : cases) EXPECT_EQ(PlayerManager::SizeOfDraw(c.r, c.life), c.size) << c.r << " at " << c.life;
}

class PlayerQueue : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartQuietMatch();
    }
    /// Frames until the next sheep is ready (the fill runs 4 s).
    void WaitReady() {
        // Six seconds leave slack over the fill of four, so only a stalled queue runs into the
        // limit.
        ASSERT_TRUE(RunUntil([&] { return Player().isReadySheep; }, 6));
    }
};

TEST_F(PlayerQueue, StartsWithSizesOneTwoThreeOfTheChosenSkin) {
    EXPECT_EQ(SlotSize(Player().creator1.get()), "1");
    EXPECT_EQ(SlotSize(Player().creator2.get()), "2");
    EXPECT_EQ(SlotSize(Player().creator3.get()), "3");
    // Child 2 of a slot carries the sheep's picture. The skin lists count from 0, so index 0 is
    // size 1.
    EXPECT_EQ(Player().creator1->GetChild(2)->GetComponent<Image>()->sprite, Player().whiteList[0]);
    EXPECT_EQ(Player().currentObjPath, "Animals/white/self/1");
    EXPECT_EQ(Player().hintObjString, "AnimalHints/white/1");
}

// The chosen skin is copied into whiteSheep, so an unknown name has to leave the deer pictures
// there. Index 4 is size 5.
TEST_F(PlayerQueue, ASkinListIsChosenByNameAndAnUnknownNameChangesNothing) {
    Player().setList("deer");
    EXPECT_EQ(Player().whiteSheep[4], Player().dearList[4]);
    Player().setList("zebra");
    EXPECT_EQ(Player().whiteSheep[4], Player().dearList[4]);
}

TEST_F(PlayerQueue, FillsInFourSecondsWhilePlayingOrNotStartedButNotPaused) {
    struct Case {
        State state;
        bool readyAfterFourSeconds;
    };
    for (const Case c : {Case{State::Playing, true}, Case{State::NotStarted, true}, Case{State::Pause, false},
                         Case{State::Win, false}}) {
        // A new match for every state, so each fill starts from empty.
        StartQuietMatch();
        GameManager::mystate = c.state;
        // At 60 frames a second the fill takes 240 frames: 235 falls just short and ten more pass
        // it.
        Frames(235);
        EXPECT_FALSE(Player().isReadySheep) << GameManager::StateName(c.state);
        Frames(10);
        EXPECT_EQ(Player().isReadySheep, c.readyAfterFourSeconds) << GameManager::StateName(c.state);
        EXPECT_EQ(Player().creator1->GetChild(0)->activeSelf(), c.readyAfterFourSeconds) << "the ready marker";
    }
}

// As a script would: wait for the first sheep, tap lane 3; the frame after the tap the sheep
// stands at the player's end of lane 3.
TEST_F(PlayerQueue, ATapOnLaneThreeSendsTheReadySheepThere) {
    WaitReady();
    // The press is at height -100, yet the sheep must start at -530: a tap chooses the lane, not
    // the place in it.
    Tap(LanePoint(3, -100));
    Frames(1);
    ASSERT_EQ(SheepIn(3), 1);
    GameObject* sheep = Container(3)->GetChild(0);
    // The position is relative to the lane's container, so 0 is the middle of the lane.
    EXPECT_NEAR(sheep->rectTransform().anchoredPosition.x, 0, 1e-3);
    EXPECT_NEAR(sheep->rectTransform().anchoredPosition.y, -530, 1e-3);
    EXPECT_EQ(sheep->tag, "SheepPlayer");
    EXPECT_EQ(sheep->GetComponent<SheepController>()->velocityValue, 0.95f) << "a size 1 of the template";
    for (int lane : {1, 2, 4, 5}) EXPECT_EQ(SheepIn(lane), 0);
}

TEST_F(PlayerQueue, ASendAdvancesTheQueueAndDealsANewThirdSlot) {
    WaitReady();
    // Kept from before the send, since the slot objects themselves move up: the second becomes
    // creator1 and is renamed, and the third becomes creator2.
    GameObject* second = Player().creator2.get();
    GameObject* third = Player().creator3.get();
    Tap(LanePoint(2));
    EXPECT_EQ(Player().creator1.get(), second);
    EXPECT_EQ(Player().creator2.get(), third);
    GameObject* fresh = Player().creator3.get();
    EXPECT_EQ(fresh->parent(), Player().parentCreator.get());
    EXPECT_EQ(fresh->name, "Creator3");
    EXPECT_EQ(second->name, "Creator1");
    EXPECT_FALSE(Player().isReadySheep);
    EXPECT_LT(Player().t, 0.01f) << "filling again from empty";
    EXPECT_EQ(Player().animImage.get(), second->GetChild(1)->GetComponent<Image>());
    EXPECT_EQ(Player().currentObjPath, "Animals/white/self/2") << "read from the new first slot";
    const std::string drawn = SlotSize(fresh);
    // Size 5 cannot come up here, because the life is still 100.
    EXPECT_TRUE(drawn == "1" || drawn == "2" || drawn == "3" || drawn == "4") << drawn;

    // The slots glide into place, each settling on its own within about a second.
    EXPECT_FALSE(Player().isReadyC1 || Player().isReadyC2 || Player().isReadyC3);
    Seconds(1.3f);
    EXPECT_TRUE(Player().isReadyC1 && Player().isReadyC2 && Player().isReadyC3);
    EXPECT_NEAR(second->rectTransform().anchoredPosition.y, 0, 1);
    EXPECT_NEAR(fresh->rectTransform().anchoredPosition.y, 240, 1);
    EXPECT_NEAR(fresh->rectTransform().localScale.x, 0.8f, 0.05f);
}

TEST_F(PlayerQueue, ATapBeforeReadyChoosesTheLaneAndTheSheepGoesWhenFull) {
    // One second into the fill, so the tap comes too early to send.
    Frames(60);
    Tap(LanePoint(1));
    EXPECT_TRUE(Player().isHited);
    EXPECT_EQ(Fired(Lane(1)->GetChild(0), "a"), 0);
    Frames(1);
    EXPECT_EQ(Fired(Lane(1)->GetChild(0), "a"), 1) << "the lane answers the choice";
    GameObject* hint = Player().currentHint.get();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->parent(), engine().Find("BattleField"));
    // The hint takes its x from the lane value, -232 for lane 1 and 115 for lane 4, and waits at
    // the player's end.
    EXPECT_EQ(hint->rectTransform().anchoredPosition, (Vector2{-232, -520}));

    Tap(LanePoint(4));  // changes its mind
    Frames(1);
    EXPECT_EQ(Player().currentHint->rectTransform().anchoredPosition, (Vector2{115, -520}));
    // The count shows that the hint for lane 1 was removed and not left beside the new one.
    EXPECT_EQ(engine().Find("BattleField")->childCount(), 11) << "five lanes, five spawn points, one hint";

    // About three seconds of the fill remain. The sheep must go to the last lane chosen, not the
    // first.
    ASSERT_TRUE(RunUntil([&] { return SheepIn(4) == 1; }, 4));
    EXPECT_EQ(SheepIn(1), 0);
    EXPECT_FALSE(Player().currentHint);
}

TEST_F(PlayerQueue, AfterASendANewTapWaitsForTheSlotsAndTheFill) {
    WaitReady();
    Tap(LanePoint(2));
    ASSERT_EQ(SheepIn(2), 1);
    Tap(LanePoint(2));
    Frames(1);
    EXPECT_EQ(SheepIn(2), 1) << "the next sheep is not full yet";
    EXPECT_TRUE(Player().isHited) << "the tap chose the lane instead";
}

TEST_F(PlayerQueue, ALaneBlockedAtThePlayersEndRefusesTheSheepAndItsMarkerFollowsTheLane) {
    WaitReady();
    // Marks the player's end of lane 3 as occupied without putting a sheep there.
    Flags().isfullw3 = true;
    Tap(LanePoint(3));
    Frames(1);
    EXPECT_EQ(SheepIn(3), 0);
    EXPECT_EQ(Fired(PlayerMarker(3), "Disable"), 1);
    EXPECT_TRUE(Player().isReadySheep) << "the sheep stays ready";
    // A whole second of blocked frames must not bring the marker back; once the flag falls, a
    // tenth of a second is enough.
    Seconds(1);
    EXPECT_EQ(Fired(PlayerMarker(3), "Enable"), 0) << "still blocked";
    Flags().isfullw3 = false;
    Seconds(0.1f);
    EXPECT_EQ(Fired(PlayerMarker(3), "Enable"), 1) << "free again, before any send";
    Tap(LanePoint(3));
    EXPECT_EQ(SheepIn(3), 1);
}

// A sheep that was dealt is always sendable, whatever the life did since the draw: a size 5
// dealt in danger and then lifted past 25 by a reward, a size 4 dealt before the life fell.
TEST_F(PlayerQueue, ADealtSheepIsSentWhateverTheLifeDidSince) {
    // Neither size could be drawn at its life here: 5 needs a life under 25, and 4 needs 25 or
    // more.
    const std::pair<int, float> cases[] = {{5, 39}, {4, 20}};
    for (const auto& [size, life] : cases) {
        SCOPED_TRACE("size " + std::to_string(size) + " at life " + std::to_string(life));
        StartQuietMatch(false);  // online-presented: no life offer pauses the match at 20
        // The slot's picture decides the size, so swapping it makes the first sheep the wanted
        // one.
        Player().creator1->GetChild(2)->GetComponent<Image>()->sprite = Player().whiteSheep[size - 1];
        // The path still names size 1; emptied, it is read again from the new picture.
        Player().currentObjPath.clear();
        Player().lifeValue = life;
        WaitReady();
        Tap(LanePoint(2));
        ASSERT_EQ(SheepIn(2), 1);
        // The mass tells which size was really sent.
        EXPECT_FLOAT_EQ(Container(2)->GetChild(0)->GetComponent<Rigidbody2D>()->mass(), WeightOf(size));
    }
}

TEST_F(PlayerQueue, AChosenLaneBlockedWhenTheSheepBecomesReadyHoldsTheSheep) {
    Frames(60);
    Tap(LanePoint(5));
    ASSERT_TRUE(Player().currentHint);
    Flags().isfullw5 = true;
    WaitReady();
    Frames(1);
    EXPECT_EQ(SheepIn(5), 0);
    EXPECT_FALSE(Player().currentHint) << "the hint goes, the sheep waits ready";
    // The choice of lane outlives its hint.
    EXPECT_TRUE(Player().isHited);
}

TEST_F(PlayerQueue, TapsAreIgnoredUnlessTheMatchIsPlaying) {
    WaitReady();
    // NotStarted is left out because there a tap on a lane starts the match. The sheep is ready,
    // so the state alone refuses these taps.
    for (State state : {State::Pause, State::Win, State::Loose}) {
        GameManager::mystate = state;
        Tap(LanePoint(2, 200));
        EXPECT_EQ(SheepIn(2), 0) << GameManager::StateName(state);
        EXPECT_FALSE(Player().isHited);
    }
}

}  // namespace
}  // namespace wl::test
