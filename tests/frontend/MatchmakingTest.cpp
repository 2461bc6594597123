#include <algorithm>
#include <climits>
#include <set>

#include "art/Pictures.h"
#include "frontend/HomeFixture.h"
#include "frontend/prepareMAnager.h"

namespace wl::test {
namespace {

class Matchmaking : public HomeFixture {
protected:
    /// Home with a logged-in player, the matchmaking screen opened as the loading overlay ends.
    void OpenScreen() {
        StartHome(Utils_::GG);
        Home().loadWait();
        Frames(1);
    }
    /// The home screen's objects are gone once another scene loads: checked before they are used
    /// after time has passed, so that a match starting too early fails with a message.
    ::testing::AssertionResult StillHome() {
        if (HomeManager::instance && Home().prepareCan) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the home screen is gone, the scene is " << SceneName();
    }
    prepareMAnager& Screen() { return *Home().prepareCan->GetComponent<prepareMAnager>(); }
    GameObject* Panel(int index) { return Home().prepareCan->GetChild(1)->GetChild(0)->GetChild(index); }
    std::string TextAt(GameObject* object) { return object->GetComponent<Text>()->text; }
    static int CandidateIndex(const SpriteRef& picture) {
        const auto& all = art::CandidateAvatars();
        return static_cast<int>(std::find(all.begin(), all.end(), picture) - all.begin());
    }
    /// Every candidate shown until the search stops.
    std::set<int> ShownUntilStop() {
        std::set<int> shown;
        for (int frame = 0; frame < 300 && StillHome() && !Screen().isStop; ++frame) {
            if (prepareMAnager::sDp) shown.insert(CandidateIndex(prepareMAnager::sDp));
            Frames(1);
        }
        return shown;
    }
};

struct BlockCase {
    int storedBefore;
    int lowest;  // the block's first index; its ninth is the highest drawn
};

TEST_F(Matchmaking, EachSearchDrawsFromTheNextBlockOfTen) {
    ASSERT_GE(art::CandidateAvatars().size(), 99u);
    // A stored count at the top of the int range starts over at the first block, never overflows.
    const std::vector<BlockCase> cases = {{0, 0}, {1, 10}, {4, 40}, {9, 90}, {10, 0}, {INT_MAX, 0}};
    for (const BlockCase& c : cases) {
        SCOPED_TRACE("pCount " + std::to_string(c.storedBefore));
        prepareMAnager::sDp.reset();
        PlayerPrefs::SetInt("pCount", c.storedBefore);
        OpenScreen();
        EXPECT_EQ(PlayerPrefs::GetInt("pCount"), c.lowest / 10 + 1);
        const std::set<int> shown = ShownUntilStop();
        ASSERT_TRUE(StillHome());
        ASSERT_FALSE(shown.empty());
        EXPECT_GE(*shown.begin(), c.lowest);
        EXPECT_LE(*shown.rbegin(), c.lowest + 8) << "the tenth of a block is never drawn";
        EXPECT_GT(shown.size(), 4u) << "the candidates really cycle";
    }
}

TEST_F(Matchmaking, TheOpponentFoundIsTheOneTheMatchRevealsWithTheRecordsShown) {
    for (const SpriteRef& candidate : art::CandidateAvatars()) {
        PlayerPrefs::SetInt(candidate->name + "win", CandidateIndex(candidate));
        PlayerPrefs::SetInt(candidate->name + "loose", 100 + CandidateIndex(candidate));
    }
    PlayerPrefs::SetInt("win", 7);
    PlayerPrefs::SetInt("loose", 3);
    OpenScreen();
    EXPECT_FALSE(Panel(1)->GetChild(1)->activeSelf()) << "no name while searching";
    EXPECT_TRUE(Panel(1)->GetChild(0)->GetChild(1)->activeSelf()) << "the searching overlay";
    Seconds(4.1f);
    ASSERT_TRUE(StillHome());
    ASSERT_TRUE(Screen().isStop);
    const SpriteRef found = prepareMAnager::sDp;
    ASSERT_TRUE(found);
    const int index = CandidateIndex(found);
    Seconds(1);
    ASSERT_TRUE(StillHome());
    EXPECT_EQ(prepareMAnager::sDp, found) << "no candidate change once stopped";
    EXPECT_TRUE(Panel(1)->GetChild(1)->activeSelf());
    EXPECT_FALSE(Panel(1)->GetChild(3)->activeSelf());
    EXPECT_FALSE(Panel(1)->GetChild(0)->GetChild(1)->activeSelf());
    EXPECT_TRUE(Home().prepareCan->GetChild(2)->activeSelf());
    EXPECT_EQ(TextAt(Panel(1)->GetChild(1)), found->name);
    EXPECT_EQ(TextAt(Panel(1)->GetChild(2)->GetChild(0)), std::to_string(index));
    EXPECT_EQ(TextAt(Panel(1)->GetChild(2)->GetChild(1)), std::to_string(100 + index));
    EXPECT_EQ(TextAt(Panel(0)->GetChild(2)->GetChild(0)), "7");
    EXPECT_EQ(TextAt(Panel(0)->GetChild(2)->GetChild(1)), "3");

    ASSERT_TRUE(RunUntil([&] { return SceneName() == "Main"; }, 3.5f)) << "the match starts 8 s after the screen";
    EXPECT_FALSE(infoGetter::isGuest);
    Seconds(3.4f);
    EXPECT_EQ(infoGetter::enemyName, found->name);
    EXPECT_EQ(ProfileImage("EnemyProfile")->sprite, found);
    EXPECT_EQ(ProfileName("EnemyProfile")->text, found->name);
}

TEST_F(Matchmaking, ALostNetworkAbortsTheSearchOncePerHomeVisit) {
    OpenScreen();
    Seconds(1);
    SetNetwork(false);
    Frames(1);
    ASSERT_TRUE(StillHome());
    EXPECT_FALSE(Active(Home().prepareCan));
    EXPECT_FALSE(Screen().isStop);
    SetNetwork(true);
    Seconds(9);
    ASSERT_EQ(SceneName(), "HomeScreen") << "the match never starts";
    ASSERT_TRUE(StillHome());

    // Shown again in the same visit: the search does not restart, a second loss does not abort.
    const SpriteRef shown = prepareMAnager::sDp;
    Home().prepareCan->SetActive(true);
    Seconds(1);
    EXPECT_EQ(prepareMAnager::sDp, shown);
    SetNetwork(false);
    Frames(2);
    ASSERT_TRUE(StillHome());
    EXPECT_TRUE(Active(Home().prepareCan));
}

}  // namespace
}  // namespace wl::test
