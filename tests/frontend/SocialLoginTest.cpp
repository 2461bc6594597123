/*
 * Drives the login of the home screen through clicks, frames and network changes, then checks the
 * widgets, the value stored under Utils_::LOGGED and the calls that reached the services.
 * SocialLoginTest puts fakes into the ServiceLocator before each test, so an answer has to be set
 * before the click or the StartHome that asks for it, and frames have to run before its effect is
 * read. DesktopAccountLoginTest keeps the services that HomeFixture provides and goes through the
 * chooser instead. Tests that loop start the home screen again in each pass, while the fakes and
 * their counters live on for the whole test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/AccountChooser.h"
#include "frontend/HomeFixture.h"
#include "frontend/SigninSampleScript.h"
#include "platform/services/ServiceLocator.h"
#include "platform/services/Services.h"
#include "platform/services/pictures/FakePictureDownloader.h"
#include "platform/services/signin/DesktopAccountSignIn.h"
#include "platform/services/signin/FakeSignIn.h"

namespace wl {
namespace {

using test::HomeFixture;

// Links the two fakes: the sign-in answer carries this address and the downloader serves picture_
// for it. No test depends on what the address points to.
constexpr const char* kPictureUrl = "https://pictures.example/ada.png";

/// The home screen with the sign-in and the picture download replaced by their doubles: the
/// sign-in answers "Ada Shepherd" with a picture that downloads, unless a test says otherwise.
class SocialLoginTest : public HomeFixture {
protected:
    // The base set-up has to run first, because the fakes are built with the engine's main thread
    // and replace services already in the locator.
    void SetUp() override {
        HomeFixture::SetUp();
        // The picture is static and outlives a test, so one left by an earlier sign-in could be
        // taken for this test's result.
        SigninSampleScript::signedInPicture.reset();
        Services& services = *ServiceLocator::Get();
        services.signIn = std::make_unique<FakeSignIn>(engine().mainThread());
        services.pictures = std::make_unique<FakePictureDownloader>(engine().mainThread());
        SignIn().SetAnswer(SignInSucceeded("Ada Shepherd", kPictureUrl));
        // Four pixels of four bytes each make the 16 bytes of rgba. The tests look for this very
        // sprite on the avatars, so its content does not matter.
        picture_ = std::make_shared<Sprite>(
            Sprite{.name = "ada", .width = 2, .height = 2, .rgba = std::vector<uint8_t>(16, 200)});
        Pictures().Serve(kPictureUrl, picture_);
    }
    void TearDown() override {
        SigninSampleScript::signedInPicture.reset();
        HomeFixture::TearDown();
    }

    // The casts are unchecked and hold only while the locator contains the fakes from SetUp. A
    // test that installs another service must not use these accessors.
    FakeSignIn& SignIn() { return static_cast<FakeSignIn&>(*ServiceLocator::Get()->signIn); }
    FakePictureDownloader& Pictures() { return static_cast<FakePictureDownloader&>(*ServiceLocator::Get()->pictures); }

    /// Home, past the first 2 s, with the provider choice open.
    void OpenProviderChoice() {
        // A click within the first 2 s is answered with a toast and opens nothing, so the helper
        // waits 2.1 s.
        StartHome();
        Seconds(2.1f);
        Click("OnSocialLogin");
        // A failed ASSERT leaves only this helper. The calling test runs on, so its later failures
        // may just follow from this one.
        ASSERT_TRUE(Active(Home().socialPop2));
    }
    void SignInWithGoogle() {
        // The frames let the sign-in answer arrive first and then the picture that is requested
        // because of it.
        Click("OnSignIn");
        Frames(3);
    }

    // Looked up on every call rather than kept, so that after another StartHome the helpers read
    // the current home screen. It is dereferenced unchecked and needs that screen loaded.
    infoGetter& Info() { return *engine().FindObjectOfType<infoGetter>(); }
    std::string PlayerName() { return Info().gameObject()->GetChild(0)->GetComponent<Text>()->text; }
    SpriteRef PlayerAvatar() { return Info().GetComponent<Image>()->sprite; }
    // The avatar and the caption are reached by child index, so reordering the children of the
    // login button breaks these helpers.
    SpriteRef LoginButtonAvatar() { return Home().loginBtn->GetChild(0)->GetChild(0)->GetComponent<Image>()->sprite; }
    std::string LoginCaption() { return Home().loginBtn->GetChild(1)->GetComponent<Text>()->text; }
    bool MainButtonsShown() { return Active(Home().loginBtn) && Active(Home().hlpBtn) && Active(Home().stngBtn); }

    SpriteRef picture_;
};

TEST_F(SocialLoginTest, GoogleSignInShowsTheNameAndPictureAndClosesThePopups) {
    OpenProviderChoice();
    EXPECT_EQ(LoginCaption(), "Log in");
    SignInWithGoogle();
    EXPECT_EQ(LoginCaption(), "Ada She\u2026");  // cut to fit under the button
    EXPECT_EQ(Stored(Utils_::LOGGED), Utils_::GG);
    EXPECT_EQ(PlayerName(), "Ada Shepherd");
    EXPECT_EQ(PlayerAvatar(), picture_);
    EXPECT_EQ(LoginButtonAvatar(), picture_);
    EXPECT_FALSE(Active(Home().socialPop1));
    EXPECT_TRUE(MainButtonsShown());
    EXPECT_TRUE(SignIn().configuration().requestIdToken);

    Click("OnSocialLogin");  // the logged-in panel now, with both name texts filled
    ASSERT_TRUE(Active(Home().logInPop));
    GameObject* name = Home().logInPop->GetChild(4)->GetChild(0);
    EXPECT_EQ(name->GetComponent<Text>()->text, "Ada Shepherd");
    EXPECT_EQ(name->GetChild(0)->GetComponent<Text>()->text, "Ada Shepherd");
    EXPECT_EQ(Home().logInPop->GetChild(1)->GetChild(0)->GetComponent<Image>()->sprite, picture_);
}

TEST_F(SocialLoginTest, TheSignInAsksForTheClientIdOfTheSettings) {
    // Set before the home screen starts, so the id is in place whenever the sign-in reads it. The
    // fake keeps the configuration it received, which is where the id is checked.
    CurrentLaunchOptions().services.signIn.clientId = "client-of-the-settings";
    OpenProviderChoice();
    SignInWithGoogle();
    EXPECT_EQ(SignIn().configuration().webClientId, "client-of-the-settings");
    EXPECT_EQ(LoginCaption(), "Ada She\u2026");
}

TEST_F(SocialLoginTest, TheLoginButtonWaitsForTheNetworkAndTheFirstTwoSeconds) {
    struct Case {
        const char* name;
        bool online;
        float afterSeconds;
        const char* toast;  // nullptr: the provider choice opens
    };
    // The waits of 1.0 s and 2.1 s lie on either side of the two-second limit. The offline case
    // also waits 2.1 s, so that only the missing network can refuse the click.
    const Case cases[] = {
        {"offline", false, 2.1f, "Network Unvailble, please try again.."},
        {"too early", true, 1.0f, "Please wait, Data Fatching.."},
        {"ready", true, 2.1f, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HomeManager::iswaitprofile = false;  // as in a new process
        Toast::ClearRecent();
        // The offline case leaves the network off. It is restored before each start, so a case
        // differs from the others only at the click.
        SetNetwork(true);
        StartHome();
        Seconds(c.afterSeconds);
        SetNetwork(c.online);
        Click("OnSocialLogin");
        EXPECT_EQ(Active(Home().socialPop2), c.toast == nullptr);
        const auto& toasts = Toast::Recent();
        // With no toast recorded, back() must not be called. The empty string stands for "no
        // toast" on both sides, as in the ready case.
        EXPECT_EQ(toasts.empty() ? std::string() : toasts.back().text, c.toast ? c.toast : "");
    }
}

TEST_F(SocialLoginTest, TheBackKeyClosesTheProviderChoiceAndTheLoggedInPanel) {
    OpenProviderChoice();
    BackKey();
    Frames(2);
    EXPECT_FALSE(Active(Home().socialPop1));
    EXPECT_TRUE(MainButtonsShown());

    Click("OnSocialLogin");
    SignInWithGoogle();
    Click("OnSocialLogin");
    ASSERT_TRUE(Active(Home().logInPop));
    BackKey();
    Frames(2);
    EXPECT_FALSE(Active(Home().logInPop));
    EXPECT_FALSE(Active(Home().socialPop1));
    EXPECT_TRUE(MainButtonsShown());
    // Closing the logged-in panel is not a logout: the stored login stays.
    EXPECT_EQ(Stored(Utils_::LOGGED), Utils_::GG);
}

TEST_F(SocialLoginTest, FailedOrCancelledSignInChangesNothing) {
    for (const SignInResult& answer : {SignInFailed(SignInStatus::NetworkError, "down"), SignInCancelled()}) {
        SCOPED_TRACE(static_cast<int>(answer.outcome));
        SignIn().SetAnswer(answer);
        OpenProviderChoice();
        // The name shown before a sign-in is not fixed by this test, so it is compared with
        // itself.
        const std::string nameBefore = PlayerName();
        SignInWithGoogle();
        EXPECT_EQ(Stored(Utils_::LOGGED), Utils_::NONE);
        // The choice stays open, so the player can try again at once.
        EXPECT_TRUE(Active(Home().socialPop2));
        EXPECT_EQ(PlayerName(), nameBefore);
        EXPECT_EQ(PlayerAvatar(), Info().defaultPlayer);
        // Only the player's picture is ruled out. Other requests by the home screen are allowed,
        // so the list need not be empty.
        EXPECT_THAT(Pictures().Requests(), testing::Not(testing::Contains(kPictureUrl)))
            << "no avatar is fetched for a sign-in that did not happen";
    }
}

TEST_F(SocialLoginTest, AFailedPictureDownloadKeepsTheDefaultAvatarAndStillClosesThePopups) {
    // This address was never given to Serve, so the sign-in succeeds and only the download fails.
    SignIn().SetAnswer(SignInSucceeded("Ada Shepherd", "https://pictures.example/gone.png"));
    OpenProviderChoice();
    SignInWithGoogle();
    EXPECT_EQ(Stored(Utils_::LOGGED), Utils_::GG);
    EXPECT_EQ(PlayerName(), "Ada Shepherd");
    EXPECT_EQ(PlayerAvatar(), Info().defaultPlayer);
    EXPECT_FALSE(Active(Home().socialPop1));
    EXPECT_TRUE(MainButtonsShown());
}

TEST_F(SocialLoginTest, AGoogleUserSignsInSilentlyAtStartAndWhenTheNetworkReturns) {
    struct Case {
        int logged;
        int silentAtStart;
        int silentAfterOutage;
    };
    // The counts are totals for the pass: a stored Google login gives one silent sign-in at the
    // start and a second after the outage, 1 and then 2. Without a login both stay 0.
    for (const Case c : {Case{Utils_::GG, 1, 2}, Case{Utils_::NONE, 0, 0}}) {
        SCOPED_TRACE(c.logged);
        SignIn().SetAnswer(SignInSucceeded("Ada Shepherd", kPictureUrl));
        // The fake's counters are not reset between the passes, so the silent calls are measured
        // from here. No pass clicks to sign in, so signIn can be compared with 0 directly.
        const int before = SignIn().calls().silent;
        StartHome(c.logged);
        Frames(3);
        EXPECT_EQ(SignIn().calls().silent - before, c.silentAtStart);
        EXPECT_FALSE(Active(Home().socialPop1));  // no popup, ever
        SetNetwork(false);
        // The screen needs frames while offline to notice the outage. Switching off and on between
        // two frames would look like no change.
        Frames(2);
        SetNetwork(true);
        Frames(3);
        EXPECT_EQ(SignIn().calls().silent - before, c.silentAfterOutage);
        EXPECT_EQ(SignIn().calls().signIn, 0);
        // Checks both directions at once: the picture is shown for the Google login and must not
        // be shown without one.
        EXPECT_EQ(LoginButtonAvatar() == picture_, c.logged == Utils_::GG);
    }
}

TEST_F(SocialLoginTest, TheLoginButtonShowsTheNameOfASilentlySignedInPlayer) {
    // "Bo" fits and stays whole. The longer name keeps seven characters before the ellipsis, which
    // are nine bytes in UTF-8 because two of them take two bytes. A cut after seven bytes would
    // already end behind the second capital.
    const std::pair<const char*, const char*> cases[] = {
        {"Bo", "Bo"},
        {"\u00c5sa \u00c4ngstr\u00f6m", "\u00c5sa \u00c4ng\u2026"},  // cut between characters, not bytes
    };
    for (const auto& [name, shown] : cases) {
        SCOPED_TRACE(name);
        SignIn().SetAnswer(SignInSucceeded(name, kPictureUrl));
        StartHome(Utils_::GG);
        Frames(3);
        EXPECT_EQ(LoginCaption(), shown);
    }
}

TEST_F(SocialLoginTest, LogoutSignsOutRestoresTheDefaultAvatarAndKeepsTheName) {
    OpenProviderChoice();
    SignInWithGoogle();
    // The same button now opens the logged-in panel instead of the provider choice, because a
    // login is stored. The logout is done from there.
    Click("OnSocialLogin");
    Click("socialLogout");
    EXPECT_EQ(Stored(Utils_::LOGGED), Utils_::NONE);
    EXPECT_EQ(SignIn().calls().signOut, 1);
    EXPECT_EQ(PlayerAvatar(), Info().defaultPlayer);
    EXPECT_EQ(LoginButtonAvatar(), Info().defaultPlayer);
    EXPECT_EQ(PlayerName(), "Ada Shepherd");
    EXPECT_EQ(LoginCaption(), "Log in");
    EXPECT_EQ(SigninSampleScript::signedInPicture, nullptr);
    EXPECT_FALSE(Active(Home().socialPop1));
    EXPECT_TRUE(MainButtonsShown());

    Click("OnPlay");  // logged out: Play asks for a login first
    EXPECT_TRUE(Active(Home().socialPop2));
}

TEST_F(SocialLoginTest, ASilentSignInThatAnswersAfterTheLogoutDoesNotLogInAgain) {
    OpenProviderChoice();
    SignInWithGoogle();
    SignIn().HoldSilent(true);  // the provider takes its time with the re-login after an outage
    SetNetwork(false);
    Frames(2);
    SetNetwork(true);
    Frames(2);
    // Proves that a silent sign-in is under way and still unanswered at the logout. Without it the
    // test could pass with no late answer at all.
    ASSERT_EQ(SignIn().calls().silent, 1);
    Click("OnSocialLogin");
    Click("socialLogout");
    // Counted after the logout and before the release, so a download started by the late answer
    // shows up as one more request. That answer is the successful one from SetUp, with a picture
    // address.
    const size_t downloads = Pictures().Requests().size();
    SignIn().ReleaseSilent();
    Frames(3);
    EXPECT_EQ(Stored(Utils_::LOGGED), Utils_::NONE);
    EXPECT_EQ(LoginButtonAvatar(), Info().defaultPlayer);
    EXPECT_EQ(Pictures().Requests().size(), downloads);
    EXPECT_EQ(SigninSampleScript::signedInPicture, nullptr);
}

TEST_F(SocialLoginTest, TheFacebookButtonOnlyClicks) {
    OpenProviderChoice();
    Click("btnFbLogin");
    Frames(2);
    EXPECT_EQ(Stored(Utils_::LOGGED), Utils_::NONE);
    // Neither way of signing in may be called. Both counters start at 0 in a new fake, so their
    // sum is enough.
    EXPECT_EQ(SignIn().calls().signIn + SignIn().calls().silent, 0);
    EXPECT_TRUE(Active(Home().socialPop2));
}

TEST_F(SocialLoginTest, TheSignedInPictureReachesTheMatchHeader) {
    OpenProviderChoice();
    SignInWithGoogle();
    // The match is a scene of its own, so the picture has to be carried over from the home screen.
    StartMatch(false);
    Frames(1);
    EXPECT_EQ(ProfileImage("selfProfile")->sprite, picture_);
}

/// The real desktop account: the in-window chooser, then the avatar downloaded from its file.
class DesktopAccountLoginTest : public HomeFixture {};

TEST_F(DesktopAccountLoginTest, TheChooserSignsInWithTheComputersAccountOrCancels) {
    StartHome();
    Seconds(2.1f);
    Click("OnSocialLogin");
    Click("OnSignIn");
    // The pointer is used again after the cancel, so the chooser has to be hidden then and not
    // destroyed.
    const AccountChooser* chooser = engine().FindObjectOfType<AccountChooser>();
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(Active(chooser->panel));
    EXPECT_EQ(TextOf(chooser->accountName), DesktopUserName());

    Click("CancelAccount");
    Frames(2);
    EXPECT_FALSE(Active(chooser->panel));
    EXPECT_EQ(Stored(Utils_::LOGGED), Utils_::NONE);
    EXPECT_TRUE(Active(Home().socialPop2));

    Click("OnSignIn");
    Click("ChooseAccount");
    // Unlike with the fakes, no fixed number of frames is known to suffice here. The popup closing
    // marks the end of the sign-in, with 5 s as the limit.
    ASSERT_TRUE(RunUntil([&] { return !Active(Home().socialPop1); }, 5));
    EXPECT_EQ(Stored(Utils_::LOGGED), Utils_::GG);
    const Image* avatar = Home().loginBtn->GetChild(0)->GetChild(0)->GetComponent<Image>();
    ASSERT_NE(avatar->sprite, nullptr);
    EXPECT_EQ(avatar->sprite->name, "account_avatar.png");
}

TEST_F(DesktopAccountLoginTest, ClosingTheProviderChoiceCancelsAnOpenChooser) {
    StartHome();
    Seconds(2.1f);
    Click("OnSocialLogin");
    Click("OnSignIn");
    // Asserted first, so that the null prompt at the end can only come from closing the popup.
    ASSERT_NE(ServiceLocator::Get()->signIn->OpenPrompt(), nullptr);
    // Hides the popup directly, without the back key or a button, so the cancellation has to
    // follow from the popup going inactive.
    Home().socialPop1->SetActive(false);
    Frames(2);
    EXPECT_EQ(ServiceLocator::Get()->signIn->OpenPrompt(), nullptr);
    EXPECT_EQ(Stored(Utils_::LOGGED), Utils_::NONE);
}

}  // namespace
}  // namespace wl
