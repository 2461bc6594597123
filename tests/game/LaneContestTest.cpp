/*
 * Checks how BattleManager weighs a lane: each registration adds to the white (player) or black
 * (opponent) sum, and the comparison then sets one speed for the sheep in contact, moves the
 * isLast mark and may show the two sums. The fixture builds the lane by hand, so isHited and the
 * starting speed are whatever a test passes to Add. Register derives the side from the sheep's tag
 * and calls CheckForWeight. Since the sums last until ResteWeight, the order and number of
 * registrations in a test matter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/BattleManager.h"
#include "battle/SheepController.h"
#include "frontend/infoGetter.h"
#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"
#include "scenes/MatchTemplates.h"

namespace wl {
namespace {

// One lane container with sheep as children, in the order the contest relies on: the opponent's
// first, then the player's. No physics: the contest only reads and writes the sheep's fields.
class LaneContest : public ::testing::Test {
protected:
    LaneContest() {
        infoGetter::isGuest = true;
        RegisterMatchTemplates(engine_);
        NewLane();
    }
    // Points the fixture at a new container with its own contest; sheep added from here on belong
    // to that one.
    void NewLane() {
        container_ = GameObject::Create("Container");
        contest_ = container_->AddComponent<BattleManager>();
    }

    SheepController* Add(const char* tag, bool inContact, float speed = 0.9f) {
        // The child count makes the names differ within a lane: sEnemy0, then sPlayer1.
        GameObject* sheep = GameObject::Create(std::string(tag) + std::to_string(container_->childCount()), container_);
        sheep->tag = tag;
        auto* controller = sheep->AddComponent<SheepController>();
        controller->isHited = inContact;
        controller->velocityValue = speed;
        return controller;
    }
    void Register(SheepController* sheep, float weight) {
        // Any tag other than sPlayer counts as black, so pass battle-tagged sheep.
        contest_->CheckForWeight(sheep->CompareTag("sPlayer") ? "white" : "black", weight, sheep);
    }

    Engine engine_;
    GameObject* container_ = nullptr;
    BattleManager* contest_ = nullptr;
};

TEST_F(LaneContest, HeavierSideDecidesTheSpeedOfEverySheepInContact) {
    struct Case {
        float white, black, expected;
    };
    // The margin does not matter: 9 against 0 gives the same 0.35 as 5 against 3. A positive speed
    // is the player's push, a negative one the opponent's.
    const Case cases[] = {{5, 3, 0.35f}, {3, 5, -0.35f}, {3, 3, 0}, {9, 0, 0.35f}, {0, 0.5f, -0.35f}};
    for (const Case& c : cases) {
        // The sums accumulate, so each case needs its own lane. In a shared one the second case
        // would stand at 5+3 against 3+5, a tie instead of a push by the opponent.
        NewLane();
        BattleManager& contest = *contest_;
        SheepController* enemy = Add("sEnemy", true, -0.9f);
        SheepController* player = Add("sPlayer", true);
        SheepController* walker = Add("sPlayer", false);  // has touched nothing yet
        contest.CheckForWeight("white", c.white, player);
        contest.CheckForWeight("black", c.black, enemy);
        EXPECT_FLOAT_EQ(enemy->velocityValue, c.expected) << c.white << " vs " << c.black;
        EXPECT_FLOAT_EQ(player->velocityValue, c.expected) << c.white << " vs " << c.black;
        EXPECT_FLOAT_EQ(walker->velocityValue, 0.9f) << "a sheep out of contact keeps its own speed";
    }
}

TEST_F(LaneContest, SumsGrowByRegistrationAndIgnoreOtherTags) {
    SheepController* a = Add("sPlayer", true);
    contest_->CheckForWeight("white", 5, a);
    // The same sheep registering again adds again: white is now 5+9=14. The grey weight goes
    // nowhere, and black's 14.5 then just outweighs it.
    contest_->CheckForWeight("white", 9, a);
    contest_->CheckForWeight("grey", 100, a);
    contest_->CheckForWeight("black", 14.5f, a);
    EXPECT_FLOAT_EQ(contest_->whiteSheepWeight, 14);
    EXPECT_FLOAT_EQ(contest_->blackSheepWeight, 14.5f);
    EXPECT_FLOAT_EQ(a->velocityValue, -0.35f);
}

TEST_F(LaneContest, MarksTheNewestPlayerSheepWhenThePlayerPushes) {
    SheepController* enemy = Add("sEnemy", true, -0.9f);
    SheepController* first = Add("sPlayer", true);
    SheepController* second = Add("sPlayer", false);
    Register(enemy, 3);
    // The player leads 5 to 3. The second sheep is further back but not yet in contact, so the
    // first gets the mark.
    Register(first, 5);
    EXPECT_TRUE(first->isLast);
    second->isHited = true;  // it bumps into the first from behind
    Register(second, 5);
    EXPECT_TRUE(second->isLast);
    EXPECT_FALSE(first->isLast) << "the mark moves to the sheep that joined from behind";
    EXPECT_FALSE(enemy->isLast);
}

TEST_F(LaneContest, MarksTheOldestOpponentSheepWhenTheOpponentPushes) {
    // Children: the newest opponent sheep first, the oldest last among the opponent's.
    SheepController* newest = Add("sEnemy", true, -0.9f);
    SheepController* oldest = Add("sEnemy", true, -0.9f);
    SheepController* player = Add("sPlayer", true);
    // Set by hand, so that the test can see the mark being taken away.
    player->isLast = true;
    Register(player, 3);
    // The opponent now leads 5 to 3 and the mark falls on child 1. The newest sheep, child 0,
    // raises the lead to 10 to 3 without taking it over.
    Register(oldest, 5);
    Register(newest, 5);
    EXPECT_TRUE(oldest->isLast);
    EXPECT_FALSE(newest->isLast);
    EXPECT_FALSE(player->isLast) << "the losing side's sheep loses its mark";
}

TEST_F(LaneContest, PusherWhoseOnlySheepInContactIsChildZeroGetsNoMark) {
    SheepController* enemy = Add("sEnemy", true, -0.9f);
    SheepController* player = Add("sPlayer", true);
    Register(player, 3);
    Register(enemy, 9);
    // 9 against 3 still turns the speed; just the mark is withheld from child 0.
    EXPECT_FALSE(enemy->isLast);
    EXPECT_FLOAT_EQ(player->velocityValue, -0.35f);
}

TEST_F(LaneContest, ATieStopsThePileAndKeepsTheMarks) {
    SheepController* enemy = Add("sEnemy", true, -0.9f);
    SheepController* player = Add("sPlayer", true);
    Register(enemy, 3);
    Register(player, 5);
    ASSERT_TRUE(player->isLast);
    // Black goes from 3 to 5 and meets white's 5.
    contest_->CheckForWeight("black", 2, enemy);
    EXPECT_FLOAT_EQ(player->velocityValue, 0);
    EXPECT_FLOAT_EQ(enemy->velocityValue, 0);
    EXPECT_TRUE(player->isLast);
}

TEST_F(LaneContest, ComparisonAppearsAtTheSixthSheepInContactUnderChildZero) {
    std::vector<SheepController*> sheep;
    for (int i = 0; i < 3; ++i) sheep.push_back(Add("sEnemy", true, -0.9f));
    // The third player sheep starts out of contact, which leaves five in contact for the first
    // half of the test.
    for (int i = 0; i < 3; ++i) sheep.push_back(Add("sPlayer", i < 2));
    for (int i = 0; i < 5; ++i) Register(sheep[static_cast<size_t>(i)], i < 3 ? 5.f : 9.f);
    EXPECT_FALSE(contest_->comparisonObject) << "five in contact show nothing";

    sheep[5]->isHited = true;
    // Black stands at 3 x 5 = 15 and white at 2 x 9 + 14.5 = 32.5, the two numbers expected on the
    // display.
    Register(sheep[5], 14.5f);
    GameObject* display = contest_->comparisonObject.get();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->parent(), container_->GetChild(0));
    EXPECT_EQ(display->rectTransform().anchoredPosition, (Vector2{-55, 0}));
    EXPECT_EQ(display->GetChild(1)->GetComponent<Text>()->text, "32.5");
    EXPECT_EQ(display->GetChild(0)->GetComponent<Text>()->text, "15");
}

TEST_F(LaneContest, ResetEndsTheBoutAndTheDisplay) {
    // Each sheep registers as soon as it is added, so the sixth call is the first to see six in
    // contact. It ends at 12 against 12: the display appears on a tie too.
    for (int i = 0; i < 6; ++i) Register(Add(i < 3 ? "sEnemy" : "sPlayer", true), 4);
    GameObject* display = contest_->comparisonObject.get();
    ASSERT_NE(display, nullptr);
    contest_->ResteWeight();
    // The display is only marked for destruction at this point, so the pointer can still be read,
    // while the contest has already let go of it.
    EXPECT_TRUE(display->isDestroyPending());
    EXPECT_FALSE(contest_->comparisonObject);
    EXPECT_EQ(contest_->whiteSheepWeight, 0);
    EXPECT_EQ(contest_->blackSheepWeight, 0);
    // The next registration decides the direction alone by its weight against 0.
    SheepController* newcomer = Add("sEnemy", true);
    Register(newcomer, 5);
    EXPECT_FLOAT_EQ(newcomer->velocityValue, -0.35f);
}

}  // namespace
}  // namespace wl
