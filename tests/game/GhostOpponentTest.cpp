#include <memory>

#include "battle/CleverPolicy.h"
#include "battle/GhostPolicy.h"
#include "game/MatchFixture.h"

namespace wl::test {
namespace {

using State = GameManager::State;

class GhostOpponent : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartMatch();
        ASSERT_TRUE(RunUntil([] { return GameManager::mystate == State::Playing; }, 2.1f));
    }
    int EnemySheepIn(int lane) {
        int count = 0;
        for (const auto& child : Container(lane)->children())
            count += child->tag == "SheepEnemy" || child->tag == "sEnemy";
        return count;
    }
    static GhostRecord Ghost(std::vector<GhostSend> sends) {
        GhostRecord ghost;
        ghost.sends = std::move(sends);
        ghost.result = "win";
        return ghost;
    }
};

// The ghost's sends pick the lanes at their times; the opponent's own slot sends there.
TEST_F(GhostOpponent, PlaysTheRecordedLanesAtTheirTimes) {
    Seconds(2.1f);  // the start's own timed send has looked at the slot and found it filling
    Enemy().SetPolicy(std::make_unique<GhostPolicy>(Ghost({{1000, 1}, {2000, 5}, {3000, 1}}), nullptr));
    const double start = engine().time().time;
    const int expected[][5] = {{1, 0, 0, 0, 0}, {1, 0, 0, 0, 1}, {2, 0, 0, 0, 1}};
    for (int step = 0; step < 3; ++step) {
        Enemy().t = 0.99f;  // a ready sheep at each recorded time
        ASSERT_TRUE(RunUntil([&] { return EnemySheepIn(1) + EnemySheepIn(5) == step + 1; }, 1.5f)) << step;
        EXPECT_NEAR(engine().time().time - start, step + 1.0, 0.05) << "sent at the recorded time";
        for (int lane = 1; lane <= 5; ++lane) EXPECT_EQ(EnemySheepIn(lane), expected[step][lane - 1]) << step;
    }
}

// A recorded send while the sheep still fills waits for it, and a blocked lane waits until it frees.
TEST_F(GhostOpponent, WaitsForTheSheepAndForABlockedLane) {
    Enemy().SetPolicy(std::make_unique<GhostPolicy>(Ghost({{100, 2}}), nullptr));
    Enemy().t = 0;
    *Flags().EnemyEndFlag(2) = true;
    Seconds(1);
    Enemy().t = 0.99f;
    Seconds(0.5f);
    EXPECT_EQ(EnemySheepIn(2), 0) << "lane 2 is blocked at the opponent's end";
    EXPECT_TRUE(Enemy().isReadySheep);
    *Flags().EnemyEndFlag(2) = false;
    Seconds(0.1f);
    EXPECT_EQ(EnemySheepIn(2), 1);
}

// After the last recorded send the match goes on with the fallback policy.
TEST_F(GhostOpponent, GoesOnWithTheFallbackAfterTheLastSend) {
    Enemy().SetPolicy(std::make_unique<GhostPolicy>(
        Ghost({}), std::make_unique<CleverPolicy>(std::array<float, 5>{8, 12.5f, 18, 27, 35.5f})));
    int sent = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            sent = 0;
            for (int lane = 1; lane <= 5; ++lane) sent += EnemySheepIn(lane);
            return sent > 0;
        },
        6));
}

}  // namespace
}  // namespace wl::test
