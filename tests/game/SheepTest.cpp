/*
 * Puts single sheep into lanes and checks their weights in the contest, tags, points, damage at
 * the far end, popup and behaviour during an outage. Player sheep walk up toward the opponent's
 * end and opponent sheep walk down, so a test picks a starting height and waits, with a time
 * limit, for the contact or zone it needs. Entering the far end costs that side life and sets the
 * lane's flag: isfullb for the opponent's end, isfullw for the player's. Where a sheep may be
 * destroyed during the wait it is held in a Ref, which then tests false.
 */
#include "game/MatchFixture.h"

namespace wl::test {
namespace {

using State = GameManager::State;

class Sheep : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartQuietMatch();
    }
    int CountNamed(const std::string& name) {
        int count = 0;
        // Objects already marked for destruction are left out, so a popup on its way out does not
        // count.
        engine().ForEachObject([&](GameObject& o) { count += o.name == name && !o.isDestroyPending(); }, false);
        return count;
    }
};

TEST_F(Sheep, RegistersItsWeightOnceAtTheFirstContactWithABattleSheep) {
    SheepController* player = SpawnPlayer(3, 3, -200);
    SheepController* enemy = SpawnEnemy(2, 3, 0);
    ASSERT_TRUE(RunUntil([&] { return player->isCheckForWeight && enemy->isCheckForWeight; }, 5));
    EXPECT_FLOAT_EQ(Contest(3).whiteSheepWeight, WeightOf(3));
    EXPECT_FLOAT_EQ(Contest(3).blackSheepWeight, WeightOf(2));
    EXPECT_TRUE(player->isHited && enemy->isHited);
    // Both sheep get the same positive velocity: the pile moves up as one, and the lighter
    // opponent is carried backward.
    EXPECT_FLOAT_EQ(player->velocityValue, 0.35f) << "the heavier player pile pushes";
    EXPECT_FLOAT_EQ(enemy->velocityValue, 0.35f);

    // Joins from behind its own side. Only its weight is added to the black sum; the first two
    // keep touching but do not register again.
    SheepController* second = SpawnEnemy(1, 3, 300);
    ASSERT_TRUE(RunUntil([&] { return second->isCheckForWeight; }, 5));
    EXPECT_FLOAT_EQ(Contest(3).whiteSheepWeight, WeightOf(3)) << "a sheep registers once in its life";
    EXPECT_FLOAT_EQ(Contest(3).blackSheepWeight, WeightOf(2) + WeightOf(1));
}

// The size 5 starts in front and the size 1 behind it at -250. The lighter one is faster, so it
// catches up and takes on the pace of the pile.
TEST_F(Sheep, TwoPlayerSheepThatBumpBothRegisterAsWhite) {
    SheepController* slow = SpawnPlayer(5, 1, -100);
    SheepController* fast = SpawnPlayer(1, 1, -250);
    ASSERT_TRUE(RunUntil([&] { return slow->isCheckForWeight && fast->isCheckForWeight; }, 8));
    EXPECT_FLOAT_EQ(Contest(1).whiteSheepWeight, WeightOf(5) + WeightOf(1));
    EXPECT_FLOAT_EQ(Contest(1).blackSheepWeight, 0);
    EXPECT_FLOAT_EQ(fast->velocityValue, 0.35f);
}

// With false as the last argument the sheep starts in its own end without a battle tag. It must
// keep the first tag for some frames and change it only by walking out.
TEST_F(Sheep, ANewSheepTakesItsBattleTagWhenItWalksOutOfItsOwnEnd) {
    SheepController* player = SpawnPlayer(2, 4, -530, false);
    SheepController* enemy = SpawnEnemy(2, 5, 490, false);
    Frames(5);
    EXPECT_EQ(player->tag(), "SheepPlayer");
    EXPECT_EQ(enemy->tag(), "SheepEnemy");
    ASSERT_TRUE(RunUntil([&] { return player->CompareTag("sPlayer") && enemy->CompareTag("sEnemy"); }, 4));
}

TEST_F(Sheep, PointsAreTheTruncatedWeightDividedByFour) {
    // 9 / 4 gives 2 and 7 / 4 gives 1, with the rest dropped; 3.9 is cut to 3 and gives 0, so a
    // light sheep does no damage.
    const std::pair<float, int> cases[] = {{9, 2}, {3.9f, 0}, {7, 1}, {3, 0}, {28, 7}, {4, 1}};
    SheepController* sheep = SpawnPlayer(1, 1, 0);
    Frames(1);
    for (const auto& [weight, points] : cases) {
        sheep->rb->set_mass(weight);
        EXPECT_EQ(sheep->Points(), points) << weight;
    }
}

TEST_F(Sheep, APlayerSheepAtTheFarEndCostsTheOpponentAndMarksTheLane) {
    Ref<SheepController> sheep = SpawnPlayer(5, 2, 300);
    ASSERT_TRUE(RunUntil([&] { return Flags().isfullb2; }, 5));
    EXPECT_FLOAT_EQ(Enemy().lifeValue, 100 - PointsOf(5));
    // Only the opponent's end of lane 2 is marked, neither its neighbours nor the player's end of
    // the same lane.
    EXPECT_FALSE(Flags().isfullb1 || Flags().isfullb3 || Flags().isfullw2);
    ASSERT_TRUE(RunUntil([&] { return !sheep; }, 10)) << "walking out beyond the end destroys it";
    EXPECT_FALSE(Flags().isfullb2);
    // Walking on through the zone and out of it costs nothing more: one entry is one loss.
    EXPECT_FLOAT_EQ(Enemy().lifeValue, 100 - PointsOf(5));
}

TEST_F(Sheep, AnOpponentSheepAtThePlayersEndCostsThePlayer) {
    Ref<SheepController> sheep = SpawnEnemy(4, 1, -300);
    ASSERT_TRUE(RunUntil([&] { return Flags().isfullw1; }, 5));
    EXPECT_FLOAT_EQ(Player().lifeValue, 100 - PointsOf(4));
    ASSERT_TRUE(RunUntil([&] { return !sheep; }, 10));
    EXPECT_FALSE(Flags().isfullw1);
}

TEST_F(Sheep, PushedBackOutOfTheFarEndItLivesAndScoresAgainWhenPushedIn) {
    // Starting inside the zone counts as entering it, so the first loss comes within a second.
    Ref<SheepController> alive = SpawnPlayer(3, 5, 470);  // inside the opponent's end
    ASSERT_TRUE(RunUntil([&] { return Enemy().lifeValue == 100 - PointsOf(3); }, 1));
    // Turns the sheep round by hand, as a heavier opposing pile would. Waiting for both the flag
    // and a height under 350 makes sure it has really left the zone.
    alive->velocityValue = -0.35f;
    ASSERT_TRUE(RunUntil([&] { return !Flags().isfullb5 && alive->rectTransform().anchoredPosition.y < 350; }, 6));
    EXPECT_TRUE(alive) << "leaving the zone downward is no way out";
    alive->velocityValue = 0.9f;
    ASSERT_TRUE(RunUntil([&] { return Flags().isfullb5; }, 4));
    // The second entry is charged in full again, so two entries cost twice the points.
    EXPECT_FLOAT_EQ(Enemy().lifeValue, 100 - 2 * PointsOf(3));
}

TEST_F(Sheep, TheMarkedPlayerSheepShowsOnePraisePopupWhileInTheFarEnd) {
    SheepController* sheep = SpawnPlayer(2, 2, 300);
    // Sets up by hand the end of a bout that the player has won: the marked sheep and its weight
    // in the contest.
    sheep->isLast = true;
    Contest(2).whiteSheepWeight = WeightOf(2);
    Ref<SheepController> alive = sheep;
    ASSERT_TRUE(RunUntil([&] { return engine().Find("NiceUi2") != nullptr; }, 5));
    EXPECT_EQ(engine().Find("NiceUi2")->parent(), engine().Find("UICanvas"));
    EXPECT_EQ(engine().Find("NiceUi2")->rectTransform().anchoredPosition, (Vector2{-195, 400}));
    // The sheep is still in the zone for these frames, which must not open a second popup.
    Frames(30);
    EXPECT_EQ(CountNamed("NiceUi2"), 1);
    ASSERT_TRUE(RunUntil([&] { return !alive; }, 10));
    Frames(1);
    EXPECT_EQ(CountNamed("NiceUi2"), 0);
    EXPECT_EQ(Contest(2).whiteSheepWeight, 0) << "the bout ends with the marked sheep";
}

TEST_F(Sheep, FreezesAtTheEndOfTheMatchButWalksOnDuringPause) {
    SheepController* sheep = SpawnPlayer(1, 3, -200);
    Frames(10);
    GameManager::mystate = State::Pause;
    const float before = sheep->rectTransform().anchoredPosition.y;
    Frames(30);
    // Half a second of Pause still has to carry the sheep more than 30 units up.
    EXPECT_GT(sheep->rectTransform().anchoredPosition.y, before + 30);
    EXPECT_FALSE(sheep->gameObject()->Find("Golden")->activeSelf());

    GameManager::mystate = State::Win;
    // Lets the freeze take hold before the resting height is read.
    Frames(2);
    const float frozen = sheep->rectTransform().anchoredPosition.y;
    Frames(30);
    EXPECT_FLOAT_EQ(sheep->rectTransform().anchoredPosition.y, frozen);
    // The sheep stands still although its velocity value is kept, so that value alone does not
    // tell whether a sheep moves.
    EXPECT_NE(sheep->velocityValue, 0);
}

// Online-presented mode without network: new sheep are hidden and their damage waits.
class SheepOffline : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartQuietMatch(false);
    }
};

// The network must be gone before the spawn, as that is when the sheep is hidden. It returns long
// before the sheep reaches the player's end, yet the sheep walks through and is destroyed without
// costing life.
TEST_F(SheepOffline, AHiddenSheepNeverDoesDamageEvenAfterTheNetworkReturns) {
    Application::SetSimulatedOffline(true);
    Ref<SheepController> hidden = SpawnEnemy(5, 3, -300);
    EXPECT_FALSE(hidden->gameObject()->GetChild(0)->GetComponent<Image>()->enabled());
    Application::SetSimulatedOffline(false);
    ASSERT_TRUE(RunUntil([&] { return !hidden; }, 10));
    EXPECT_FLOAT_EQ(Player().lifeValue, 100);
}

TEST_F(SheepOffline, DamageDuringTheOutageWaitsInThePendingList) {
    // Spawned while the network is still there, so this sheep is visible and its damage counts;
    // only the charge is put off.
    Ref<SheepController> visible = SpawnEnemy(4, 2, -300);
    Application::SetSimulatedOffline(true);
    ASSERT_TRUE(RunUntil([&] { return !Player().offlineInt.empty(); }, 8));
    // The entry holds the points of the sheep, one number for one entry into the zone.
    EXPECT_EQ(Player().offlineInt, std::vector<int32_t>{PointsOf(4)});
    EXPECT_FLOAT_EQ(Player().lifeValue, 100);
}

}  // namespace
}  // namespace wl::test
