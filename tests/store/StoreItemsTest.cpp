/*
 * Takes store items from locked to unlocked to selected by taps, and checks what each step leaves
 * in the saved preferences, the labels, the looks and the unlock sound count. Sheep4 and Sheep5
 * are paid for with the wins in tmpWin, Sheep2 with a rewarded ad. Unlocking and choosing are
 * separate taps, which is why several tests tap the same item twice. Preferences that set the
 * scene are written before the store opens, and reloading the home screen shows what survives in
 * them alone.
 */
#include "store/StoreFixture.h"

#include <climits>

namespace wl::test {
namespace {

using StoreItems = StoreFixture;

// With nothing saved, opening the store itself grants Sheep1, so the count starts at 1 of 9, and
// it does so without the unlock sound.
TEST_F(StoreItems, TheFirstStartUnlocksAndSelectsTheFirstSkin) {
    OpenStore();
    EXPECT_EQ(Looks("Sheep1"), "selected");
    for (const char* other : {"Sheep2", "Sheep4", "Sheep5", "Sheep9"}) EXPECT_EQ(Looks(other), "locked") << other;
    EXPECT_EQ(CountText(), "(1/9)");
    EXPECT_EQ(PlayerPrefs::GetString("currentSheep"), "Sheep1");
    EXPECT_EQ(PlayerPrefs::GetString("Sheep1"), "isAvailable");
    EXPECT_EQ(Label("Sheep2"), "WATCH AD");
    EXPECT_EQ(Label("Sheep4"), "(0/20) Winnings");
    EXPECT_FALSE(AlertShown("Sheep4"));
    EXPECT_EQ(UnlockSounds(), 0);
}

// The price is taken once: 25 - 20 leaves 5 wins. Sheep5 draws on the same balance, so its label
// must drop from 25 to 5 although it was not tapped.
TEST_F(StoreItems, SpendingWinsUnlocksTheItemAndUpdatesTheOtherLabel) {
    PlayerPrefs::SetInt("tmpWin", 25);
    OpenStore();
    EXPECT_EQ(Label("Sheep4"), "(25/20) Winnings");
    EXPECT_TRUE(AlertShown("Sheep4"));
    EXPECT_EQ(Label("Sheep5"), "(25/50) Winnings");
    EXPECT_FALSE(AlertShown("Sheep5"));

    TapItem("Sheep4");
    EXPECT_EQ(PlayerPrefs::GetInt("tmpWin"), 5);
    EXPECT_EQ(Looks("Sheep4"), "unlocked") << "unlocked, not yet chosen";
    EXPECT_FALSE(AlertShown("Sheep4"));
    EXPECT_EQ(PlayerPrefs::GetString("Sheep4"), "isAvailable");
    EXPECT_EQ(PlayerPrefs::GetString("alertSheep4"), "isShowed");
    EXPECT_EQ(Label("Sheep5"), "(5/50) Winnings");
    EXPECT_EQ(PlayerPrefs::GetString("currentSheep"), "Sheep1");
    EXPECT_EQ(CountText(), "(2/9)");
    EXPECT_EQ(UnlockSounds(), 1);

    TapItem("Sheep4");  // now it is chosen, and costs nothing more
    EXPECT_EQ(Looks("Sheep4"), "selected");
    EXPECT_EQ(Looks("Sheep1"), "unlocked");
    EXPECT_EQ(PlayerPrefs::GetInt("tmpWin"), 5);
}

TEST_F(StoreItems, AWinBasedItemStaysLockedUntilItsAlertShows) {
    PlayerPrefs::SetInt("tmpWin", 19);
    OpenStore();
    TapItem("Sheep4");
    // Sheep5 is on the second page, where a tap cannot reach it yet, so its handler is called
    // directly.
    Manager("Sheep5").onSelfSelect();
    EXPECT_EQ(PlayerPrefs::GetInt("tmpWin"), 19);
    EXPECT_EQ(Looks("Sheep4"), "locked");
    EXPECT_EQ(Looks("Sheep5"), "locked");
    EXPECT_EQ(PlayerPrefs::GetString("Sheep4"), "");
}

TEST_F(StoreItems, TheUnlockIsOfferedFromExactlyTheRequiredWins) {
    // 19 and 20 stand on either side of the price; 25 shows that the price is taken and not the
    // whole balance, leaving 5.
    const std::pair<int, bool> cases[] = {{19, false}, {20, true}, {25, true}};
    for (const auto& [wins, offered] : cases) {
        SCOPED_TRACE(std::to_string(wins) + " wins");
        // Clears the unlock and the spent wins of the row before; the new wins are stored before
        // the scene starts again, so that the fresh items show them.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("tmpWin", wins);
        game_->StartScene("HomeScreen");
        Frames(2);
        OpenStore();
        EXPECT_EQ(AlertShown("Sheep4"), offered);
        TapItem("Sheep4");
        EXPECT_EQ(PlayerPrefs::GetString("Sheep4"), offered ? "isAvailable" : "");
        EXPECT_EQ(PlayerPrefs::GetInt("tmpWin"), offered ? wins - 20 : wins);
    }
}

struct RewardCase {
    const char* name;
    bool online;
    bool completes;
    int adsShown;
    bool unlocked;
};

TEST_F(StoreItems, OneCompletedRewardedAdUnlocksASkippedOneChangesNothing) {
    const RewardCase cases[] = {
        {"completed", true, true, 1, true},
        {"skipped", true, false, 1, false},
        {"offline", false, true, 0, false},
    };
    OpenStore();
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The store stays open across the rows, so the item is locked again by hand. Both keys
        // have to go, since a saved reward count is enough to unlock it.
        PlayerPrefs::DeleteKey("Sheep2");
        PlayerPrefs::DeleteKey("Sheep2Reward");
        Manager("Sheep2").checkForAvailable();
        // The count runs on from row to row, so each row looks at the difference.
        const int soundsBefore = UnlockSounds();
        ads->shown = 0;
        ads->completes = c.completes;
        Application::SetSimulatedOffline(!c.online);
        TapItem("Sheep2");
        Application::SetSimulatedOffline(false);
        EXPECT_EQ(ads->shown, c.adsShown);
        EXPECT_EQ(Looks("Sheep2"), c.unlocked ? "unlocked" : "locked");
        EXPECT_EQ(PlayerPrefs::GetInt("Sheep2Reward"), c.unlocked ? 1 : 0);
        EXPECT_EQ(UnlockSounds() - soundsBefore, c.unlocked ? 1 : 0);
        if (!c.unlocked) continue;
        TapItem("Sheep2");  // no second ad: the tap chooses it
        EXPECT_EQ(ads->shown, 1);
        EXPECT_EQ(Looks("Sheep2"), "selected");
        EXPECT_EQ(UnlockSounds() - soundsBefore, 1) << "the unlock sound plays once";
    }
}

TEST_F(StoreItems, ARewardThatComesAfterTheStoreIsGoneIsKept) {
    OpenStore();
    // Holds the reward back until Finish(), so that the item that asked for the ad is gone by the
    // time it comes. The ad object itself outlives the scene change.
    ads->waits = true;
    TapItem("Sheep2");
    engine().LoadScene("HomeScreen");  // the home screen starts anew while the ad still shows
    Frames(2);
    ads->Finish();
    EXPECT_EQ(PlayerPrefs::GetInt("Sheep2Reward"), 1);
    // Only the saved count links the ad to this new store, which unlocks the item, with its sound,
    // as it opens.
    OpenStore();
    EXPECT_EQ(Looks("Sheep2"), "unlocked");
    EXPECT_EQ(UnlockSounds(), 1);
}

// A reward count at the top of the int range stays there: another ad must not make it negative.
TEST_F(StoreItems, ARewardCountAtTheTopOfTheIntRangeStaysThere) {
    PlayerPrefs::SetInt("Sheep2Reward", INT_MAX);
    OpenStore();
    ads->waits = true;
    TapItem("Sheep2");
    engine().LoadScene("HomeScreen");
    Frames(2);
    ads->Finish();
    EXPECT_EQ(PlayerPrefs::GetInt("Sheep2Reward"), INT_MAX);
}

TEST_F(StoreItems, ChoosingASkinStoresItAndTheNextMatchPlaysIt) {
    // Already unlocked, so a single tap chooses it.
    PlayerPrefs::SetString("Sheep3", "isAvailable");
    OpenStore();
    TapItem("Sheep3");
    EXPECT_EQ(PlayerPrefs::GetString("currentSheep"), "Sheep3");
    EXPECT_EQ(PlayerPrefs::GetString("selfAnimal"), "black");
    EXPECT_EQ(Looks("Sheep1"), "unlocked");
    EXPECT_EQ(Looks("Sheep3"), "selected");

    game_->engine().LoadScene("HomeScreen");  // a later visit shows the same choice
    Frames(1);
    OpenStore();
    EXPECT_EQ(Looks("Sheep3"), "selected");
    EXPECT_EQ(Looks("Sheep1"), "unlocked");

    // The point is looked up here but tapped only after the store has been left.
    const std::optional<Vector2> guest = ButtonPoint(engine(), "forMultiplayer");
    ASSERT_TRUE(guest);
    Tap(*ButtonPoint(engine(), "onBackStore"));
    Frames(1);
    Tap(*guest);
    Frames(2);
    // Stops the test here if the match did not start, as the checks below read its objects.
    ASSERT_EQ(engine().activeScene()->name, "Main");
    EXPECT_NE(PlayerPrefs::GetString("enemyAnimal"), "black");
    // One saved word decides it all: "black" gives the picture on the button, the path
    // Animals/black/self/1 and the name black1 of the animal sent.
    EXPECT_EQ(Player().creator1->GetChild(2)->GetComponent<Image>()->sprite, Player().blackList[0]);
    EXPECT_EQ(Player().currentObjPath, "Animals/black/self/1");
    Seconds(4.2f);
    TapLane(3);
    const GameObject* sent = Container(3)->GetChild(0);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->name, "black1");
}

}  // namespace
}  // namespace wl::test
