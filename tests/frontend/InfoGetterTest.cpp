#include <string>

#include "art/Pictures.h"
#include "battle/ScreensFixture.h"

namespace wl::test {
namespace {

class Identity : public ScreensFixture {
protected:
    static std::string NameBeside(const std::string& profile) { return ProfileName(profile)->text; }
    static SpriteRef PictureOf(const std::string& profile) { return ProfileImage(profile)->sprite; }
    infoGetter& Info() { return *engine().FindObjectOfType<infoGetter>(); }
    static bool IsCandidate(const SpriteRef& picture) {
        for (const SpriteRef& candidate : art::CandidateAvatars())
            if (candidate == picture) return true;
        return false;
    }
};

TEST_F(Identity, OnlineOpponentIsRevealedBetweenTwoPointTwoAndThreePointTwoSeconds) {
    PlayerPrefs::SetString("avatarName", "Lina");
    StartQuietMatch(false);
    Frames(1);
    EXPECT_TRUE(Active(UI().waitrPop));
    EXPECT_EQ(PictureOf("EnemyProfile"), Info().defaultEnemy);
    EXPECT_EQ(NameBeside("EnemyProfile"), "Opponent..");
    EXPECT_EQ(PictureOf("selfProfile"), Info().defaultPlayer);
    EXPECT_EQ(NameBeside("selfProfile"), "Lina");
    Seconds(2.15f);
    EXPECT_EQ(NameBeside("EnemyProfile"), "Opponent..");
    Seconds(1.1f);
    EXPECT_FALSE(Active(UI().waitrPop));
    // No matchmaking ran in this process, so the opponent is one of the candidates.
    EXPECT_TRUE(IsCandidate(infoGetter::StaticEnemySprite));
    EXPECT_EQ(PictureOf("EnemyProfile"), infoGetter::StaticEnemySprite);
    EXPECT_EQ(infoGetter::enemyName, infoGetter::StaticEnemySprite->name);
    EXPECT_EQ(NameBeside("EnemyProfile"), infoGetter::enemyName);
    EXPECT_EQ(PlayerPrefs::GetString("EnemyChange"), "Changed");
}

TEST_F(Identity, OpponentStaysForRestartsAndChangesAfterAHomeVisit) {
    const auto& candidates = art::CandidateAvatars();
    prepareMAnager::sDp = candidates[3];
    StartQuietMatch(false);
    Seconds(3.3f);
    EXPECT_EQ(infoGetter::enemyName, candidates[3]->name);
    prepareMAnager::sDp = candidates[14];  // a later matchmaking must not change a restarted match
    StartQuietMatch(false);
    Seconds(3.3f);
    EXPECT_EQ(infoGetter::enemyName, candidates[3]->name);
    EXPECT_EQ(PictureOf("EnemyProfile"), candidates[3]);
    PlayerPrefs::SetString("EnemyChange", "");  // what the home screen does on every visit
    StartQuietMatch(false);
    Seconds(3.3f);
    EXPECT_EQ(infoGetter::enemyName, candidates[14]->name);
    EXPECT_EQ(NameBeside("EnemyProfile"), candidates[14]->name);
}

TEST_F(Identity, GuestOpponentNumbersStayInRange) {
    StartQuietMatch(true);
    for (int draw = 0; draw < 400; ++draw) {
        PlayerPrefs::SetString("EnemyChange", "");
        Info().getOnGuest();
        const std::string& name = infoGetter::enemyName;
        ASSERT_EQ(name.rfind("Guest", 0), 0u) << name;
        const int number = std::stoi(name.substr(5));
        ASSERT_GE(number, 18564) << name;
        ASSERT_LT(number, 36948) << name;
        ASSERT_EQ(NameBeside("EnemyProfile"), name);
    }
    EXPECT_EQ(infoGetter::StaticEnemySprite, Info().defaultEnemy);
}

TEST_F(Identity, GuestOpponentIsKeptOnceFixed) {
    StartQuietMatch(true);
    Frames(1);
    const std::string first = infoGetter::enemyName;
    StartQuietMatch(true);
    Frames(1);
    EXPECT_EQ(infoGetter::enemyName, first);
    EXPECT_EQ(NameBeside("EnemyProfile"), first);
    EXPECT_FALSE(Active(UI().waitrPop));
}

TEST_F(Identity, GuestPlayerWithoutAvatarIsNamedGuest36948) {
    PlayerPrefs::SetString("avatarName", "Lina");
    StartQuietMatch(true);
    Frames(1);
    EXPECT_EQ(PictureOf("selfProfile"), Info().defaultPlayer);
    EXPECT_EQ(PlayerPrefs::GetString("avatarName"), "Guest36948");
    EXPECT_EQ(NameBeside("selfProfile"), "Guest36948");
    // A header that already shows the player keeps the stored name.
    PlayerPrefs::SetString("avatarName", "Lina");
    Info().getOnGuest();
    EXPECT_EQ(PlayerPrefs::GetString("avatarName"), "Lina");
}

TEST_F(Identity, AStaleMarkWithoutAnOpponentFixesOneAnew) {
    // A process that starts straight in the match finds the mark of an earlier run.
    PlayerPrefs::SetString("EnemyChange", "Changed");
    StartQuietMatch(false);
    Seconds(3.3f);
    EXPECT_TRUE(IsCandidate(infoGetter::StaticEnemySprite));
    EXPECT_EQ(NameBeside("EnemyProfile"), infoGetter::enemyName);
}

}  // namespace
}  // namespace wl::test
