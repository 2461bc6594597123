#include "game/MatchFixture.h"
#include "platform/ui/Button.h"

namespace wl::test {
namespace {

using State = GameManager::State;

// The lane hit test, read in the frame of a press.
class LaneHit : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartQuietMatch();
    }
    /// What the hit test answers for a press at `canvas` (NaN when it fails).
    float HitAt(Vector2 canvas) {
        Press(canvas);
        float value = std::numeric_limits<float>::quiet_NaN();
        // Sample this frame's input, then ask as a component's Update would.
        engine().Tick(kFrame);
        if (!LaneHitTest(value)) value = std::numeric_limits<float>::quiet_NaN();
        Release(canvas);
        Frames(1);
        return value;
    }
};

TEST_F(LaneHit, FloorsGiveTheirLaneValueAndEverythingElseNothing) {
    struct Case {
        Vector2 point;
        float expected;  // NaN: no lane
    };
    const float none = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {{-232, 0}, -232},    {{-114, 300}, -114}, {{5, -200}, 5},
        {{115, 0}, 115},      {{236, 100}, 236},   {{-175, 0}, none},  // between lanes 1 and 2
        {{340, 0}, none},                                              // beside the field
        {{-175, -520}, none},  // over the player's end zone but between lanes: the zone is no lane
        {{5, -520}, 5},        // over the end zone on a floor: the floor is on top
    };
    for (const Case& c : cases) {
        const float got = HitAt(c.point);
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(got)) << c.point.x << "," << c.point.y << " gave " << got;
        else
            EXPECT_EQ(got, c.expected) << c.point.x << "," << c.point.y;
    }
}

TEST_F(LaneHit, ASheepGivesItsLaneAndAFreshOneDoesNotHideIt) {
    SpawnEnemy(3, 4, 100);
    // Just sent, still walking out of its end zone: not in the battle, but over the lane floor.
    SpawnPlayer(5, 2, -530, false);
    Frames(2);
    // The sheep moved a little; press where they are now.
    EXPECT_EQ(HitAt({115, Container(4)->GetChild(0)->WorldPosition().y}), 115);
    EXPECT_EQ(HitAt({-114, Container(2)->GetChild(0)->WorldPosition().y}), -114);
}

TEST_F(LaneHit, ASelectedButtonHidesTheLane) {
    GameObject* button = GameObject::Create("Over lane 2", engine().Find("UICanvas"));
    button->rectTransform().anchoredPosition = {-114, 200};
    button->AddComponent<Image>()->raycastTarget = true;
    button->AddComponent<Button>();
    Frames(1);
    EXPECT_TRUE(std::isnan(HitAt({-114, 200})));
    EXPECT_EQ(HitAt({-114, -200}), -114) << "a press elsewhere clears the selection";
}

// Match start by the first press on a lane.
class MatchStart : public MatchFixture {};

TEST_F(MatchStart, FirstLanePressStartsTheMatchAndRemovesTheHand) {
    StartMatch();
    Enemy().CancelInvoke();  // the opponent would start it on its own
    EXPECT_EQ(GameManager::mystate, State::NotStarted);
    ASSERT_NE(engine().Find("HandAnim"), nullptr);

    Tap({340, 0});  // empty space
    EXPECT_EQ(GameManager::mystate, State::NotStarted);
    EXPECT_NE(engine().Find("HandAnim"), nullptr);

    Tap(LanePoint(2));
    EXPECT_EQ(GameManager::mystate, State::Playing);
    EXPECT_EQ(engine().Find("HandAnim"), nullptr);
}

TEST_F(MatchStart, OpponentStartsTheMatchOnItsOwnWithinTwoSeconds) {
    StartMatch();
    const double opened = engine().time().time;  // the scene started in this frame
    EXPECT_EQ(GameManager::mystate, State::NotStarted);
    ASSERT_TRUE(RunUntil([] { return GameManager::mystate == State::Playing; }, 2.1f));
    const double after = engine().time().time - opened;
    EXPECT_GE(after, 0.75 - 1e-6);
    EXPECT_LE(after, 2 + 1.0 / 60);
}

TEST_F(MatchStart, ANewMatchStartsNotStartedWhateverTheLastOneEndedIn) {
    GameManager::mystate = State::Win;
    StartMatch();
    EXPECT_EQ(GameManager::mystate, State::NotStarted);
}

}  // namespace
}  // namespace wl::test
