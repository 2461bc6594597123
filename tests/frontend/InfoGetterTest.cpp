#include <string>

#include "art/Pictures.h"
#include "battle/ScreensFixture.h"
#include "frontend/SigninSampleScript.h"
#include "frontend/Utils_.h"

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

// The second match of a session, quit a second in, before its opponent is revealed: the loss is
// the win of the opponent the matchmaking screen showed, not of the previous match's opponent.
TEST_F(Identity, AResultBeforeTheRevealGoesToTheOpponentTheMatchmakingShowed) {
    const auto& candidates = art::CandidateAvatars();
    const std::string previous = candidates[3]->name, shown = candidates[14]->name;
    prepareMAnager::sDp = candidates[3];
    StartQuietMatch(false);
    Seconds(3.3f);
    ASSERT_EQ(infoGetter::enemyName, previous);
    PlayerPrefs::SetString("EnemyChange", "");  // home again, and a new matchmaking
    prepareMAnager::sDp = candidates[14];
    StartQuietMatch(false);
    Seconds(1);
    ASSERT_EQ(NameBeside("EnemyProfile"), "Opponent..") << "not revealed yet";
    Click("OnPauseClick");
    Click("OpenQuitConfirm");
    Click("yesStop");
    EXPECT_EQ(Stored(shown + "win"), 1);
    EXPECT_EQ(Stored(previous + "win"), 0);
    GameObject* opponent = UI().looseCanvas->GetChild(0)->GetChild(3);
    EXPECT_EQ(opponent->GetChild(1)->GetChild(0)->GetComponent<Text>()->text, shown);
    EXPECT_EQ(TextOf(UI().LEnemyWin), "1");
    Seconds(3);
    EXPECT_EQ(NameBeside("EnemyProfile"), shown) << "the reveal shows the same opponent";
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

// A signed-in player has an avatar: a guest match shows it with the stored name and stores no
// guest name over it (the next start's login caption would read "Guest36…").
TEST_F(Identity, ASignedInPlayerKeepsNameAndAvatarInAGuestMatch) {
    const SpriteRef own = art::CandidateAvatars()[5];  // stands for the provider's picture
    SigninSampleScript::signedInPicture = own;
    PlayerPrefs::SetInt(Utils_::LOGGED, Utils_::GG);
    PlayerPrefs::SetString("avatarName", "Lina");
    StartQuietMatch(true);
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetString("avatarName"), "Lina");
    EXPECT_EQ(NameBeside("selfProfile"), "Lina");
    EXPECT_EQ(PictureOf("selfProfile"), own);
    UI().GameOver();
    GameObject* player = UI().looseCanvas->GetChild(0)->GetChild(2);
    EXPECT_EQ(player->GetChild(1)->GetChild(0)->GetComponent<Text>()->text, "Lina");
    SigninSampleScript::signedInPicture.reset();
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
