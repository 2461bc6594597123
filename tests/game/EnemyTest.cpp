#include "game/MatchFixture.h"

namespace wl::test {
namespace {

using State = GameManager::State;

TEST(EnemyDraw, SizeFollowsTheDrawAndTheDanger) {
    struct Case {
        int r;
        float life;
        int size;
    };
    const Case cases[] = {{0, 100, 1},  {18, 100, 1}, {19, 100, 2}, {37, 10, 2}, {38, 100, 3},
                          {43, 100, 3}, {44, 30, 4},  {49, 25, 4},  {44, 20, 5}, {49, 24.9f, 5}};
    for (const Case& c : cases) EXPECT_EQ(EnemyManager::SizeOfDraw(c.r, c.life), c.size) << c.r << " at " << c.life;
}

class Opponent : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartMatch();
        ASSERT_TRUE(RunUntil([] { return GameManager::mystate == State::Playing; }, 2.1f));
    }
    /// The opponent sheep in lane `lane`, or nullptr.
    GameObject* EnemySheepIn(int lane) {
        for (const auto& child : Container(lane)->children())
            if (child->tag == "SheepEnemy" || child->tag == "sEnemy") return child.get();
        return nullptr;
    }
    void AllOpponentEnds(bool full) {
        for (int lane = 1; lane <= 5; ++lane) *Flags().EnemyEndFlag(lane) = full;
    }
};

TEST_F(Opponent, WithoutTapsTheFirstSheepIsALightOneInARandomLaneAfterFiveToEightSeconds) {
    const double start = engine().time().time;
    ASSERT_TRUE(RunUntil([&] { return EnemySheepCount() == 1; }, 9));
    const double after = engine().time().time - start;
    EXPECT_GE(after, 5 - 0.05);
    EXPECT_LE(after, 8 + 0.05);
    for (int lane = 1; lane <= 5; ++lane)
        if (GameObject* sheep = EnemySheepIn(lane)) {
            EXPECT_FLOAT_EQ(sheep->GetComponent<Rigidbody2D>()->mass(), WeightOf(1)) << "size 1";
            EXPECT_EQ(sheep->GetSiblingIndex(), 0);
        }
}

TEST_F(Opponent, MirrorsATapAtOnceWhenReady) {
    ASSERT_TRUE(RunUntil([&] { return Enemy().isReadySheep; }, 5));
    GameObject* readySlot = Enemy().creator1.get();
    Tap(LanePoint(3, 200));
    GameObject* sheep = EnemySheepIn(3);
    ASSERT_NE(sheep, nullptr);
    EXPECT_EQ(sheep->rectTransform().anchoredPosition, (Vector2{0, 490}));
    EXPECT_EQ(Fired(EnemyMarker(3), "hit") + Pending(EnemyMarker(3), "hit"), 1);
    EXPECT_EQ(Enemy().createPos, (Vector3{0, 0, 0}));
    EXPECT_FALSE(Enemy().isReadySheep);
    EXPECT_NE(Enemy().creator1.get(), readySlot) << "a new sheep is dealt";
}

// The player's sheep just sent covers the lane floor at the spawn point for about a second; a tap
// there still reaches the lane, for the player and for the opponent's mirror.
TEST_F(Opponent, ATapOnAFreshSheepAtTheSpawnPointReachesTheLaneAndIsMirrored) {
    ASSERT_TRUE(RunUntil([&] { return Player().isReadySheep; }, 5));
    TapLane(3);
    ASSERT_EQ(Container(3)->childCount(), 1);
    GameObject* fresh = Container(3)->GetChild(0);
    TapLane(1);  // both sides now aim at lane 1
    ASSERT_EQ(Player().createPos, (Vector2{-232, -520}));
    const bool opponentReady = Enemy().isReadySheep;
    Tap(fresh->WorldPosition());
    ASSERT_EQ(fresh->tag, "SheepPlayer") << "still on the spawn point";
    EXPECT_TRUE(Player().isHited) << "the lane is chosen for the next sheep";
    EXPECT_EQ(Player().createPos, (Vector2{5, -520}));
    if (opponentReady)
        EXPECT_NE(EnemySheepIn(3), nullptr);
    else
        EXPECT_EQ(Enemy().createPos, (Vector3{5, 550, 0}));
}

TEST_F(Opponent, ATapWhileFillingSendsThereTheMomentItIsFull) {
    Seconds(1);
    Tap(LanePoint(2, 200));
    EXPECT_TRUE(Enemy().isHited);
    EXPECT_EQ(Enemy().createPos, (Vector3{-114, 550, 0}));
    ASSERT_TRUE(RunUntil([&] { return Enemy().isReadySheep || EnemySheepIn(2); }, 5));
    EXPECT_NE(EnemySheepIn(2), nullptr) << "sent in the frame it became ready";
    EXPECT_EQ(EnemySheepCount(), 1);
}

TEST_F(Opponent, ATapOnALaneFullAtItsEndCancelsTheTarget) {
    Seconds(1);
    Tap(LanePoint(4, 200));
    ASSERT_EQ(Enemy().createPos, (Vector3{115, 550, 0}));
    Flags().isfullb2 = true;
    Tap(LanePoint(2, 200));
    EXPECT_EQ(Enemy().createPos, (Vector3{0, 0, 0}));
    ASSERT_TRUE(RunUntil([&] { return EnemySheepCount() == 1; }, 5));
    EXPECT_EQ(EnemySheepIn(2), nullptr);
}

TEST_F(Opponent, RandomLaneIsBoundedAndTheSendWaitsForAFreeLane) {
    AllOpponentEnds(true);
    EXPECT_EQ(Enemy().SetRandomPos(), (Vector3{0, 0, 0}));
    ASSERT_TRUE(RunUntil([&] { return Enemy().isReadySheep; }, 5))
        << Enemy().t << " " << EnemySheepCount() << " " << GameManager::StateName(GameManager::mystate);
    Seconds(5);  // its routine came and found no lane
    EXPECT_EQ(EnemySheepCount(), 0);
    EXPECT_TRUE(Enemy().isReadySheep) << "the sheep waits, ready";
    *Flags().EnemyEndFlag(5) = false;
    ASSERT_TRUE(RunUntil([&] { return EnemySheepCount() == 1; }, 4));
    EXPECT_NE(EnemySheepIn(5), nullptr);
}

TEST_F(Opponent, PauseStopsTheFillButAWaitingRoutineStillSends) {
    Seconds(1);
    GameManager::mystate = State::Pause;
    const float t = Enemy().t;
    Seconds(2);
    EXPECT_FLOAT_EQ(Enemy().t, t);
    GameManager::mystate = State::Playing;
    ASSERT_TRUE(RunUntil([&] { return Enemy().isReadySheep; }, 4));
    GameManager::mystate = State::Pause;  // the routine started at readiness runs on
    ASSERT_TRUE(RunUntil([&] { return EnemySheepCount() == 1; }, 4.1f));
}

// A send that was waiting when the match was decided never comes: nothing enters over the result.
TEST_F(Opponent, AWaitingSendStaysUnsentOnceTheMatchIsDecided) {
    for (const State result : {State::Win, State::Loose}) {
        SCOPED_TRACE(result == State::Win ? "won" : "lost");
        ASSERT_TRUE(RunUntil([&] { return Enemy().isReadySheep; }, 5));
        const int before = EnemySheepCount();
        GameManager::mystate = result;  // the routine started at readiness is waiting
        Seconds(4.5f);
        EXPECT_LE(EnemySheepCount(), before);
        GameManager::mystate = State::Playing;
        Tap(LanePoint(1, 200));  // the mirrored tap spends the ready sheep: the next readiness waits again
    }
}

// The danger rule acts at the draw; a dealt sheep is sent whatever the life did since, so a heavy
// draw that meets the life crossing 25 in the same step does not leave the opponent idle.
TEST_F(Opponent, ADealtSheepIsSentWhateverTheLifeDidSince) {
    const std::pair<int, float> cases[] = {{4, 20}, {5, 30}};
    for (const auto& [size, life] : cases) {
        SCOPED_TRACE("size " + std::to_string(size) + " at life " + std::to_string(life));
        Enemy().creator1->GetChild(2)->GetComponent<Image>()->sprite = Enemy().blackSheeps[size - 1];
        Enemy().currentObjPath.clear();
        Enemy().lifeValue = life;
        ASSERT_TRUE(RunUntil([&] { return Enemy().isReadySheep; }, 5));
        Tap(LanePoint(3, 200));
        GameObject* sheep = EnemySheepIn(3);
        ASSERT_NE(sheep, nullptr);
        EXPECT_FLOAT_EQ(sheep->GetComponent<Rigidbody2D>()->mass(), WeightOf(size));
        Destroy(sheep);
        Frames(1);
    }
}

TEST_F(Opponent, ReactsToItsOwnLossOnlyInDanger) {
    Enemy().EnemyPointDecrease(65);
    EXPECT_TRUE(Enemy().rInt.empty()) << "35 is not yet danger";
    Enemy().EnemyPointDecrease(1);
    EXPECT_EQ(Enemy().rInt, (std::vector<int32_t>{0, 1, 3}));
    Enemy().EnemyPointDecrease(32);
    EXPECT_TRUE(Enemy().rInt.empty()) << "2 is too low to react";
}

}  // namespace
}  // namespace wl::test
