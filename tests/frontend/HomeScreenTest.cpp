/*
 * Drives the home screen as a player would, through button clicks, the back key and network
 * changes, and checks the popups, scenes, sounds and stored preferences that result. Most tests
 * call StartHome and act at once; those about the ad objects start at "boot" and wait for the home
 * screen to follow. Tests with a case table start a new home screen for each row. Preferences, the
 * network switch and the static flags live outside the scene, so tests set or restore them where a
 * later step depends on them.
 */
#include <set>

#include "ads/AdTimeSpan.h"
#include "art/Pictures.h"
#include "frontend/HomeFixture.h"
#include "platform/anim/Animator.h"
#include "platform/system/Toast.h"
#include "remote/RemoteData.h"

namespace wl::test {
namespace {

using PopupField = Ref<GameObject> HomeManager::*;

// One row of the back key table. The popups are pointers to members, not objects, because every
// case starts a new home screen and must look them up on the current HomeManager.
struct BackCase {
    const char* name;
    std::vector<PopupField> open;  // what is open when the back key comes
    std::vector<PopupField> closedAfter;
    std::vector<PopupField> stillOpen;
    // Whether a quit has been requested 0.6 s after the key, not at the moment it is pressed.
    bool quits;
};

TEST_F(HomeFixture, BackKeyClosesTheTopPopupAndQuitsOnlyFromTheBareScreen) {
    // One press closes one layer: with help over settings, help goes and settings stays. The
    // multiplayer, loading and matchmaking rows expect the key to do nothing at all, neither close
    // nor quit.
    const std::vector<BackCase> cases = {
        {"bare screen", {}, {}, {}, true},
        {"help", {&HomeManager::helpPopUp}, {&HomeManager::helpPopUp}, {}, false},
        {"settings", {&HomeManager::settingPopup}, {&HomeManager::settingPopup}, {}, false},
        {"store", {&HomeManager::storePop}, {&HomeManager::storePop}, {}, false},
        {"multiplayer", {&HomeManager::mPlayerPopup}, {}, {&HomeManager::mPlayerPopup}, false},
        // The profile popup closes through its own button only, so the back key quits over it.
        {"profile", {&HomeManager::profilePopUp}, {}, {&HomeManager::profilePopUp}, true},
        {"provider choice",
         {&HomeManager::socialPop1, &HomeManager::socialPop2},
         {&HomeManager::socialPop1, &HomeManager::socialPop2},
         {},
         false},
        {"logged-in panel",
         {&HomeManager::socialPop1, &HomeManager::logInPop},
         {&HomeManager::socialPop1, &HomeManager::logInPop},
         {},
         false},
        {"help over settings",
         {&HomeManager::settingPopup, &HomeManager::helpPopUp},
         {&HomeManager::helpPopUp},
         {&HomeManager::settingPopup},
         false},
        {"loading overlay", {&HomeManager::loadingImage}, {}, {&HomeManager::loadingImage}, false},
        {"matchmaking", {&HomeManager::prepareCan}, {}, {&HomeManager::prepareCan}, false},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The first row ends with a quit requested; without this reset that request would fail the
        // rows after it that expect none.
        Application::ResetForTests();
        // Many home screens in a row would bring the rating prompt, which would take the back key.
        PlayerPrefs::SetInt("StoreReviewInt", 0);
        StartHome(Utils_::GG);
        for (PopupField field : c.open) (Home().*field)->SetActive(true);
        // Anything covering the screen could take the key press before the home screen sees it,
        // and the row would then test the wrong thing.
        ASSERT_EQ(engine().covers().Top(), nullptr);
        BackKey();
        // The two waits, 0.4 s and then 0.6 s in total, bracket the half-second delay of the quit.
        // They also give closing popups time to finish their animation before they are checked.
        Seconds(0.4f);
        EXPECT_FALSE(Application::quitRequested()) << "never before half a second";
        Seconds(0.2f);
        EXPECT_EQ(Application::quitRequested(), c.quits);
        for (PopupField field : c.closedAfter) EXPECT_FALSE(Active(Home().*field));
        for (PopupField field : c.stillOpen) EXPECT_TRUE(Active(Home().*field));
    }
}

// The quit is decided when the delay ends, not when the key is pressed: the loading overlay that
// OnPlay opens in between calls it off.
TEST_F(HomeFixture, BackKeyDoesNotQuitWhenPlayStartsDuringTheHalfSecond) {
    StartHome(Utils_::GG);
    BackKey();
    Click("OnPlay");
    Seconds(0.6f);
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_TRUE(Active(Home().loadingImage));
}

// In each row exactly one of the last three flags is true, since a click on play has one outcome:
// a toast, the login popups or the loading overlay.
struct PlayCase {
    const char* name;
    bool online;
    int logged;
    bool toast, loginPopups, loading;
};

TEST_F(HomeFixture, PlayNeedsTheNetworkAndALogin) {
    const std::vector<PlayCase> cases = {
        {"offline", false, Utils_::GG, true, false, false},
        {"logged out", true, Utils_::NONE, false, true, false},
        {"logged in", true, Utils_::GG, false, false, true},
    };
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        Toast::ClearRecent();
        StartHome(c.logged);
        // The network goes only after the home screen has started, so the offline row tests a
        // connection lost while the player is there.
        SetNetwork(c.online);
        Frames(1);
        Click("OnPlay");
        const bool toasted = !Toast::Recent().empty() && Toast::Recent().back().text == HomeManager::kNoNetworkToast;
        EXPECT_EQ(toasted, c.toast);
        EXPECT_EQ(Active(Home().socialPop1) && Active(Home().socialPop2), c.loginPopups);
        EXPECT_EQ(Active(Home().hlpBtn), !c.loginPopups);
        EXPECT_EQ(Active(Home().loadingImage), c.loading);
        // By 4.6 s the overlay has gone in every row, and only the logged-in one has moved on to
        // matchmaking.
        Seconds(4.6f);
        EXPECT_EQ(Active(Home().prepareCan), c.loading) << "matchmaking follows the overlay";
        EXPECT_FALSE(Active(Home().loadingImage));
        // The simulated network state is not part of the scene, so it is restored for the next row
        // and for whatever runs afterwards.
        SetNetwork(true);
    }
}

// Five frames pass in each state, so an alert triggered on every frame instead of on the change
// would count 5 rather than 1.
TEST_F(HomeFixture, NetworkAlertRisesOncePerLossAndFallsOnceWhenItReturns) {
    StartHome();
    GameObject* alert = engine().Find("noNetAlert");
    SetNetwork(false);
    Frames(5);
    EXPECT_EQ(Home().noNt, 1);
    EXPECT_EQ(Fired(alert, "callNonet"), 1);
    SetNetwork(true);
    Frames(5);
    EXPECT_EQ(Home().noNt, 0);
    EXPECT_EQ(Fired(alert, "callNonet"), 1);
    EXPECT_EQ(Fired(alert, "noNetReset"), 1);
}

TEST_F(HomeFixture, OpponentSkinIsNeverThePlayersOwn) {
    StartHome();
    std::vector<std::string> selves = art::SheepSkins();
    // An empty choice is a case of its own: doNotMatch has to store "white" for the player and
    // then keep the opponent off white too.
    selves.push_back("");
    for (const std::string& self : selves) {
        std::set<std::string> drawn;
        // Sixty draws over eight possible skins average 7.5 each, enough for all of them to turn
        // up. The player's skin is written again before each draw because doNotMatch may replace
        // it.
        for (int i = 0; i < 60; ++i) {
            PlayerPrefs::SetString("selfAnimal", self);
            Home().doNotMatch();
            const std::string own = self.empty() ? "white" : self;
            EXPECT_EQ(PlayerPrefs::GetString("selfAnimal"), own);
            EXPECT_NE(PlayerPrefs::GetString("enemyAnimal"), own);
            drawn.insert(PlayerPrefs::GetString("enemyAnimal"));
        }
        EXPECT_EQ(drawn.size(), 8u) << "every other skin comes up, for \"" << self << "\"";
    }
}

// No login is stored here, which would make OnPlay open the login popups; the guest button skips
// them and the matchmaking screen.
TEST_F(HomeFixture, GuestButtonStartsAGuestMatchAtOnce) {
    StartHome();
    Click("forMultiplayer");
    Frames(1);
    EXPECT_EQ(SceneName(), "Main");
    EXPECT_TRUE(infoGetter::isGuest);
    EXPECT_NE(PlayerPrefs::GetString("enemyAnimal"), PlayerPrefs::GetString("selfAnimal"));
}

TEST_F(HomeFixture, FirstVisitAsksForTheBannerAndSetsUpTheLeaderboardOncePerProcess) {
    game_->StartScene("boot");  // as the game starts: the ads know their providers by the time home opens
    ASSERT_TRUE(RunUntil([&] { return SceneName() == "HomeScreen"; }, 20));
    EXPECT_TRUE(HomeManager::BannerBool);
    EXPECT_FALSE(AdsManager::Instance->CurrentBannerIsOf.empty()) << "the banner was asked for";
    // Emptied by hand so that a second banner request, after the match, would leave a visible
    // trace.
    AdsManager::Instance->CurrentBannerIsOf.clear();
    Click("forMultiplayer");
    Frames(2);
    game_->StartScene("HomeScreen");  // back from the match
    Frames(2);
    EXPECT_TRUE(AdsManager::Instance->CurrentBannerIsOf.empty()) << "no second banner";
    int setups = 0;
    for (const std::string& line : log_) setups += line == "DataSender: leaderboard set up";
    EXPECT_EQ(setups, 1);
    EXPECT_FALSE(infoGetter::isGuest) << "every home visit is back in the online-presented mode";
    EXPECT_EQ(PlayerPrefs::GetString("EnemyChange"), "");
}

TEST_F(HomeFixture, ClosedPopupsPlayTheirBackAnimationFirst) {
    StartHome();
    AdTimeSpan::Instance()->claimAd();  // inside a cool-down: no interstitial keeps the popup
    Click("OnHelp");
    ASSERT_TRUE(Active(Home().helpPopUp));
    Click("OnOkHelp");
    EXPECT_EQ(Fired(Home().helpPopUp->GetChild(0), "back"), 1);
    EXPECT_TRUE(Active(Home().helpPopUp)) << "the popup waits for its animation";
    Seconds(0.5f);
    EXPECT_FALSE(Active(Home().helpPopUp));
}

// The corner buttons are hidden by switching off their components, not the objects, so the button,
// its picture and the icon each need a check.
TEST_F(HomeFixture, FlagPoleAndHomeOnlyButtonsShowOnlyOnTheBareScreen) {
    StartHome();
    GameObject* rate = engine().Find("RateButton");
    EXPECT_TRUE(Active(Home().flagPole));
    EXPECT_TRUE(rate->GetComponent<Button>()->enabled());
    Click("onStoreBtn");
    Frames(2);
    EXPECT_FALSE(Active(Home().flagPole));
    // Hidden whole: the icon goes with the button's picture, for both corner buttons.
    for (const char* name : {"RateButton", "ShareButton"}) {
        SCOPED_TRACE(name);
        GameObject* button = engine().Find(name);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->GetComponent<Button>()->enabled());
        EXPECT_FALSE(button->GetComponent<Image>()->enabled());
        EXPECT_FALSE(button->Find("Icon")->GetComponent<Image>()->enabled());
    }
    Click("onBackStore");
    Seconds(1);
    EXPECT_TRUE(rate->Find("Icon")->GetComponent<Image>()->enabled()) << "back with the bare screen";
}

// The home screen's buttons outside its own controller (the leaderboard's, the sharing ones) play
// the home screen's click.
TEST_F(HomeFixture, TheAdLayersClickSoundIsTheHomeScreensOnTheHomeScreen) {
    StartHome();
    ASSERT_NE(AdsManager::Instance.get(), nullptr);
    // Silenced first, so that a sound still playing from earlier cannot pass for the click.
    Home().au->Stop();
    AdsManager::Instance->BtnClickSound();
    EXPECT_TRUE(Home().au->isPlaying());
}

TEST_F(HomeFixture, SoundSwitchMutesTheClickAndTheMusic) {
    StartHome();
    Click("OnSound");
    EXPECT_FALSE(GlobalValue::isSound);
    // The flag flips with the click, but the volumes and the button's picture are read a frame
    // later, once the home screen has had a chance to apply it.
    Frames(1);
    EXPECT_EQ(Home().au->volume, 0.f);
    EXPECT_EQ(Home().bgMusic->volume, 0.f);
    EXPECT_EQ(Home().soundBtn->sprite, Home().Soff);
    Click("OnSound");
    Frames(1);
    EXPECT_EQ(Home().bgMusic->volume, 0.3f);
    EXPECT_EQ(Home().soundBtn->sprite, Home().sOn);
}

TEST_F(HomeFixture, StoreLinkOpensTheStoresWebPageOnTheDesktop) {
    std::vector<std::string> opened;
    Application::SetUrlOpener([&opened](const std::string& url) { opened.push_back(url); });
    StartHome();
    // The link arrives with the remote settings some time after the start, so the click has to
    // wait for it.
    ASSERT_TRUE(RunUntil([] { return !RemoteData::instance->MyStoreLink.empty(); }, 2)) << "the settings arrive";
    Click("OnRate");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].starts_with("https://play.google.com/store/apps/details?id=")) << opened[0];
}

TEST_F(HomeFixture, ThePrivacyButtonOfTheSettingsOpensThePolicy) {
    std::vector<std::string> opened;
    Application::SetUrlOpener([&opened](const std::string& url) { opened.push_back(url); });
    StartHome();
    Seconds(2);  // the remote settings are in: nothing overwrites the address below
    RemoteData::instance->_PrivacyPolicyURL = "https://woolly.example/privacy";
    Click("OnSetting");
    Seconds(0.5f);
    ASSERT_TRUE(Active(Home().settingPopup));
    Click("Privacy_");
    EXPECT_EQ(opened, std::vector<std::string>{"https://woolly.example/privacy"});
}

TEST_F(HomeFixture, TheAdObjectsAreMadeOnceAProcessAndOutliveEveryScene) {
    game_->StartScene("boot");
    ASSERT_TRUE(RunUntil([&] { return SceneName() == "HomeScreen"; }, 20));
    // The address is kept because a count of one would also hold if a scene replaced the old
    // object with a new one.
    AdsManager* ads = AdsManager::Instance.get();
    ASSERT_NE(ads, nullptr);
    // "boot" comes both first and last, so the scene the process began with is loaded again from
    // the home screen and from a match.
    for (const char* scene : {"boot", "HomeScreen", "Main", "boot"}) {
        SCOPED_TRACE(scene);
        game_->StartScene(scene);
        Frames(3);
        EXPECT_EQ(engine().FindObjectsOfType<AdsManager>().size(), 1u);
        EXPECT_EQ(AdsManager::Instance.get(), ads) << "the same objects, not new ones";
        EXPECT_EQ(engine().FindObjectsOfType<RemoteData>().size(), 1u);
    }
}

}  // namespace
}  // namespace wl::test
